// The replay file format: a round trip keeps every tick, click and hash;
// bad files are refused with a reason (never a crash, hang or huge
// allocation), including a seeded mutation fuzz of a valid file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>

#include "base/replay_file.h"
#include "sim/world.h"

namespace {

Replay sampleReplay() {
  Replay r;
  r.header.gameVersion = "9.8.7";
  r.header.seed = 123456789;
  r.header.clockStart = 4000000000u;  // near the wrap of the 32-bit clock
  for (int i = 0; i < SETTING_COUNT; i++) r.header.settings[i] = i * 7 - 20;
  r.header.unlocked = 0x15;
  uint32_t clock = r.header.clockStart;
  for (int t = 0; t < 3000; t++) {
    clock += (t % 3 == 0) ? 17 : 16;  // wraps past 2^32
    InputRecord in = {};
    in.keys = (t / 100) % 5 == 0 ? INPUT_UP | INPUT_WEAPON_3 : 0;
    in.pointerX = 320 + (t / 50) % 40 - 20;
    in.pointerY = 240 - (t / 70) % 30;
    in.buttons = (t / 30) % 2 ? BUTTON_FIRE : 0;
    in.wheel = -(t / 400);
    in.clockMs = clock;
    r.ticks.push_back(in);
  }
  // Clicks as action and direction; one by place in the list, as a file of
  // version 1 or 2 holds it, survives writing too.
  r.events = {{0, 17, 0}, {0, 18, 1}, {0, 18, -1}, {1500, 5, -1}, {1500, 0, 0, 7},
              {3000, 3, 0}};
  r.finalHash = 0x0123456789abcdefull;
  return r;
}

bool sameTicks(const std::vector<InputRecord>& a, const std::vector<InputRecord>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (a[i].keys != b[i].keys || a[i].pointerX != b[i].pointerX ||
        a[i].pointerY != b[i].pointerY || a[i].buttons != b[i].buttons ||
        a[i].wheel != b[i].wheel || a[i].clockMs != b[i].clockMs)
      return false;
  return true;
}

TEST(ReplayFile, RoundTripKeepsEverything) {
  Replay r = sampleReplay(), back;
  std::string error;
  std::string bytes = encodeReplay(r);
  ASSERT_TRUE(decodeReplay(bytes, back, error)) << error;
  EXPECT_EQ(back.header.gameVersion, "9.8.7");
  EXPECT_EQ(back.header.seed, r.header.seed);
  EXPECT_EQ(back.header.clockStart, r.header.clockStart);
  for (int i = 0; i < SETTING_COUNT; i++) EXPECT_EQ(back.header.settings[i], r.header.settings[i]);
  EXPECT_EQ(back.header.unlocked, 0x15);
  EXPECT_TRUE(sameTicks(back.ticks, r.ticks));
  ASSERT_EQ(back.events.size(), r.events.size());
  for (size_t i = 0; i < r.events.size(); i++) {
    EXPECT_EQ(back.events[i].tick, r.events[i].tick);
    EXPECT_EQ(back.events[i].action, r.events[i].action);
    EXPECT_EQ(back.events[i].direction, r.events[i].direction);
    EXPECT_EQ(back.events[i].itemIndex, r.events[i].itemIndex);
  }
  EXPECT_EQ(back.finalHash, r.finalHash);
  // Only changed fields are written: the clock's uneven step costs a byte
  // and a half here, well under the size of a record.
  EXPECT_LT(bytes.size(), 3 * r.ticks.size());
}

TEST(ReplayFile, EmptyRecordingRoundTrips) {
  Replay r, back;
  std::string error;
  ASSERT_TRUE(decodeReplay(encodeReplay(r), back, error)) << error;
  EXPECT_TRUE(back.ticks.empty());
}

TEST(ReplayFile, BadFilesAreRefusedWithAReason) {
  std::string good = encodeReplay(sampleReplay());
  std::string wrongVersion = good;
  wrongVersion[4] = 7;
  const size_t finalRecord = 1 + 2 + 8;  // the end mark, 3000 as a varint, the hash
  std::string hugeRun = good.substr(0, good.size() - finalRecord);  // cut before the final record
  hugeRun += '\x40';
  hugeRun += std::string("\xff\xff\xff\xff\x0f", 5);  // a run of 4 billion ticks
  std::string tooLong = good;
  tooLong += 'x';
  std::string wrongCount = good;
  wrongCount[good.size() - 10] ^= 1;  // a byte of the tick count
  std::string longVarint = good.substr(0, good.size() - finalRecord) + "\x41" + std::string(12, '\xff');
  std::string beforeEnd = good.substr(0, good.size() - finalRecord);
  auto click = [&](const std::string& record) { return beforeEnd + record + good.substr(beforeEnd.size()); };
  // name, bytes, part of the message
  const struct {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "empty"},
      {"wrong magic", "QBRX" + good.substr(4), "not a Quellbane replay"},
      {"too short for the magic", "QB", "not a Quellbane replay"},
      {"wrong version", wrongVersion, "replay format version 7; this program reads versions 1 to 4"},
      {"truncated header", good.substr(0, 12), "ends inside its header"},
      {"truncated body", good.substr(0, good.size() / 2), "truncated"},
      {"no final record", good.substr(0, good.size() - finalRecord), "truncated"},
      {"huge run", hugeRun, "more ticks than a replay may hold"},
      {"bytes after the end", tooLong, "bytes after the final record"},
      {"wrong tick count", wrongCount, "final record counts"},
      {"endless number", longVarint, "too large for its field"},
      {"click of action 0", click(std::string("\x41\x00\x00", 3)), "bad click record"},
      {"click of a negative action", click("\x41\x05\x00"), "bad click record"},
      {"click of direction 2", click("\x41\x22\x04"), "bad click record"},
      {"click cut short", beforeEnd + "\x41\x22", "truncated"},
      {"garbage", "QBRP\x01\x00\x05zzzzz" + std::string(40, '\x9c'), ""},
  };
  for (const auto& c : cases) {
    Replay r;
    std::string error;
    EXPECT_FALSE(decodeReplay(c.bytes, r, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(r.ticks.empty()) << c.name;
  }
}

// Files of versions 1 to 3 (the kept recordings are of version 1) still
// read: the same header and ticks, and their clicks by place in the list in
// 1 and 2.
TEST(ReplayFile, OlderVersionsStillRead) {
  Replay r = sampleReplay();
  r.events.clear();
  std::string v4 = encodeReplay(r);
  // The operations start after the header; version 1 has no flags and no
  // snapshot length (a 0 byte each here), and only version 4 has the summary
  // (five 0 bytes here) between the two.
  size_t header = 4 + 2 + 1 + r.header.gameVersion.size() + 4 + 4 + 1 + SETTING_COUNT + 1;
  ASSERT_EQ(v4.substr(header, 7), std::string(7, '\0'));
  std::string v3 = v4.substr(0, header + 1) + v4.substr(header + 6);
  v3[4] = 3;
  std::string clicks = std::string("\x41\x03\x41\x00", 4);  // items 3 and 0 before tick 0
  std::string v2 = v3.substr(0, header + 2) + clicks + v3.substr(header + 2);
  v2[4] = 2;
  std::string v1 = v3.substr(0, header) + clicks + v3.substr(header + 2);
  v1[4] = 1;
  for (const std::string& bytes : {v1, v2}) {
    Replay back;
    std::string error;
    ASSERT_TRUE(decodeReplay(bytes, back, error)) << "version " << (int)bytes[4] << ": " << error;
    EXPECT_TRUE(sameTicks(back.ticks, r.ticks));
    EXPECT_EQ(back.header.seed, r.header.seed);
    EXPECT_EQ(back.finalHash, r.finalHash);
    ASSERT_EQ(back.events.size(), 2u);
    EXPECT_EQ(back.events[0].itemIndex, 3);
    EXPECT_EQ(back.events[1].itemIndex, 0);
    EXPECT_EQ(back.events[0].action, 0);
    // Written again, they are a version 4 file with the same clicks.
    Replay again;
    ASSERT_TRUE(decodeReplay(encodeReplay(back), again, error)) << error;
    ASSERT_EQ(again.events.size(), 2u);
    EXPECT_EQ(again.events[0].itemIndex, 3);
  }
  // A version 3 file reads "0x41 3 0" as a click of action 3 instead.
  Replay back;
  std::string error;
  std::string v3click = v3.substr(0, header + 2) + std::string("\x41\x06\x00", 3) + v3.substr(header + 2);
  ASSERT_TRUE(decodeReplay(v3click, back, error)) << error;
  ASSERT_EQ(back.events.size(), 1u);
  EXPECT_EQ(back.events[0].action, 3);
  EXPECT_EQ(back.events[0].itemIndex, -1);
  // Version 2 knows no 0x43.
  std::string v2at = v2.substr(0, header + 2) + "\x43\x01" + v2.substr(header + 2);
  EXPECT_FALSE(decodeReplay(v2at, back, error));
  EXPECT_NE(error.find("unknown record"), std::string::npos) << error;
}

// Raw records after a header with no ticks, then a final record of `ticks`.
std::string rawRecords(const std::string& records, int ticks) {
  std::string head = encodeReplay(Replay());
  head.resize(head.size() - 10);  // the end mark, a zero count and the hash
  std::string end = std::string("\x42", 1) + (char)ticks + std::string(8, '\0');
  return head + records + end;
}

// Values the game would add up past 32 bits, or numbers past 64: each is
// refused with its reason, before anything is added.
TEST(ReplayFile, ValuesOutOfRangeAreRefused) {
  auto oneTick = [](InputRecord tick, uint32_t clockStart = 0) {
    Replay r;
    r.header.clockStart = clockStart;
    r.ticks.push_back(tick);
    return encodeReplay(r);
  };
  const std::string maxDelta = "\xfe" + std::string(8, '\xff') + "\x01";  // zigzag: INT64_MAX
  const std::string tenBytes = std::string(9, '\xff') + "\x7f";  // beyond 64 bits
  const struct {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      // name                  bytes                                              message
      {"pointer at 2^31 - 1",  oneTick({0, INT32_MAX, 0, 0, 0, 0}),               "pointer position out of range"},
      {"pointer at -2^31",     oneTick({0, 0, INT32_MIN, 0, 0, 0}),               "pointer position out of range"},
      {"pointer delta 2^63",   rawRecords("\x02" + maxDelta, 1),                  "pointer position out of range"},
      {"wheel at -2^31",       oneTick({0, 0, 0, 0, INT32_MIN, 0}),               "wheel position out of range"},
      {"wheel delta 2^63",     rawRecords("\x10" + maxDelta, 1),                  "wheel position out of range"},
      {"keys beyond 32 bits",  rawRecords("\x01\x80\x80\x80\x80\x10", 1),    "keys out of range"},
      {"clock step of 2^33",   rawRecords("\x20\x80\x80\x80\x80\x40", 1),    "clock step out of range"},
      {"clock step of 2^31",   oneTick({0, 0, 0, 0, 0, 1u << 31}),                "clock runs more than 12 days"},
      {"clock run by repeats", rawRecords(std::string("\x20\x80\x80\x80\x10\x40\x7f", 7), 128),
                                                                                   "clock runs more than 12 days"},
      {"varint past 64 bits",  rawRecords("\x01" + tenBytes, 1),                  "too large for its field"},
  };
  for (const auto& c : cases) {
    Replay r;
    std::string error;
    EXPECT_FALSE(decodeReplay(c.bytes, r, error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
  // Within range: a pointer off the screen, a clock that wraps between ticks.
  Replay r;
  std::string error;
  EXPECT_TRUE(decodeReplay(oneTick({0, -40000, 60000, 0, -1000000, 0}), r, error)) << error;
  EXPECT_TRUE(decodeReplay(oneTick({0, 0, 0, 0, 0, 16}, UINT32_MAX - 5), r, error)) << error;
}

// Mutations of a valid file (bytes flipped, set, cut, doubled or inserted),
// a fixed seed so a failure repeats; every one is decoded or refused. Stops
// after 20000 inputs or about three seconds.
TEST(ReplayFile, MutatedFilesNeverCrash) {
  std::string good = encodeReplay(sampleReplay());
  std::mt19937 random(20260101);
  auto start = std::chrono::steady_clock::now();
  int tried = 0, accepted = 0;
  for (; tried < 20000; tried++) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(3)) break;
    std::string bytes = good;
    int mutations = 1 + random() % 4;
    for (int m = 0; m < mutations && !bytes.empty(); m++) {
      size_t at = random() % bytes.size();
      switch (random() % 5) {
        case 0: bytes[at] ^= (char)(1 << (random() % 8)); break;
        case 1: bytes[at] = (char)random(); break;
        case 2: bytes.resize(at); break;
        case 3: bytes.insert(at, bytes.substr(at, random() % 16)); break;
        default: bytes.insert(at, 1, (char)(0x40 + random() % 3)); break;
      }
    }
    Replay r;
    std::string error;
    if (decodeReplay(bytes, r, error)) {
      accepted++;
      EXPECT_LE(r.ticks.size(), REPLAY_MAX_TICKS);
    } else if (error.empty()) {
      ADD_FAILURE() << "refused without a reason; input kept in fuzz_failure.qbreplay";
      std::ofstream("fuzz_failure.qbreplay", std::ios::binary) << bytes;
      break;
    }
  }
  std::printf("[ fuzz ] %d mutated inputs, %d accepted, %.2f s\n", tried, accepted,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  EXPECT_GE(tried, 1000);
}

TEST(ReplayFile, SafeWriteReplacesTheFileWhole) {
  std::string path = "replay_write_test.qbreplay";
  std::string error;
  ASSERT_TRUE(writeFileSafely(path, "first", error)) << error;
  ASSERT_TRUE(writeFileSafely(path, encodeReplay(sampleReplay()), error)) << error;
  Replay r;
  ASSERT_TRUE(readReplayFile(path, r, error)) << error;
  EXPECT_EQ(r.ticks.size(), 3000u);
  std::remove(path.c_str());
  EXPECT_FALSE(readReplayFile(path, r, error));
  EXPECT_NE(error.find(path), std::string::npos);
  EXPECT_FALSE(writeFileSafely("no_such_folder/x.qbreplay", "x", error));
}

}  // namespace
