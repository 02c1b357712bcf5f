// The recordings a player can watch: the last session's (last.qbreplay) and
// those kept with "Save Replay" in the replays folder, each read whole with
// the replay reader's bounds and summed up from the recording itself (its
// header's summary from format 4 on; before that its ticks, its clicks and
// the file's time). A file that is not a regular file is left out, a damaged
// one is listed as damaged; either is said in one line on the terminal.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// How much one listing reads at most: the newest this many recordings of
// the folder (by the files' times; the others are left out with one line),
// each at most REPLAY_MAX_FILE_BYTES, and this many folder entries looked at.
constexpr size_t REPLAY_LIST_MAX_FILES = 200;
constexpr size_t REPLAY_LIST_MAX_ENTRIES = 10000;
// A kept recording's name: "YYYY-MM-DD_hh-mm-ss[-n].qbreplay" or any other
// name of at most this many bytes ending in ".qbreplay".
constexpr size_t REPLAY_LIST_MAX_NAME = 96;

struct ReplayListEntry {
  std::string path;
  std::string name;     // the file's name
  bool last = false;    // the last session's recording
  bool damaged = false;
  std::string problem;  // why it cannot be played, when damaged
  // From the recording: its last game (ReplayGameMode, -1 unknown), the
  // level and wave it reached (-1 unknown), whether the story was won, its
  // length in ticks, and when it was written (the header's time, or for an
  // older format the file's).
  int mode = -1;
  int level = -1, wave = -1;
  bool won = false;
  uint32_t ticks = 0;
  int64_t date = 0;
};

// The recordings at `lastPath` (either may be "") and in `folder`, newest
// first (by date, then by name). `said` collects the terminal lines for files
// left out or damaged; the caller prints those it has not printed before.
std::vector<ReplayListEntry> listReplays(const std::string& lastPath, const std::string& folder,
                                         std::vector<std::string>& said);

// Reads one recording for the list (a damaged one comes back damaged).
ReplayListEntry readReplayEntry(const std::string& path, const std::string& name, int64_t fileTime);

// The name "Save Replay" gives a recording kept at `when` (local time), with
// a count from 2 on when the second is taken already.
std::string keptReplayName(std::time_t when, int count);
