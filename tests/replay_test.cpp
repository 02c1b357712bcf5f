// Whole sessions through the program's own start-up (headless) and recording
// code, driven by a scripted pilot: a recording played back reaches the same
// world hash after every tick, with or without frames drawn in between, at
// the depth it was recorded at or another. The recorders (tools/recorders)
// write the kept recordings (tests/data/replays) with the same pilot; ctest
// plays each one with the program itself (timedemo_* tests), each in a fresh
// process as a player's recording is.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/tick.h"
#include "base/assets.h"
#include "base/menu_items.h"
#include "base/paths.h"
#include "base/replay_file.h"
#include "base/objects.h"
#include "base/session.h"
#include "base/settings.h"
#include "flow/game_state.h"
#include "flow/suspend.h"
#include "flow/snapshot.h"
#include "flow/survival.h"
#include "flow/world.h"
#include "front/frame.h"
#include "front/menu.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/scratch_folder.h"
#include "support/scripted_session.h"

namespace {

// Plays `replay` back from a fresh start at colour depth `depth` (the
// player's, whatever the recording's), drawing `frames` frames after every
// tick; the first tick whose hash differs from `hashes`, or -1.
int firstDifferentTick(const Replay& replay, const std::vector<uint64_t>& hashes, int depth,
                       int frames) {
  replayRequest = ReplayRequest();
  replayRequest.mode = REPLAY_TIMEDEMO_HEADLESS;
  setReplayToPlay(replay);
  resetWorld();
  settings.colourDepth = depth;
  startUpHeadless();
  EXPECT_EQ(settings.colourDepth, depth);
  EXPECT_EQ(get_color_depth(), depth);
  int different = -1;
  for (size_t tick = 0; tick < replay.ticks.size() && different < 0; tick++) {
    tickCounter = 1;
    logicTick(nextTickInput());
    for (int f = 0; f < frames; f++)
      drawFrame({world.tickInput.pointerX, world.tickInput.pointerY, world.tickInput.buttons});
    if (tick >= hashes.size() || worldHash() != hashes[tick]) different = (int)tick;
  }
  replayRequest = ReplayRequest();
  return different;
}

// Ten seconds into a story game: the menus, the start and some fighting.
const Script shortStory = {"short_story", 7, false, 2, 700, 0, 0};

TEST(ReplaySession, PlaybackMatchesEveryTick) {
  for (int depth : {32, 16}) {
    std::vector<uint64_t> hashes;
    Replay made = recordScript(shortStory, &hashes, depth);
    ASSERT_EQ(made.ticks.size(), hashes.size());
    ASSERT_GE(made.events.size(), 2u);  // the menu clicks that start the game
    EXPECT_EQ(made.header.settings[6], depth);  // colourDepth's place among the settings
    // Through the file format, as a player's recording goes.
    Replay back;
    std::string error;
    ASSERT_TRUE(decodeReplay(encodeReplay(made), back, error)) << error;
    for (int frames : {0, 1})
      EXPECT_EQ(firstDifferentTick(back, hashes, depth, frames), -1)
          << depth << " bits, " << frames << " frames a tick";
  }
}

// The world hash takes colours as depth-free channels and the simulation
// reads pixels only as open or wall, so a recording made at one depth plays
// back tick for tick at another (the player's depth, not the recording's).
TEST(ReplaySession, PlaybackAtAnotherDepthMatchesEveryTick) {
  const int pairs[][2] = {
      // recorded, played at
      {32, 16},
      {16, 32},
      {32, 24},
  };
  for (const auto& pair : pairs) {
    std::vector<uint64_t> hashes;
    Replay made = recordScript(shortStory, &hashes, pair[0]);
    ASSERT_EQ(made.header.settings[6], pair[0]);  // kept in the header for information
    EXPECT_EQ(firstDifferentTick(made, hashes, pair[1], 1), -1)
        << "recorded at " << pair[0] << " bits, played at " << pair[1];
  }
}

TEST(ReplaySession, ChangedInputIsNoticed) {
  std::vector<uint64_t> hashes;
  Replay made = recordScript(shortStory, &hashes);
  ASSERT_GT(made.ticks.size(), 600u);
  for (size_t t = 300; t < made.ticks.size(); t++) made.ticks[t].keys ^= INPUT_LEFT;
  int different = firstDifferentTick(made, hashes, 32, 0);
  EXPECT_GE(different, 300);
}

// Clicks are kept as what they do, and played by finding the button that does
// it: one that the screen shown does not have stops the playback with the
// reason, as an older file's place past the end of the list does.
TEST(ReplaySession, ClicksArePlayedByWhatTheyDo) {
  Replay made = recordScript({"clicks", 3, false, 2, 30, 0, 0}, nullptr);
  ASSERT_GE(made.events.size(), 2u);
  EXPECT_EQ(made.events[0].action, ACTION_NEW_GAME);
  EXPECT_EQ(made.events[0].direction, 0);
  EXPECT_EQ(made.events[0].itemIndex, -1);
  const struct {
    ReplayEvent first;  // in place of the first click
    int status;
    const char* says;  // on stderr; "" for nothing
  } cases[] = {
      {made.events[0], 0, ""},
      {{0, ACTION_RESTART_LEVEL, 0}, 1,
       "clicks a button of action 19 before tick 0, which the screen shown does not have"},
      {{0, ACTION_SHIP_MODEL, 1}, 1, "action 18 (next) before tick 0"},
      {{0, 0, 0, 500}, 1, "clicks menu item 500 before tick 0, which is not there"},
  };
  for (const auto& c : cases) {
    Replay edited = made;
    edited.events[0] = c.first;
    replayRequest = ReplayRequest();
    replayRequest.mode = REPLAY_TIMEDEMO_HEADLESS;
    setReplayToPlay(edited);
    resetWorld();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    int status = runHeadlessTimedemo();
    std::string said = testing::internal::GetCapturedStderr();
    std::string shown = testing::internal::GetCapturedStdout();
    replayRequest = ReplayRequest();
    EXPECT_EQ(status, c.status) << c.says << "\n" << said << shown;
    if (*c.says)
      EXPECT_NE(said.find(c.says), std::string::npos) << said;
    else
      EXPECT_NE(shown.find("final hash matched"), std::string::npos) << said << shown;
  }
}

// A session names the version that made it, and a recording from another
// version is played with a warning; one from this version is played quietly.
TEST(ReplaySession, RecordingsCarryTheGameVersion) {
  Replay made = recordScript({"version", 3, false, 2, 30, 0, 0}, nullptr);
  EXPECT_EQ(made.header.gameVersion, QUELLBANE_VERSION);
  EXPECT_NE(made.header.gameVersion, "unknown");
  ScratchFolder folder("qb_version");
  const struct {
    const char* version;
    bool warned;
  } cases[] = {
      {QUELLBANE_VERSION, false},
      {"1.9.0", true},
      {"", true},
  };
  for (const auto& c : cases) {
    made.header.gameVersion = c.version;
    std::string path = folder.path + "/v.qbreplay", error;
    ASSERT_TRUE(writeFileSafely(path, encodeReplay(made), error)) << error;
    replayRequest = ReplayRequest();
    replayRequest.mode = REPLAY_TIMEDEMO_HEADLESS;
    replayRequest.playPath = path;
    testing::internal::CaptureStderr();
    bool loaded = loadRequestedReplay();
    std::string said = testing::internal::GetCapturedStderr();
    replayRequest = ReplayRequest();
    EXPECT_TRUE(loaded) << c.version;
    std::string warning = std::string("recorded by version ") + c.version + ", this is " +
                          QUELLBANE_VERSION;
    EXPECT_EQ(said.find(warning) != std::string::npos, c.warned) << c.version << ": " << said;
    if (!c.warned) {
      EXPECT_EQ(said, "");
    }
  }
}

// A whole game played once, with copies of it taken on the way.
struct PlayedGame {
  std::vector<InputRecord> inputs;         // per tick
  std::vector<std::vector<int>> clicks;    // per tick: the actions clicked before it
  std::vector<uint64_t> hashes;            // per tick: the hash after it (0: not taken)
  std::vector<std::pair<int, GameState>> copies;  // (tick, the game after it)
};

PlayedGame playTakingCopies(const Script& s, const std::vector<int>& copyAt, int depth) {
  PlayedGame game;
  replayRequest = ReplayRequest();
  replayRequest.fixedSeed = s.seed;
  setReplayToPlay(Replay());
  startSession(depth, s);
  InputRecord before = {};
  for (int tick = 0; tick < s.maxTicks; tick++) {
    game.clicks.emplace_back();
    clickedActions = &game.clicks.back();
    clickThroughMenus(s, tick);
    clickedActions = nullptr;
    before = pilot(tick, world.lastClockMs + 17, before);
    game.inputs.push_back(before);
    tickCounter = 1;
    logicTick(before);
    // A divergence never heals, so a hash every 25 ticks and at the end finds it.
    bool taken = tick % 25 == 0 || tick + 1 == s.maxTicks || std::count(copyAt.begin(), copyAt.end(), tick);
    game.hashes.push_back(taken ? worldHash() : 0);
    if (std::count(copyAt.begin(), copyAt.end(), tick)) game.copies.emplace_back(tick, captureGame());
  }
  return game;
}

// The first tick after `from` at which the game put back from `copy` and fed
// the same clicks and input leaves the recorded hash, or -1.
int firstDivergenceAfter(const PlayedGame& game, int from, const GameState& copy) {
  restoreGame(copy);
  for (size_t tick = from + 1; tick < game.inputs.size(); tick++) {
    for (int action : game.clicks[tick]) click(action);
    tickCounter = 1;
    logicTick(game.inputs[tick]);
    if (game.hashes[tick] && worldHash() != game.hashes[tick]) return (int)tick;
  }
  return -1;
}

// A copy of the whole game taken at any tick, put back after the game has
// run on, plays on with the same input exactly as the game that never
// stopped: object pointers, the generator, the terrain, the menus and all.
TEST(GameCopy, RunsOnLikeTheOriginalFromAnyTick) {
  const Script scripts[] = {
      {"story", 7, false, 2, 900, 0, 0},
      {"survival", 15, true, 3, 1500, 0, 0},
  };
  for (const Script& s : scripts) {
    PlayedGame game = playTakingCopies(s, {0, 1, 90, 400, 777, 1200}, 16);
    ASSERT_EQ(game.copies.size(), s.maxTicks > 1200 ? 6u : 5u);
    for (const auto& [tick, copy] : game.copies) {
      EXPECT_EQ(firstDivergenceAfter(game, tick, copy), -1) << s.name << ", copy of tick " << tick;
    }
  }
}


// The same through the bytes of a snapshot: written, read back and put in
// place of the game, it plays on tick for tick; and it is small.
TEST(Snapshot, ReadBackItPlaysOnLikeTheOriginal) {
  for (int depth : {16, 32}) {
    const Script s = {"survival", 15, true, 3, 1300, 0, 0};
    PlayedGame game = playTakingCopies(s, {1, 650, 1250}, depth);
    for (const auto& [tick, copy] : game.copies) {
      std::string bytes = encodeSnapshot(copy);
      EXPECT_LT(bytes.size(), 1u << 20) << "the terrain is kept as what changed";
      GameState back;
      std::string error;
      ASSERT_TRUE(decodeSnapshot(bytes, back, error)) << error;
      EXPECT_EQ(firstDivergenceAfter(game, tick, back), -1) << depth << " bits, snapshot of tick " << tick;
    }
  }
}

// Damaged snapshots are refused with a reason and never trusted: cut, with
// flipped bytes, a foreign header, a newer version, and payloads changed
// under a checksum that matches them.
TEST(Snapshot, DamagedOnesAreRefusedWithAReason) {
  const Script s = {"story", 7, false, 2, 300, 0, 0};
  PlayedGame game = playTakingCopies(s, {299}, 16);
  std::string good = encodeSnapshot(game.copies[0].second);
  GameState state;
  std::string error;
  ASSERT_TRUE(decodeSnapshot(good, state, error)) << error;

  std::string foreign = good;
  foreign[0] = 'X';
  std::string newer = good;
  newer[4] = 9;
  std::string flipped = good;
  flipped[11] ^= 0x20;  // the checksum no longer matches
  const std::pair<std::string, std::string> cases[] = {
      {"", "not a Quellbane snapshot"},
      {good.substr(0, 10), "not a Quellbane snapshot"},
      {foreign, "not a Quellbane snapshot"},
      {newer, "format version 9"},
      {good.substr(0, good.size() - 7), "damaged"},
      {flipped, "damaged"},
  };
  for (const auto& [bytes, reason] : cases) {
    SCOPED_TRACE(reason + ", " + std::to_string(bytes.size()) + " bytes");
    error.clear();
    EXPECT_FALSE(decodeSnapshot(bytes, state, error));
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }

  // Changed payloads with a matching checksum reach the checks of every field.
  std::string payload = unpackSnapshot(good);
  std::mt19937 random(20270102);
  int refused = 0;
  for (int i = 0; i < 60; i++) {
    std::string changed = payload;
    size_t at = random() % changed.size();
    switch (i % 3) {
      case 0: changed[at] = (char)random(); break;
      case 1: changed.resize(at); break;
      default: changed.insert(at, 4, (char)0xff); break;
    }
    GameState out;
    if (!decodeSnapshot(packSnapshot(changed), out, error)) refused++;
  }
  EXPECT_GT(refused, 30);

  // Places in the game's tables out of range, written by the game's own
  // writer, so that only the range checks can refuse them.
  const struct {
    const char* reason;
    void (*change)(GameState&);
  } outOfRange[] = {
      {"a ship of no model", [](GameState& g) { g.world.playerShip->shipModel = SHIP_MODELS + 1; }},
      {"a cell of no type",
       [](GameState& g) {
         for (GameObject* o = g.world.mainList; o; o = o->next)
           if (o->kind == KIND_CELL) o->cellType = CELL_TYPES;
       }},
      {"out of range", [](GameState& g) { g.world.currentTrack = MUSIC_TRACKS; }},
      {"out of range", [](GameState& g) { g.world.currentWeapon = -1; }},
      {"out of range", [](GameState& g) { g.world.spawnCellType = CELL_TYPES; }},
  };
  for (const auto& c : outOfRange) {
    GameState changed = state, out;
    c.change(changed);
    error.clear();
    EXPECT_FALSE(decodeSnapshot(encodeSnapshot(changed), out, error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// The snapshot fuzzer's seeds (tests/fuzz/corpus/snapshot) are files of the
// format this program writes: after a change of the format they would be
// refused at their first bytes, and the fuzzer would change only what the
// reader throws away at once. `recorders seeds tests/fuzz/corpus` writes
// them anew.
TEST(Snapshot, TheFuzzersSeedsAreOfThisFormat) {
  startSession(16, {"seeds", 1, false, 2, 1, 0, 0});
  const std::string seeds = QUELLBANE_SOURCE_DIR "/tests/fuzz/corpus/snapshot/";
  for (const char* payload : {"story_no_terrain.payload", "survival_no_terrain.payload", ""}) {
    std::string file = *payload ? payload : "survival.qbsave", bytes = fileText(seeds + file), error;
    GameState state;
    EXPECT_TRUE(decodeSnapshot(*payload ? packSnapshot(bytes) : bytes, state, error))
        << file << ": " << error << "; make the seeds anew with recorders seeds";
  }
}

// --- Leave and continue ----------------------------------------------------------

// At start a suspended game is offered only when its header is this format's
// (the snapshot's own check); any other is set aside at once with its reason,
// and one with a right header but damaged body waits for "Continue" to be
// found out.
TEST(ContinueGame, OnlyASuspendedGameOfThisFormatIsOffered) {
  const Script s = {"story", 7, false, 2, 120, 0, 0};
  PlayedGame game = playTakingCopies(s, {119}, 16);
  std::string good = encodeSnapshot(game.copies[0].second);
  std::string older = good;
  older[4] = 1;  // the format before objects kept their sizes
  const struct {
    std::string bytes;
    bool offered;
    const char* reason;
  } cases[] = {
      {good, true, ""},
      {good.substr(0, 14) + "garbage", true, ""},
      {older, false, "format version 1; this program reads version 2"},
      {"QBSN", false, "not a Quellbane snapshot"},
      {"XBSN" + good.substr(4), false, "not a Quellbane snapshot"},
  };
  std::string path = suspendedGamePath(), aside = path + ".damaged";
  ASSERT_FALSE(path.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes.size()) + " bytes, " + c.reason);
    std::remove(aside.c_str());
    writeFileText(path, c.bytes);
    testing::internal::CaptureStderr();
    EXPECT_EQ(suspendedGameThere(), c.offered);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fileText(path) == c.bytes, c.offered);
    EXPECT_EQ(fileText(aside) == c.bytes, !c.offered);
    if (!c.offered) {
      EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    }
  }
  std::remove(path.c_str());
  std::remove(aside.c_str());
}

// A game played to `pauseAt`, where Escape opens the game's menu; Resume is
// clicked before the next tick. Hashes are kept now and then (0 between).
struct PausedGame {
  std::vector<InputRecord> inputs;
  std::vector<std::vector<int>> clicks;
  std::vector<uint64_t> hashes;
};

void playOneTick(const Script& s, int tick, int pauseAt, PausedGame& game, bool record) {
  game.clicks.emplace_back();
  clickedActions = &game.clicks.back();
  if (tick == pauseAt + 1) click(ACTION_RESUME_GAME);
  clickThroughMenus(s, tick);
  clickedActions = nullptr;
  InputRecord in = pilot(tick, world.lastClockMs + 17, game.inputs.empty() ? InputRecord{} : game.inputs.back());
  if (tick == pauseAt) in.keys |= INPUT_ESCAPE;
  game.inputs.push_back(in);
  tickCounter = 1;
  logicTick(record ? recordTickInput(in) : in);
  // A divergence never heals: a hash every 25 ticks, at the pause and at the end finds it.
  bool taken = tick % 25 == 0 || tick == pauseAt || tick + 1 == s.maxTicks;
  game.hashes.push_back(taken ? worldHash() : 0);
}

std::string programBeside(const char* name) {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return name;
  self[n] = '\0';
  std::string path = self;
  return path.substr(0, path.rfind('/') + 1) + name;
}

// What stands at the suspended game's place and is no snapshot: a damaged
// file is set aside, once; a folder or a FIFO is the player's and stays as
// it is. Neither is offered to continue.
TEST(ContinueGame, OnlyADamagedFileIsSetAside) {
  const std::string path = suspendedGamePath(), aside = path + ".damaged";
  const struct {
    const char* what;
    int (*make)(const char*);
    bool setAside;
  } cases[] = {
      {"a damaged file", [](const char* p) { return writeFileText(p, "not a snapshot"), 0; }, true},
      {"a folder", [](const char* p) { return mkdir(p, 0700); }, false},
      {"a FIFO", [](const char* p) { return mkfifo(p, 0600); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(aside.c_str());
    ASSERT_EQ(c.make(path.c_str()), 0);
    EXPECT_FALSE(suspendedGameThere());
    GameState state;
    EXPECT_FALSE(readSuspendedGame(state));
    struct stat info;
    EXPECT_EQ(lstat(path.c_str(), &info) == 0, !c.setAside) << "left in its place";
    EXPECT_EQ(lstat(aside.c_str(), &info) == 0, c.setAside) << "set aside";
    std::remove(path.c_str());
    std::remove(aside.c_str());
  }
}

// Exit in the game's menu at a tick keeps the game; the next start offers
// "Continue" where "Resume Game" stands, which brings the game back at that
// tick, paused, with that menu open; played on with the same input it gives
// the hashes of the game that never stopped, and its session recording,
// played by the program in a fresh process, ends on the same hash.
TEST(ContinueGame, ALeftGameContinuesAsIfItHadNeverStopped) {
  const struct {
    Script script;
    int pauseAt;
  } cases[] = {
      {{"story", 7, false, 2, 900, 0, 0}, 200},
      {{"story", 7, false, 2, 900, 0, 0}, 650},
      {{"survival", 15, true, 3, 1300, 0, 0}, 300},
      {{"survival", 15, true, 3, 1300, 0, 0}, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script.name) + " left at tick " + std::to_string(c.pauseAt));
    std::remove(suspendedGamePath().c_str());
    PausedGame whole;
    replayRequest = ReplayRequest();
    replayRequest.fixedSeed = c.script.seed;
    setReplayToPlay(Replay());
    startSession(16, c.script);
    for (int tick = 0; tick < c.script.maxTicks; tick++) playOneTick(c.script, tick, c.pauseAt, whole, false);

    // The same game to the pause, then Exit: the session ends and keeps it.
    PausedGame left;
    setReplayToPlay(Replay());
    startSession(16, c.script);
    for (int tick = 0; tick <= c.pauseAt; tick++) playOneTick(c.script, tick, c.pauseAt, left, false);
    ASSERT_EQ(session.currentMenu, MENU_MAIN);
    ASSERT_TRUE(click(ACTION_EXIT));
    suspendGame();
    ASSERT_EQ(fileText(suspendedGamePath()).substr(0, 4), "QBSN");

    // The next start.
    session.continueOffered = suspendedGameThere();
    ASSERT_TRUE(session.continueOffered);
    setReplayToPlay(Replay());
    startSession(16, c.script);
    MenuItem* top = nullptr;
    for (MenuItem* item = session.menuItems; item; item = item->next)
      if (item->itemKind == ITEM_BUTTON && !top) top = item;
    ASSERT_TRUE(top);
    EXPECT_STREQ(top->text, "Continue");
    EXPECT_EQ(top->y, 130);
    session.clickState = CLICK_PRESSED;  // the frame that saw the press on Continue
    ASSERT_TRUE(click(ACTION_CONTINUE));
    restartRecordingFrom(session.continuedFrom);
    EXPECT_TRUE(world.paused);
    EXPECT_EQ(session.currentMenu, MENU_MAIN);
    // The button is still down at the next frame, over "Resume Game" where
    // "Continue" stood: that is the same press, not a click on it.
    EXPECT_EQ(drawMenu(session.backBuffer, session.menuColour, {320, 142, BUTTON_FIRE}), nullptr);
    EXPECT_TRUE(world.paused);
    EXPECT_EQ(worldHash(), whole.hashes[c.pauseAt]) << "back at the tick it was left";
    PausedGame continued;
    continued.inputs.push_back(whole.inputs[c.pauseAt]);
    int different = -1;
    for (int tick = c.pauseAt + 1; tick < c.script.maxTicks && different < 0; tick++) {
      playOneTick(c.script, tick, c.pauseAt, continued, true);
      if (continued.hashes.back() != whole.hashes[tick]) different = tick;  // 0 == 0 between hashes
    }
    EXPECT_EQ(different, -1);

    // Its recording starts from the snapshot and plays in a fresh process.
    Replay made = sessionRecording();
    EXPECT_FALSE(made.header.startSnapshot.empty());
    EXPECT_EQ(made.finalHash, whole.hashes.back());
    std::string path = "continued.qbreplay", error;
    ASSERT_TRUE(writeFileSafely(path, encodeReplay(made), error)) << error;
    std::string command = programBeside("quellbane") + " --timedemo " + path + " --no-window 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_TRUE(out);
    std::string said;
    char line[512];
    while (std::fgets(line, sizeof line, out)) said += line;
    int status = pclose(out);
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("final hash matched"), std::string::npos) << said;
    replayRequest = ReplayRequest();
    std::remove(suspendedGamePath().c_str());
    std::remove(path.c_str());
  }
}

// The simulation needs no picture: the ship and the missiles move by sizes of
// its own, so a game whose objects have no pictures at all plays the same
// world, tick for tick, as one that has them.
TEST(Headless, AGameWithoutObjectPicturesPlaysTheSameWorld) {
  for (bool survival : {false, true}) {
    const Script s = {"pictureless", 23, survival, 2, 1500, 0, 0};
    std::vector<uint64_t> withPictures;
    for (bool pictures : {true, false}) {
      replayRequest = ReplayRequest();
      replayRequest.fixedSeed = s.seed;
      setReplayToPlay(Replay());
      startSession(16, s);
      Assets kept = assetStore;
      if (!pictures) {
        for (BITMAP*& p : assetStore.shipSprites) p = nullptr;
        for (BITMAP*& p : assetStore.cellTextures) p = nullptr;
        assetStore.missileSprite = assetStore.cellMissileSprite = assetStore.swarmMissileSprite = nullptr;
        assetStore.bubblePicture = assetStore.flamePuffStrip = assetStore.smokePuffStrip = nullptr;
        world.playerShip->sprite = nullptr;
      }
      InputRecord before = {};
      int different = -1;
      for (int tick = 0; tick < s.maxTicks && different < 0; tick++) {
        clickThroughMenus(s, tick);
        before = pilot(tick, world.lastClockMs + 17, before);
        tickCounter = 1;
        logicTick(before);
        if (tick % 25 != 0) continue;
        if (pictures)
          withPictures.push_back(worldHash());
        else if (worldHash() != withPictures[tick / 25])
          different = tick;
      }
      assetStore = kept;
      EXPECT_EQ(different, -1) << (survival ? "survival" : "story");
    }
  }
  replayRequest = ReplayRequest();
}
// How the game is shown and heard is the player's, in a continued game and
// in a playback alike: those settings stay as the player has them, and every
// other comes from the game or the recording.
TEST(PlayersOwnSettings, AContinuedGameAndAPlaybackKeepHowThePlayerSeesAndHearsIt) {
  const std::set<std::string> playersOwn = {"SfxVolume",   "MusicVolume", "Fullscreen",
                                            "ColourDepth", "WindowScale", "FrameLimit"};
  Settings kept = settings, players, games;
  for (int i = 0; i < SETTING_COUNT; i++) settingValue(players, i) = 100 + i, settingValue(games, i) = 200 + i;
  for (bool playback : {false, true}) {
    settings = players;
    if (playback) {
      Replay replay;
      for (int i = 0; i < SETTING_COUNT; i++) replay.header.settings[i] = settingValue(games, i);
      replayRequest = ReplayRequest();
      replayRequest.mode = REPLAY_TIMEDEMO_HEADLESS;
      setReplayToPlay(replay);
      applyReplaySettings();
      replayRequest = ReplayRequest();
      setReplayToPlay(Replay());
      applyReplaySettings();
    } else {
      GameState state = captureGame();
      state.settings = games;
      restoreGame(state);
    }
    for (int i = 0; i < SETTING_COUNT; i++)
      EXPECT_EQ(settingValue(settings, i), settingValue(playersOwn.count(settingKey(i)) ? players : games, i))
          << settingKey(i) << (playback ? " in a playback" : " in a continued game");
  }
  settings = kept;
}
}  // namespace
