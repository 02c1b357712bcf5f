// Seeking in a playback: every tick reached through a key frame has the
// world hash (and the main menu's offer of "Continue") it has when the
// recording is played straight through, whether the seek goes back, forward
// past the key frames made so far, or to the ends; kept recordings, one of a
// continued game (which starts from a snapshot), one begun while a left game
// was offered and one across a lost survival game.
#include <gtest/gtest.h>

#include <allegro.h>

#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/scrub.h"
#include "app/tick.h"
#include "base/replay_file.h"
#include "base/menu_items.h"
#include "base/session.h"
#include "base/settings.h"
#include "flow/game_state.h"
#include "flow/snapshot.h"
#include "flow/world.h"
#include "sim/world.h"
#include "support/scripted_session.h"

namespace {

Replay keptRecording(const char* name) {
  Replay replay;
  std::string error;
  std::string path = std::string(QUELLBANE_GOLDEN_DIR) + "/../replays/" + name;
  EXPECT_TRUE(readReplayFile(path, replay, error)) << error;
  return replay;
}

void startPlayback(const Replay& replay, int depth) {
  replayRequest = ReplayRequest();
  replayRequest.mode = REPLAY_TIMEDEMO_HEADLESS;
  setReplayToPlay(replay);
  resetWorld();
  settings.colourDepth = depth;
  startUpHeadless();
  startKeyFrames();
}

void runStraightTick() {
  tickCounter = 1;
  logicTick(nextTickInput());
}

// A kept story recording continued as a player continues a left game: its
// game at tick 1000 is the recording's start snapshot (entered paused, with
// the main menu open), "Resume Game" is clicked first and the rest of its
// ticks and clicks follow.
Replay continuedStory() {
  Replay kept = keptRecording("story_level_1.qbreplay");
  const size_t from = 1000;
  startPlayback(kept, 16);
  while (playbackCursor().tick < from) runStraightTick();
  Replay continued;
  continued.header = kept.header;
  continued.header.startSnapshot = encodeSnapshot(captureGame());
  continued.header.continueOffered = false;
  continued.ticks.assign(kept.ticks.begin() + from, kept.ticks.end());
  continued.events.push_back({0, ACTION_RESUME_GAME, 0, -1});
  for (ReplayEvent click : kept.events)
    if (click.tick >= from) click.tick -= (uint32_t)from, continued.events.push_back(click);
  replayRequest = ReplayRequest();
  return continued;
}

// A short story begun while the main menu offered "Continue": the first
// click starts a game, which withdraws the offer.
Replay storyBegunOverALeftGame() {
  Replay made = recordScript({"offered", 7, false, 2, 1000, 0, 0}, nullptr, 32);
  made.header.continueOffered = true;
  return made;
}

// A survival game on the hardest difficulty with a ship that never moves or
// fires, lost before long and begun again from the main menu: seeks across
// a game's end and its menus.
Replay survivalsLost() {
  const Script s = {"lost", 15, true, 4, 6000, 0, 0};
  replayRequest = ReplayRequest();
  replayRequest.fixedSeed = s.seed;
  setReplayToPlay(Replay());
  startSession(16, s);
  for (int tick = 0; tick < s.maxTicks; tick++) {
    clickThroughMenus(s, tick);
    InputRecord idle = {};
    idle.clockMs = world.lastClockMs + 17;
    tickCounter = 1;
    logicTick(recordTickInput(idle));
  }
  Replay made = sessionRecording();
  replayRequest = ReplayRequest();
  int ends = 0;
  for (const ReplayEvent& click : made.events) ends += click.action == ACTION_MAIN_MENU;
  EXPECT_GE(ends, 1) << "the survival game should end";
  return made;
}

// What a tick shows: the world hash and the session's offer of "Continue".
struct Moment {
  uint64_t hash = 0;
  bool continueOffered = false;
  bool operator==(const Moment& o) const { return hash == o.hash && continueOffered == o.continueOffered; }
};
Moment now() { return {worldHash(), session.continueOffered}; }

std::ostream& operator<<(std::ostream& out, const Moment& m) {
  return out << std::hex << m.hash << std::dec << (m.continueOffered ? " (Continue offered)" : "");
}

// The moment once t ticks have run, for each t of `ticks`.
std::map<size_t, Moment> straightMoments(const Replay& replay, int depth, const std::set<size_t>& ticks) {
  startPlayback(replay, depth);
  std::map<size_t, Moment> moments;
  for (size_t t = 0;; t++) {
    if (ticks.count(t)) moments[t] = now();
    if (t >= replay.ticks.size()) break;
    runStraightTick();
  }
  return moments;
}

struct SeekCase {
  const char* name;
  Replay (*make)();
  int depth;
};

void PrintTo(const SeekCase& c, std::ostream* out) { *out << c.name << " at " << c.depth << " bits"; }

Replay storyLevel1() { return keptRecording("story_level_1.qbreplay"); }
Replay survivalWave11() { return keptRecording("survival_wave_11.qbreplay"); }

class Seeking : public testing::TestWithParam<SeekCase> {};

TEST_P(Seeking, EveryTickReachedBySeekingIsTheOnePlayingReaches) {
  Replay replay = GetParam().make();
  ASSERT_FALSE(replay.ticks.empty());
  size_t length = replay.ticks.size();

  // Forward past every key frame made so far, then the ends, the ticks
  // around a key frame, and back and forth at random.
  std::vector<size_t> targets = {length / 2, 0, length, KEY_FRAME_INTERVAL - 1, KEY_FRAME_INTERVAL,
                                 KEY_FRAME_INTERVAL + 1, 3 * KEY_FRAME_INTERVAL, 3 * KEY_FRAME_INTERVAL - 1, 0};
  std::mt19937 random(21);
  for (int i = 0; i < 12; i++) targets.push_back(random() % (length + 1));
  std::set<size_t> needed;
  for (size_t& target : targets) {
    target = std::min(target, length);
    needed.insert(target), needed.insert(target + 1);
  }
  std::map<size_t, Moment> moments = straightMoments(replay, GetParam().depth, needed);
  startPlayback(replay, GetParam().depth);
  for (size_t target : targets) {
    ASSERT_TRUE(seekPlayback(target));
    ASSERT_EQ(playbackCursor().tick, target);
    EXPECT_EQ(now(), moments[target]) << "after a seek to tick " << target;
    // A step on and a step back from there.
    if (target < length) {
      playRecordedTick();
      EXPECT_EQ(now(), moments[target + 1]) << "a tick on from " << target;
      ASSERT_TRUE(seekPlayback(target));
      EXPECT_EQ(now(), moments[target]) << "a tick back to " << target;
    }
  }
  KeyFrameStats stats = keyFrameStats();
  EXPECT_EQ(stats.count, (length + KEY_FRAME_INTERVAL - 1) / KEY_FRAME_INTERVAL);
  replayRequest = ReplayRequest();
}

INSTANTIATE_TEST_SUITE_P(Recordings, Seeking,
                         testing::Values(SeekCase{"story_32", storyLevel1, 32},
                                         SeekCase{"survival_16", survivalWave11, 16},
                                         SeekCase{"continued_16", continuedStory, 16},
                                         SeekCase{"continue_offered_32", storyBegunOverALeftGame, 32},
                                         SeekCase{"survivals_lost_16", survivalsLost, 16}),
                         [](const testing::TestParamInfo<SeekCase>& info) { return info.param.name; });

// Seeking back to the start of a continued game's recording puts its start
// snapshot back: the game paused at the tick it was left, its menu open.
TEST(SeekingContinued, TheStartIsTheSnapshot) {
  Replay replay = continuedStory();
  GameState left;
  std::string error;
  ASSERT_TRUE(decodeSnapshot(replay.header.startSnapshot, left, error)) << error;
  startPlayback(replay, 32);
  ASSERT_TRUE(seekPlayback(replay.ticks.size() / 2));
  EXPECT_FALSE(world.paused);
  ASSERT_TRUE(seekPlayback(0));
  EXPECT_TRUE(world.paused);
  EXPECT_EQ(session.currentMenu, MENU_MAIN);
  EXPECT_EQ(world.level, left.world.level);
  EXPECT_EQ(world.playerShip != nullptr, left.world.playerShip != nullptr);
  if (world.playerShip && left.world.playerShip) {
    EXPECT_EQ(world.playerShip->x, left.world.playerShip->x);
    EXPECT_EQ(world.playerShip->y, left.world.playerShip->y);
  }
  replayRequest = ReplayRequest();
}

}  // namespace
