// Reading and replacing the player's small files (settings, unlocks) so that
// odd files cannot hang or flood start-up, and a save can never tear a file,
// follow a planted link or be lost half-way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a read of a file came to. Only a regular file is read (a link to
// one is followed), and opening never waits for a writer.
enum FileRead : uint8_t {
  FILE_READ,         // read
  FILE_NOT_REGULAR,  // missing (errno ENOENT), or a FIFO, a device, a folder
  FILE_TOO_LARGE,    // more than the limit: nothing read
  FILE_CUT_SHORT,    // ended before the size it had when it was opened
};

// The whole of `path` when it holds at most `limit` bytes; `bytes` is
// empty unless FILE_READ.
FileRead readWholeFile(const char* path, size_t limit, std::vector<uint8_t>& bytes);
FileRead readWholeFile(const char* path, size_t limit, std::string& bytes);

// The first `limit` bytes of `path` (all of a shorter file) into `text`,
// for the player's small files, of which a longer one is read only so far:
// false when it is not a regular file (errno ENOENT only when there is none).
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

// What a file that is not a regular one is, for a message: "a folder",
// "a FIFO", "a device", "a symbolic link", "a socket" (st_mode of its lstat).
const char* kindOfSpecialFile(unsigned mode);
// The same for every file ending in `extension` in a folder the game fills
// with files of its own naming (the kept replays, the screenshots).
int removeStaleTemporariesIn(const char* folder, const char* extension);
