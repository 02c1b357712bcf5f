// Replay files (see replay_file.h).
//
// The format, little-endian:
//   "QBRP", u16 format version, u8 n + n bytes of game version text,
//   u32 seed, u32 clockStart, u8 setting count (12) + that many signed
//   varints, u8 unlocked ships mask; from version 2 on, u8 flags (1: the main
//   menu offered "Continue"; from version 4 on also 2: the menus offered
//   "Replays" and "Save Replay"); from version 4 on, the summary: signed
//   varint seconds since 1970 when written, u8 the last game's mode (0 none,
//   1 story, 2 survival), signed varints the level and the wave it reached,
//   u8 1 when the story was won; from version 2 on, a varint n + n bytes of
//   the snapshot the session started from (n 0: it started with the
//   program); then a stream of operations:
//     0x00..0x3f  a tick; the bits say which fields changed since the tick
//                 before (everything starts at zero, the clock at clockStart
//                 with a step of 0): 1 keys (varint), 2 pointer x, 4 pointer y
//                 (signed varint deltas), 8 buttons (u8), 16 wheel (signed
//                 varint delta), 32 the clock's step per tick (signed varint)
//     0x40 n      n more ticks like the one before (its clock step again)
//     0x41 a d    a click before the next tick on the button with action
//                 code a and direction d (signed varints; see ReplayEvent);
//                 in versions 1 and 2, "0x41 i": a click on menu item i
//     0x43 i      a click on menu item i, as versions 1 and 2 held it (only
//                 written for such a click read from an older file)
//     0x42 n h    the end: n ticks in all, u64 world hash; nothing follows
#include "base/replay_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "base/safe_file.h"

namespace {

enum : uint8_t {
  FIELD_KEYS = 1,
  FIELD_X = 2,
  FIELD_Y = 4,
  FIELD_BUTTONS = 8,
  FIELD_WHEEL = 16,
  FIELD_STEP = 32,
  OP_REPEAT = 0x40,
  OP_CLICK = 0x41,
  OP_END = 0x42,
  OP_CLICK_AT = 0x43,
};

void putU8(std::string& out, uint8_t v) { out.push_back((char)v); }
// Lowest byte first whatever the machine's own order: 0x0102 in 2 bytes becomes 02 01.
void putFixed(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; i++) out.push_back((char)(v >> (8 * i)));
}
// Seven bits per byte, lowest group first, with the top bit set on every byte but the last: 300
// becomes AC 02. Zero still takes one byte.
void putVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back((char)(0x80 | (v & 0x7f)));
    v >>= 7;
  }
  out.push_back((char)v);
}
// Folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2 become 0, 1,
// 2, 3. Cast directly, -1 would fill all 64 bits and take ten bytes.
void putSigned(std::string& out, int64_t v) {
  putVarint(out, ((uint64_t)v << 1) ^ (uint64_t)(v >> 63));
}

// Reads from a byte string; every read checks the end, and the first failure
// sticks so callers can check once.
struct Reader {
  const std::string& bytes;
  size_t at = 0;
  bool ok = true;
  bool has(size_t n) {
    if (!ok || bytes.size() - at < n) ok = false;
    return ok;
  }
  uint64_t fixed(int n) {
    if (!has(n)) return 0;
    uint64_t v = 0;
    for (int i = 0; i < n; i++) v |= (uint64_t)(uint8_t)bytes[at + i] << (8 * i);
    at += n;
    return v;
  }
  bool overflowed = false;  // a varint beyond 64 bits (ok is false too)
  uint64_t varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (!has(1)) return 0;
      uint8_t b = (uint8_t)bytes[at++];
      // The tenth byte holds the 64th bit alone.
      if (shift == 63 && b > 1) break;
      v |= (uint64_t)(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    ok = false;  // beyond 64 bits: not a number this format writes
    overflowed = true;
    return 0;
  }
  int64_t signedVarint() {
    uint64_t z = varint();
    return (int64_t)(z >> 1) ^ -(int64_t)(z & 1);
  }
};

struct TickState {
  InputRecord input = {};
  int64_t step = 0;
  int64_t clockRun = 0;  // the clock's steps added up, as the game takes them
};

// Why a tick's new values cannot be played, or null. The game adds pointer
// positions, wheel steps and clock steps to numbers of its own, so each is
// held well inside 32 bits.
const char* tickValueProblem(uint64_t keys, int64_t x, int64_t y, int64_t wheel, int64_t step) {
  if (keys > UINT32_MAX) return "a tick's keys out of range";
  if (x < -REPLAY_MAX_POINTER || x > REPLAY_MAX_POINTER || y < -REPLAY_MAX_POINTER ||
      y > REPLAY_MAX_POINTER)
    return "a pointer position out of range";
  if (wheel < -REPLAY_MAX_WHEEL || wheel > REPLAY_MAX_WHEEL) return "a wheel position out of range";
  // The clock is 32 bits and may wrap between two ticks.
  if (step <= -(int64_t(1) << 32) || step >= (int64_t(1) << 32))
    return "a clock step out of range";
  return nullptr;
}

// The version 4 summary; false for a value out of range or a short file.
bool readSummary(Reader& in, ReplaySummary& summary) {
  summary.savedAt = in.signedVarint();
  uint64_t mode = in.fixed(1);
  int64_t level = in.signedVarint();
  int64_t wave = in.signedVarint();
  uint64_t won = in.fixed(1);
  if (!in.ok || in.overflowed || mode > REPLAY_GAME_SURVIVAL || won > 1) return false;
  if (level < -1 || level > REPLAY_MAX_REACHED || wave < 0 || wave > REPLAY_MAX_REACHED) return false;
  summary.known = true;
  summary.mode = (uint8_t)mode;
  summary.level = (int32_t)level;
  summary.wave = (int32_t)wave;
  summary.won = won == 1;
  return true;
}

}  // namespace

std::string encodeReplay(const Replay& replay) {
  const ReplayHeader& h = replay.header;
  std::string out = "QBRP";
  putFixed(out, REPLAY_FORMAT_VERSION, 2);
  std::string version = h.gameVersion.substr(0, REPLAY_MAX_VERSION_TEXT);
  putU8(out, (uint8_t)version.size());
  out += version;
  putFixed(out, h.seed, 4);
  putFixed(out, h.clockStart, 4);
  putU8(out, SETTING_COUNT);
  for (int v : h.settings) putSigned(out, v);
  putU8(out, h.unlocked);
  putU8(out, (h.continueOffered ? 1 : 0) | (h.replaysOffered ? 2 : 0));
  putSigned(out, h.summary.savedAt);
  putU8(out, h.summary.mode);
  putSigned(out, h.summary.level);
  putSigned(out, h.summary.wave);
  putU8(out, h.summary.won ? 1 : 0);
  putVarint(out, h.startSnapshot.size());
  out += h.startSnapshot;

  TickState before;
  before.input.clockMs = h.clockStart;
  size_t nextEvent = 0;
  uint64_t repeats = 0;
  auto flushRepeats = [&] {
    if (repeats == 0) return;
    putU8(out, OP_REPEAT);
    putVarint(out, repeats);
    repeats = 0;
  };
  for (size_t t = 0; t <= replay.ticks.size(); t++) {
    bool clicked = false;
    for (; nextEvent < replay.events.size() && replay.events[nextEvent].tick == t; nextEvent++) {
      if (!clicked) flushRepeats();
      clicked = true;
      const ReplayEvent& click = replay.events[nextEvent];
      if (click.itemIndex >= 0) {
        putU8(out, OP_CLICK_AT);
        putVarint(out, (uint64_t)click.itemIndex);
      } else {
        putU8(out, OP_CLICK);
        putSigned(out, click.action);
        putSigned(out, click.direction);
      }
    }
    if (t == replay.ticks.size()) break;
    const InputRecord& now = replay.ticks[t];
    const InputRecord& was = before.input;
    int64_t step = (int64_t)now.clockMs - (int64_t)was.clockMs;
    uint8_t fields = 0;
    if (now.keys != was.keys) fields |= FIELD_KEYS;
    if (now.pointerX != was.pointerX) fields |= FIELD_X;
    if (now.pointerY != was.pointerY) fields |= FIELD_Y;
    if (now.buttons != was.buttons) fields |= FIELD_BUTTONS;
    if (now.wheel != was.wheel) fields |= FIELD_WHEEL;
    if (step != before.step) fields |= FIELD_STEP;
    if (fields == 0 && t > 0) {
      repeats++;
    } else {
      flushRepeats();
      putU8(out, fields);
      if (fields & FIELD_KEYS) putVarint(out, now.keys);
      if (fields & FIELD_X) putSigned(out, (int64_t)now.pointerX - was.pointerX);
      if (fields & FIELD_Y) putSigned(out, (int64_t)now.pointerY - was.pointerY);
      if (fields & FIELD_BUTTONS) putU8(out, now.buttons);
      if (fields & FIELD_WHEEL) putSigned(out, (int64_t)now.wheel - was.wheel);
      if (fields & FIELD_STEP) putSigned(out, step);
    }
    before.input = now;
    before.step = step;
  }
  flushRepeats();
  putU8(out, OP_END);
  putVarint(out, replay.ticks.size());
  putFixed(out, replay.finalHash, 8);
  return out;
}

bool decodeReplay(const std::string& bytes, Replay& replay, std::string& error) {
  replay = Replay();
  auto fail = [&](const std::string& why) {
    error = why;
    replay = Replay();
    return false;
  };
  if (bytes.empty()) return fail("the file is empty");
  if (bytes.size() > REPLAY_MAX_FILE_BYTES) return fail("the file is too large to be a replay");
  if (bytes.size() < 4 || bytes.compare(0, 4, "QBRP") != 0)
    return fail("not a Quellbane replay (no QBRP mark at the start)");
  Reader in{bytes, 4};
  uint16_t version = (uint16_t)in.fixed(2);
  if (!in.ok) return fail("the file ends inside its header");
  if (version < 1 || version > REPLAY_FORMAT_VERSION)
    return fail("replay format version " + std::to_string(version) +
                "; this program reads versions 1 to " + std::to_string(REPLAY_FORMAT_VERSION));
  ReplayHeader& h = replay.header;
  size_t versionLength = (size_t)in.fixed(1);
  if (versionLength > REPLAY_MAX_VERSION_TEXT) return fail("bad game version in the header");
  if (!in.has(versionLength)) return fail("the file ends inside its header");
  h.gameVersion = bytes.substr(in.at, versionLength);
  in.at += versionLength;
  h.seed = (uint32_t)in.fixed(4);
  h.clockStart = (uint32_t)in.fixed(4);
  if (in.fixed(1) != SETTING_COUNT && in.ok) return fail("bad setting count in the header");
  for (int& v : h.settings) {
    int64_t value = in.signedVarint();
    if (in.overflowed) return fail("bad setting in the header");
    if (value < INT32_MIN || value > INT32_MAX) return fail("bad setting in the header");
    v = (int)value;
  }
  h.unlocked = (uint8_t)in.fixed(1);
  if (!in.ok) return fail("the file ends inside its header");
  if (version >= 2) {
    uint64_t flags = in.fixed(1);
    if (flags > (version >= 4 ? 3u : 1u)) return fail("bad flags in the header");
    h.continueOffered = (flags & 1) != 0;
    h.replaysOffered = (flags & 2) != 0;
    if (version >= 4 && !readSummary(in, h.summary))
      return fail(in.ok ? "bad summary in the header" : "the file ends inside its header");
    uint64_t snapshotLength = in.varint();
    if (!in.ok || in.overflowed || !in.has(snapshotLength)) return fail("the file ends inside its header");
    h.startSnapshot = bytes.substr(in.at, snapshotLength);
    in.at += snapshotLength;
  }

  TickState state;
  state.input.clockMs = h.clockStart;
  // The game takes each step as a 32-bit difference of the 32-bit clock and
  // the survival clock adds up those of a run of ticks in 32 bits; held
  // within 2^30 ms (12 days) either side of its start, the clock keeps every
  // such sum under 2^31.
  const char CLOCK_TOO_LONG[] = "the clock runs more than 12 days from its start";
  auto clockRunsOn = [&](uint64_t ticks) {
    constexpr int64_t limit = int64_t(1) << 30;
    state.clockRun += (int64_t)ticks * (int32_t)(uint32_t)state.step;
    return state.clockRun > -limit && state.clockRun < limit;
  };
  auto addTick = [&] {
    state.input.clockMs = (uint32_t)((int64_t)state.input.clockMs + state.step);
    replay.ticks.push_back(state.input);
  };
  while (true) {
    if (!in.has(1)) return fail("the file ends before its final record (truncated?)");
    uint8_t op = (uint8_t)bytes[in.at++];
    if (op < OP_REPEAT) {
      if (replay.ticks.size() >= REPLAY_MAX_TICKS) return fail("more ticks than a replay may hold");
      InputRecord& r = state.input;
      // Deltas are bounded before they are added, so no sum can overflow.
      auto delta = [&](uint8_t field) {
        if (!(op & field)) return int64_t(0);
        int64_t d = in.signedVarint();
        return std::clamp<int64_t>(d, -(int64_t(1) << 40), int64_t(1) << 40);
      };
      uint64_t keys = op & FIELD_KEYS ? in.varint() : r.keys;
      int64_t x = r.pointerX + delta(FIELD_X);
      int64_t y = r.pointerY + delta(FIELD_Y);
      uint8_t buttons = op & FIELD_BUTTONS ? (uint8_t)in.fixed(1) : r.buttons;
      int64_t wheel = r.wheel + delta(FIELD_WHEEL);
      int64_t step = op & FIELD_STEP ? in.signedVarint() : state.step;
      if (in.overflowed) return fail("a number too large for its field at byte " + std::to_string(in.at));
      if (!in.ok) return fail("the file ends inside a tick (truncated?)");
      if (const char* problem = tickValueProblem(keys, x, y, wheel, step))
        return fail(std::string(problem) + " in tick " + std::to_string(replay.ticks.size()));
      r.keys = (uint32_t)keys;
      r.pointerX = (int32_t)x;
      r.pointerY = (int32_t)y;
      r.buttons = buttons;
      r.wheel = (int32_t)wheel;
      state.step = step;
        if (!clockRunsOn(1)) return fail(CLOCK_TOO_LONG);
      addTick();
    } else if (op == OP_REPEAT) {
      uint64_t n = in.varint();
      if (in.overflowed) return fail("a number too large for its field at byte " + std::to_string(in.at));
      if (!in.ok) return fail("the file ends inside a tick (truncated?)");
      if (replay.ticks.empty() || n == 0) return fail("bad repeat record");
      if (n > REPLAY_MAX_TICKS - replay.ticks.size())
        return fail("more ticks than a replay may hold");
      if (!clockRunsOn(n)) return fail(CLOCK_TOO_LONG);
      for (uint64_t i = 0; i < n; i++) addTick();
    } else if ((op == OP_CLICK && version < 3) || (op == OP_CLICK_AT && version >= 3)) {
      uint64_t item = in.varint();
      if (in.overflowed) return fail("a number too large for its field at byte " + std::to_string(in.at));
      if (!in.ok) return fail("the file ends inside a click (truncated?)");
      if (replay.events.size() >= REPLAY_MAX_EVENTS || item > 100000)
        return fail("bad click record");
      replay.events.push_back({(uint32_t)replay.ticks.size(), 0, 0, (int32_t)item});
    } else if (op == OP_CLICK) {
      int64_t action = in.signedVarint();
      int64_t direction = in.signedVarint();
      if (in.overflowed) return fail("a number too large for its field at byte " + std::to_string(in.at));
      if (!in.ok) return fail("the file ends inside a click (truncated?)");
      if (replay.events.size() >= REPLAY_MAX_EVENTS || action < 1 || action > REPLAY_MAX_ACTION ||
          direction < -1 || direction > 1)
        return fail("bad click record");
      replay.events.push_back(
          {(uint32_t)replay.ticks.size(), (int32_t)action, (int32_t)direction, -1});
    } else if (op == OP_END) {
      uint64_t count = in.varint();
      replay.finalHash = in.fixed(8);
      if (in.overflowed) return fail("a number too large for its field at byte " + std::to_string(in.at));
      if (!in.ok) return fail("the file ends inside its final record (truncated?)");
      if (count != replay.ticks.size())
        return fail("the final record counts " + std::to_string(count) + " ticks, the file holds " +
                    std::to_string(replay.ticks.size()));
      if (in.at != bytes.size()) return fail("bytes after the final record");
      return true;
    } else {
      return fail("unknown record " + std::to_string(op) + " at byte " + std::to_string(in.at - 1));
    }
  }
}

bool readReplayFile(const std::string& path, Replay& replay, std::string& error) {
  // O_NONBLOCK: a FIFO must not hold the program waiting for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    error = path + ": " + (S_ISDIR(info.st_mode)    ? "a folder"
                           : S_ISFIFO(info.st_mode) ? "a FIFO"
                           : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                                                                            : "not a regular file") +
            ", not a replay file";
    return false;
  }
  if (info.st_size > (off_t)REPLAY_MAX_FILE_BYTES) {
    close(fd);
    error = path + ": the file is too large to be a replay";
    return false;
  }
  std::string bytes;
  char buffer[65536];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0 && bytes.size() <= REPLAY_MAX_FILE_BYTES)
    bytes.append(buffer, (size_t)got);
  bool readFailed = got < 0;
  close(fd);
  if (readFailed) {
    error = path + ": cannot be read";
    return false;
  }
  if (!decodeReplay(bytes, replay, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool writeFileSafely(const std::string& path, const std::string& bytes, std::string& error) {
  return replaceFileSafely(path.c_str(), bytes, error, false);
}
