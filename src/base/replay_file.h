// Replay files (.qbreplay): the settings and seed a game session started
// with, the input of every logic tick, the menu clicks carried out between
// ticks and the world hash at the end; their binary format, a reader that
// refuses bad files with a clear message, and a safe whole-file write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/input.h"
#include "base/settings.h"

// Versions 1 to 3 (no start snapshot in 1, clicks by list position in 1 and
// 2, no summary before 4) are read too.
constexpr uint16_t REPLAY_FORMAT_VERSION = 4;
// Limits that keep a bad file from asking for a huge allocation: two hours of
// ticks, a click every tick at most, and a file of at most 16 MB.
constexpr uint32_t REPLAY_MAX_TICKS = 2u * 60u * 60u * 60u;
constexpr uint32_t REPLAY_MAX_EVENTS = REPLAY_MAX_TICKS;
constexpr uint32_t REPLAY_MAX_FILE_BYTES = 16u << 20;
constexpr size_t REPLAY_MAX_VERSION_TEXT = 32;
// Pointer positions far outside any screen and wheel positions no wheel
// reaches; beyond them a file is refused (the game's sums stay in 32 bits).
constexpr int64_t REPLAY_MAX_POINTER = 1 << 16;
constexpr int64_t REPLAY_MAX_WHEEL = 1 << 30;

// The session's last game, as the Replays page lists it: kept in the header
// from version 4 on, when the recording is written.
enum ReplayGameMode : uint8_t { REPLAY_GAME_NONE = 0, REPLAY_GAME_STORY = 1, REPLAY_GAME_SURVIVAL = 2 };
// Levels and waves beyond any a game reaches; beyond them a summary is refused.
constexpr int32_t REPLAY_MAX_REACHED = 1 << 20;
struct ReplaySummary {
  bool known = false;    // false for a file of version 1 to 3
  int64_t savedAt = 0;   // when it was written: seconds since 1970 (UTC); 0 unknown
  uint8_t mode = REPLAY_GAME_NONE;  // the last game's, or none: only menus
  int32_t level = 0;     // the story level the last game reached
  int32_t wave = 0;      // the wave it reached
  bool won = false;      // the story was won
};

struct ReplayHeader {
  std::string gameVersion;        // the program that recorded it
  uint32_t seed = 0;              // the game generator's seed at start-up
  uint32_t clockStart = 0;        // the clock when the loop began
  int settings[SETTING_COUNT] = {};  // in settingValue order
  uint8_t unlocked = 1;           // bit m: ship model m+1 unlocked
  bool continueOffered = false;   // the main menu offered a suspended game
  // The main menu had its "Replays" button and the end-of-game boxes their
  // "Save Replay" (from version 4 on; every older file was made without).
  bool replaysOffered = false;
  ReplaySummary summary;
  std::string startSnapshot;      // the game the session began with, or none
};

// A menu button clicked and carried out before tick `tick` ran, as what it
// does: its action code and the way its arrow steps (itemDirection: 1 or -1
// for the "<"/">" and Previous/Next arrows, 0 otherwise). Playback presses
// the enabled button of the screen shown that carries both. A click read
// from a version 1 or 2 file names the item's place in the menu list instead
// (itemIndex; action and direction 0).
struct ReplayEvent {
  uint32_t tick;
  int32_t action;
  int32_t direction;
  int32_t itemIndex = -1;  // -1: a click by action
};
// Action codes a click may carry (the game's are far below).
constexpr int32_t REPLAY_MAX_ACTION = 1 << 16;

struct Replay {
  ReplayHeader header;
  std::vector<InputRecord> ticks;
  std::vector<ReplayEvent> events;  // in tick order
  uint64_t finalHash = 0;           // worldHash() after the last tick
};

std::string encodeReplay(const Replay& replay);
// False, with a one-line reason in `error`, for anything that is not a whole,
// well-formed replay of this format version.
bool decodeReplay(const std::string& bytes, Replay& replay, std::string& error);
bool readReplayFile(const std::string& path, Replay& replay, std::string& error);

// Writes `bytes` to `path` as replaceFileSafely does (base/safe_file.h), so
// a crash leaves either the old file or the new one, never half of one. Only
// a regular file or a missing one is replaced: a device, a FIFO, a folder or
// a symbolic link (which a recording never follows) is refused with a reason.
bool writeFileSafely(const std::string& path, const std::string& bytes, std::string& error);
