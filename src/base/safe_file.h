// Reading and replacing the player's small files (settings, unlocks) so that
// odd files cannot hang or flood start-up, and a save can never tear a file,
// follow a planted link or be lost half-way.
#pragma once

#include <cstddef>
#include <string>

// Reads at most `limit` bytes of `path` into `text`. Only a regular file is
// read (a link to one is followed); a FIFO, a device, a folder or a missing
// file gives false (errno ENOENT only when there is no file), and opening
// never waits for a writer.
bool readRegularFile(const char* path, size_t limit, std::string& text);

// The file a save of `path` should replace: `path` itself, or the end of its
// chain of symbolic links (which need not exist yet), so a settings file kept
// as a link into a dotfile folder stays a link.
std::string saveTarget(const char* path);

// Why a save of `path` must not replace its target (see saveTarget), or
// null: only a regular file or a missing one in a folder that can be written
// is replaced; a device, a FIFO, a folder or a socket never is. Without
// followLinks a symbolic link at `path` is refused too.
const char* saveTargetProblem(const char* path, bool followLinks = true);

// Replaces the file at `path` (through its links) with `text`: the text goes
// to a new file of a unique name created exclusively beside the target, is
// synced, renamed over the target, and the folder is synced. On any failure
// (a target that is not a regular file, a full disk, a file-size limit) the
// old file stays as it was and no temporary file is left; `error` then says
// why, with the path.
bool replaceFileSafely(const char* path, const std::string& text);
bool replaceFileSafely(const char* path, const std::string& text, std::string& error,
                       bool followLinks = true);

// The temporary files a save of `path` makes are named
// "<target>.tmp-<pid>-<count>-<stamp>" (and older versions named a
// recording's ".<name>.<pid>.<count>.tmp"); the recordings and the suspended
// game are saved the same way (base/replay_file.h). Removes those beside the target
// of `path` left by a process that no longer runs (killed mid-save); no other
// file is touched. Returns how many were removed.
int removeStaleTemporaries(const char* path);
