// Keeping and listing recordings, and watching one inside the player's
// session: the list's order, its damaged and odd files and its bounds; the
// summary in the header and the older formats beside it; "Save Replay"'s
// file; the menus that offer them only where the recording says; and a
// recording watched in the middle of a session that leaves the session (and
// its own recording) as if nothing had been watched.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/recording_player.h"
#include "app/replay.h"
#include "app/replays_page.h"
#include "app/tick.h"
#include "base/menu_items.h"
#include "base/replay_file.h"
#include "base/replay_list.h"
#include "base/session.h"
#include "flow/endscreens.h"
#include "flow/world.h"
#include "front/menu.h"
#include "front/replays_page.h"
#include "front/screens.h"
#include "sim/state.h"
#include "sim/world.h"
#include "support/scratch_folder.h"
#include "support/scripted_session.h"

namespace {

const std::string keptReplays = QUELLBANE_SOURCE_DIR "/tests/data/replays/";

// A small recording of format 4 written at `savedAt` with its last game.
std::string recordingBytes(int64_t savedAt, int mode, int level, int wave, size_t ticks) {
  Replay r;
  r.header.gameVersion = "test";
  r.header.summary = {true, savedAt, (uint8_t)mode, level, wave, false};
  r.header.replaysOffered = true;
  for (size_t t = 0; t < ticks; t++) r.ticks.push_back(InputRecord{});
  return encodeReplay(r);
}

// The same recording in format 3, as the program wrote it before the
// summary: no summary, and only the "Continue" flag.
std::string formatThreeBytes(Replay r) {
  r.header.summary = ReplaySummary();  // five zero bytes after the flags
  r.header.replaysOffered = false;
  std::string plain = encodeReplay(r);
  r.header.replaysOffered = true;
  std::string flagged = encodeReplay(r);
  size_t flagsAt = 0;
  while (plain[flagsAt] == flagged[flagsAt]) flagsAt++;
  plain.erase(flagsAt + 1, 5);
  plain[4] = 3;
  return plain;
}

void setFileTime(const std::string& path, time_t when) {
  struct timespec times[2] = {{when, 0}, {when, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

bool saidAbout(const std::vector<std::string>& said, const std::string& what) {
  for (const std::string& line : said)
    if (line.find(what) != std::string::npos) return true;
  return false;
}

// The session's menus offer the new buttons while it lives.
struct ReplaysOffered {
  ReplaysOffered() { session.replaysOffered = true; }
  ~ReplaysOffered() { session.replaysOffered = false; }
};

}  // namespace

// Newest first by the date the recording holds (not the file's time or its
// name); a file of an older format goes by the file's time, its mode read
// from its clicks when they are kept as what they do; the last game is
// listed among them and marked.
TEST(ReplayList, NewestFirstByTheRecordingsOwnDates) {
  ScratchFolder scratch("replay_list");
  std::string folder = scratch.path + "/replays", last = scratch.path + "/last.qbreplay";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  writeFileText(folder + "/a.qbreplay", recordingBytes(2000000000, REPLAY_GAME_SURVIVAL, 0, 11, 3 * 60 * 60 + 5 * 60));
  writeFileText(folder + "/b.qbreplay", recordingBytes(1900000000, REPLAY_GAME_STORY, 3, 2, 60));
  writeFileText(last, recordingBytes(1950000000, REPLAY_GAME_NONE, -1, 0, 10));
  writeFileText(folder + "/old.qbreplay", fileText(keptReplays + "story_level_1.qbreplay"));
  Replay three;
  three.ticks.resize(120);
  three.events = {{0, ACTION_NEW_GAME, 0}, {3, ACTION_MAIN_MENU, 0}, {5, ACTION_SURVIVAL_MODE, 0},
                  {9, ACTION_START_GAME, 0}};
  writeFileText(folder + "/three.qbreplay", formatThreeBytes(three));
  setFileTime(folder + "/a.qbreplay", 1000);  // the files' times say otherwise
  setFileTime(folder + "/b.qbreplay", 1999999999);
  setFileTime(folder + "/old.qbreplay", 1925000000);
  setFileTime(folder + "/three.qbreplay", 1910000000);
  std::vector<std::string> said;
  std::vector<ReplayListEntry> list = listReplays(last, folder, said);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_TRUE(said.empty()) << said[0];
  const struct {
    const char* name;
    bool last;
    const char* mode;
    const char* reached;
    const char* length;
  } expected[] = {
      // name            last   mode          reached    length
      {"a.qbreplay",     false, "Survival",   "Wave 11", "3:05"},
      {"last.qbreplay",  true,  "Menus only", "-",       "0:00"},
      {"old.qbreplay",   false, "?",          "?",       nullptr},  // format 1: clicks by place
      {"three.qbreplay", false, "Survival",   "?",       "0:02"},   // format 3: clicks by action
      {"b.qbreplay",     false, "Story",      "Level 3", "0:01"},
  };
  for (size_t i = 0; i < list.size(); i++) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(list[i].name, expected[i].name);
    EXPECT_EQ(list[i].last, expected[i].last);
    EXPECT_FALSE(list[i].damaged) << list[i].problem;
    EXPECT_EQ(replayModeText(list[i]), expected[i].mode);
    EXPECT_EQ(replayReachedText(list[i]), expected[i].reached);
    if (expected[i].length) EXPECT_EQ(replayLengthText(list[i].ticks), expected[i].length);
  }
  EXPECT_EQ(list[2].date, 1925000000) << "an older format's date is its file's";
  EXPECT_GT(list[2].ticks, 600u);
}

// A damaged recording is listed as damaged with its reason; anything that is
// not a regular file is left out; each is said in one line, and nothing is
// read from a FIFO (the listing would wait for a writer) or past the bounds.
TEST(ReplayList, DamagedAndOddFiles) {
  ScratchFolder scratch("replay_list_odd");
  std::string folder = scratch.path;
  std::string good = recordingBytes(1800000000, REPLAY_GAME_STORY, 1, 1, 100);
  writeFileText(folder + "/good.qbreplay", good);
  writeFileText(folder + "/cut.qbreplay", good.substr(0, good.size() - 5));
  writeFileText(folder + "/garbage.qbreplay", "not a recording at all");
  writeFileText(folder + "/notes.txt", "ignored: not a recording's name");
  ASSERT_EQ(mkfifo((folder + "/fifo.qbreplay").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((folder + "/folder.qbreplay").c_str(), 0700), 0);
  ASSERT_EQ(symlink((folder + "/good.qbreplay").c_str(), (folder + "/link.qbreplay").c_str()), 0);
  FILE* big = std::fopen((folder + "/huge.qbreplay").c_str(), "w");
  ASSERT_TRUE(big);
  ASSERT_EQ(ftruncate(fileno(big), (off_t)REPLAY_MAX_FILE_BYTES + 1), 0);  // sparse: nothing written
  std::fclose(big);
  std::vector<std::string> said;
  std::vector<ReplayListEntry> list = listReplays("", folder, said);
  std::vector<std::string> names;
  for (const ReplayListEntry& e : list) names.push_back(e.name + (e.damaged ? " damaged" : ""));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"cut.qbreplay damaged", "garbage.qbreplay damaged",
                                             "good.qbreplay", "huge.qbreplay damaged"}));
  for (const char* what : {"fifo.qbreplay: a FIFO", "folder.qbreplay: a folder", "link.qbreplay: a symbolic link",
                           "cut.qbreplay: the file ends", "garbage.qbreplay: not a Quellbane replay",
                           "huge.qbreplay: the file is too large"})
    EXPECT_TRUE(saidAbout(said, what)) << what;
  EXPECT_EQ(said.size(), 6u);
  EXPECT_EQ(list[0].name, "good.qbreplay");  // the only date from a recording, the newest
}

// Only the newest REPLAY_LIST_MAX_FILES of a folder are read, by the files'
// times; the rest are said in one line.
TEST(ReplayList, ReadsOnlyTheNewestOfAFullFolder) {
  ScratchFolder scratch("replay_list_many");
  std::string bytes = recordingBytes(0, REPLAY_GAME_STORY, 1, 1, 1);  // no date: the file's
  size_t files = REPLAY_LIST_MAX_FILES + 5;
  for (size_t i = 0; i < files; i++) {
    char name[32];
    std::snprintf(name, sizeof name, "/r%03zu.qbreplay", i);
    writeFileText(scratch.path + name, bytes);
    setFileTime(scratch.path + name, 1000000 + (time_t)i);
  }
  std::vector<std::string> said;
  std::vector<ReplayListEntry> list = listReplays("", scratch.path, said);
  ASSERT_EQ(list.size(), REPLAY_LIST_MAX_FILES);
  EXPECT_EQ(list.front().name, "r204.qbreplay");
  EXPECT_EQ(list.back().name, "r005.qbreplay");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("5 older recordings are not listed"), std::string::npos) << said[0];
}

// Format 4 keeps the summary and the flag; format 3 (the kept recordings)
// still reads, and a flag or summary out of range is refused.
TEST(ReplayFormat, SummaryAndOfferFlagFromVersionFour) {
  std::string bytes = recordingBytes(1234567890, REPLAY_GAME_SURVIVAL, 0, 17, 5);
  Replay back;
  std::string error;
  ASSERT_TRUE(decodeReplay(bytes, back, error)) << error;
  EXPECT_TRUE(back.header.replaysOffered);
  EXPECT_TRUE(back.header.summary.known);
  EXPECT_EQ(back.header.summary.savedAt, 1234567890);
  EXPECT_EQ(back.header.summary.wave, 17);
  EXPECT_EQ(bytes[4], 4);  // the version
  for (const char* kept : {"story_level_1", "story_final_cell", "survival_wave_11"}) {
    Replay old;
    ASSERT_TRUE(readReplayFile(keptReplays + kept + ".qbreplay", old, error)) << error;
    EXPECT_FALSE(old.header.replaysOffered) << kept;
    EXPECT_FALSE(old.header.summary.known) << kept;
  }
  // The flags byte is where the same recording without the offer differs;
  // version 3 allows only 1 there.
  Replay without = back;
  without.header.replaysOffered = false;
  std::string other = encodeReplay(without);
  size_t flagsAt = 0;
  while (flagsAt < bytes.size() && bytes[flagsAt] == other[flagsAt]) flagsAt++;
  ASSERT_EQ((uint8_t)bytes[flagsAt], 2);
  std::string asThree = bytes;
  asThree[4] = 3;
  EXPECT_FALSE(decodeReplay(asThree, back, error));
  EXPECT_EQ(error, "bad flags in the header");
  std::string badMode = bytes;
  badMode[flagsAt + 1 + 5] = 9;  // savedAt is 5 varint bytes, then the mode
  EXPECT_FALSE(decodeReplay(badMode, back, error));
  EXPECT_EQ(error, "bad summary in the header");
}

TEST(ReplayList, KeptNamesAreDatedAndCounted) {
  std::time_t when = 1798873503;  // some second; the name is local time
  std::tm local = {};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  EXPECT_EQ(keptReplayName(when, 1), std::string(stamp) + ".qbreplay");
  EXPECT_EQ(keptReplayName(when, 2), std::string(stamp) + "-2.qbreplay");
}

// The main menu has "Replays" and the boxes that end a game "Save Replay"
// only while the session offers them; either click is the program's and is
// never recorded. "Replays" shares the Credits row: every other button stays
// where it was, and the two do not touch.
TEST(ReplaysMenus, OfferedOnlyWhereTheSessionSays) {
  std::string run = enterRunFolder("replays_menus");
  ASSERT_FALSE(run.empty());
  struct Place {
    int action, x, y, w, h;
  };
  auto buttonsOf = [](bool offered, int mode) {
    session.replaysOffered = offered;
    world.screenMode = mode;
    clearMenu();
    openMainMenu();
    std::vector<Place> places;
    for (MenuItem* item = session.menuItems; item; item = item->next)
      if (item->itemKind == ITEM_BUTTON) places.push_back({item->action, item->x, item->y, item->w, item->h});
    return places;
  };
  replayRequest = ReplayRequest();
  setReplayToPlay(Replay());
  startSession(32, {"menus", 3, false, 2, 0, 0, 0});
  for (int mode : {SCREEN_NO_GAME, SCREEN_PLAYING}) {
    SCOPED_TRACE(mode);
    std::vector<Place> before = buttonsOf(false, mode), now = buttonsOf(true, mode);
    ASSERT_EQ(now.size(), before.size() + 1);
    const Place *credits = nullptr, *replays = nullptr;
    for (const Place& p : now) {
      if (p.action == ACTION_CREDITS) credits = &p;
      if (p.action == ACTION_REPLAYS_PAGE) replays = &p;
    }
    ASSERT_TRUE(credits && replays);
    for (const Place& old : before) {
      const Place* same = nullptr;
      for (const Place& p : now)
        if (p.action == old.action) same = &p;
      ASSERT_TRUE(same) << old.action;
      EXPECT_EQ(same->y, old.y) << old.action;
      if (old.action == ACTION_CREDITS) {
        EXPECT_LE(same->x, 320);
        EXPECT_GE(same->x + same->w, 320) << "Credits still over the row's middle";
      } else {
        EXPECT_EQ(same->x, old.x) << old.action;
        EXPECT_EQ(same->w, old.w) << old.action;
      }
    }
    EXPECT_EQ(replays->y, credits->y);
    EXPECT_GT(replays->x, credits->x + credits->w + 3) << "apart";
    EXPECT_EQ(replays->x + replays->w, 420) << "the column's right edge";
  }
  for (bool offered : {false, true}) {
    session.replaysOffered = offered;
    clearMenu();
    openGameOver();
    EXPECT_EQ(findActionItem(ACTION_SAVE_REPLAY, 0) != nullptr, offered) << "on the game-over box";
    world.screenMode = SCREEN_NO_GAME;
    clearMenu();
    openMainMenu();
    Replay before = sessionRecording();
    if (offered) {
      ASSERT_TRUE(click(ACTION_REPLAYS_PAGE));
      EXPECT_TRUE(session.replaysPageRequested);
      session.replaysPageRequested = false;
    }
    EXPECT_EQ(sessionRecording().events.size(), before.events.size()) << "not recorded";
  }
  session.replaysOffered = false;
  leaveRunFolder(run);
}

namespace {

// The window's playback, headless: every tick of the recording, then the end.
int playWholeRecording() {
  while (playbackCursor().tick < playbackLength() && !playbackFailed()) {
    tickCounter = 1;
    logicTick(nextTickInput());
  }
  return finishPlayback();
}

// A scripted session's tick, recorded, with `keys` held beside the pilot's.
void sessionTick(const Script& s, int tick, InputRecord& before, std::vector<uint64_t>& hashes,
                 uint32_t keys) {
  clickThroughMenus(s, tick);
  InputRecord input = pilot(tick, world.lastClockMs + 17, before);
  input.keys |= keys;
  before = recordTickInput(input);
  tickCounter = 1;
  logicTick(before);
  hashes.push_back(worldHash());
}

// Plays `replay` from a fresh start; the first tick whose hash is not in
// `hashes`, or -1.
int firstDifferentTick(const Replay& replay, const std::vector<uint64_t>& hashes) {
  replayRequest = ReplayRequest();
  replayRequest.mode = REPLAY_TIMEDEMO_HEADLESS;
  setReplayToPlay(replay);
  resetWorld();
  startUpHeadless();
  int different = -1;
  for (size_t tick = 0; tick < replay.ticks.size() && different < 0; tick++) {
    tickCounter = 1;
    logicTick(nextTickInput());
    if (tick >= hashes.size() || worldHash() != hashes[tick]) different = (int)tick;
  }
  replayRequest = ReplayRequest();
  return different;
}

}  // namespace

// A kept recording made before the new buttons, watched in the middle of a
// story game of a session that offers them and again over the paused game's
// menu (where the page is reached from), plays on its own menus to its own
// final hash; the game comes back with the same hash and the offer, goes on,
// and the session's recording (the watching left out) replays tick for
// tick; "Save Replay" keeps that recording under a dated name and it replays
// too.
TEST(ReplaysInSession, WatchingLeavesTheSessionAsItWas) {
  std::string run = enterRunFolder("replays_in_session");
  ASSERT_FALSE(run.empty());
  ReplaysOffered offered;
  std::string error;
  Script s = {"in_session", 11, false, 2, 900, 0, 0};
  replayRequest = ReplayRequest();
  replayRequest.fixedSeed = s.seed;
  setReplayToPlay(Replay());
  startSession(32, s);
  std::vector<uint64_t> hashes;
  InputRecord before = {};
  for (int tick = 0; tick < s.maxTicks; tick++) {
    if (tick == 300 || tick == 600) {
      if (tick == 600) ASSERT_EQ(session.currentMenu, MENU_MAIN) << "over the paused game's menu";
      uint64_t hash = worldHash();
      size_t recorded = sessionRecording().ticks.size();
      std::string error;
      ASSERT_TRUE(beginRecordingPlayback(keptReplays + "story_level_1.qbreplay", error)) << error;
      EXPECT_FALSE(session.replaysOffered) << "the recording's menus, made without them";
      EXPECT_EQ(playWholeRecording(), 0) << "the watched recording matched";
      endRecordingPlayback();
      EXPECT_FALSE(session.playback);
      EXPECT_TRUE(session.replaysOffered);
      EXPECT_EQ(worldHash(), hash) << "tick " << tick;
      EXPECT_EQ(sessionRecording().ticks.size(), recorded);
      if (tick == 600) ASSERT_TRUE(click(ACTION_RESUME_GAME));
    }
    // Escape opens the game's menu, where the page is reached from.
    sessionTick(s, tick, before, hashes, tick == 599 ? INPUT_ESCAPE : 0);
  }
  Replay made = sessionRecording();
  EXPECT_TRUE(made.header.replaysOffered);
  EXPECT_EQ(made.header.summary.mode, REPLAY_GAME_STORY);
  EXPECT_EQ(made.header.summary.level, 1);

  std::time_t when = 1798873503;
  std::string first = keepSessionReplay("replays", when, error);
  ASSERT_FALSE(first.empty()) << error;
  EXPECT_EQ(first, "replays/" + keptReplayName(when, 1));
  EXPECT_EQ(keepSessionReplay("replays", when, error), "replays/" + keptReplayName(when, 2));
  struct stat info;
  ASSERT_EQ(stat("replays", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  writeFileText("not_a_folder", "x");
  EXPECT_EQ(keepSessionReplay("not_a_folder", when, error), "");
  EXPECT_EQ(error, "not_a_folder is not a folder");
  Replay back;
  ASSERT_TRUE(readReplayFile(first, back, error)) << error;
  EXPECT_EQ(back.ticks.size(), made.ticks.size());
  EXPECT_EQ(firstDifferentTick(back, hashes), -1);
  leaveRunFolder(run);
}
