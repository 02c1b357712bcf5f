// A recording played from within a session (app/recording_player.h): it
// reaches its recorded end as when the program starts with --play, sees
// none of the player's records, and the session comes back as it was (the
// game, the settings, the records), its own recording going on so that it
// still plays back to its end hash. A file that cannot be played changes
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/recording_player.h"
#include "app/replay.h"
#include "app/tick.h"
#include "base/replay_file.h"
#include "base/session.h"
#include "base/settings.h"
#include "flow/records.h"
#include "flow/world.h"
#include "sim/world.h"
#include "support/scripted_session.h"

namespace {

const Script story = {"player", 7, false, 2, 0, 0, 0};

// Plays `ticks` more ticks of the scripted story, recorded as a player's.
void playOn(int from, int ticks, InputRecord& before) {
  for (int tick = from; tick < from + ticks; tick++) {
    clickThroughMenus(story, tick);
    before = recordTickInput(pilot(tick, world.lastClockMs + 17, before));
    tickCounter = 1;
    logicTick(before);
  }
}

// Plays the loaded recording's ticks straight; its end as finishPlayback says it.
std::string playToTheEnd(int& status) {
  while (playbackCursor().tick < playbackLength() && !playbackFailed()) {
    tickCounter = 1;
    logicTick(nextTickInput());
  }
  testing::internal::CaptureStdout();
  status = finishPlayback();
  return testing::internal::GetCapturedStdout();
}

TEST(RecordingPlayer, PlaysAsAtLaunchAndGivesTheSessionBack) {
  replayRequest = ReplayRequest();
  replayRequest.fixedSeed = story.seed;
  setReplayToPlay(Replay());
  startSession(16, story);
  InputRecord before = {};
  playOn(0, 500, before);
  records = Records();
  records.survivalCount = 1;
  records.survival[0] = {12, 90000, 2, 2, "2027-01-01"};
  uint64_t hash = worldHash();
  size_t recorded = sessionRecording().ticks.size();
  int difficulty = settings.difficulty;

  std::string error;
  std::string missing = std::string(QUELLBANE_GOLDEN_DIR) + "/../replays/none.qbreplay";
  EXPECT_FALSE(beginRecordingPlayback(missing, error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(playingBack());
  EXPECT_EQ(worldHash(), hash) << "a file that cannot be played changes nothing";

  std::string kept = std::string(QUELLBANE_GOLDEN_DIR) + "/../replays/story_level_1.qbreplay";
  ASSERT_TRUE(beginRecordingPlayback(kept, error)) << error;
  EXPECT_TRUE(session.playback);
  EXPECT_EQ(records.survivalCount, 0) << "a playback starts with no records, as at launch";
  int status = -1;
  std::string said = playToTheEnd(status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find("final hash matched"), std::string::npos) << said;
  endRecordingPlayback();

  EXPECT_FALSE(playingBack());
  EXPECT_FALSE(session.playback);
  EXPECT_EQ(worldHash(), hash);
  EXPECT_EQ(settings.difficulty, difficulty);
  EXPECT_EQ(records.survivalCount, 1);
  EXPECT_EQ(sessionRecording().ticks.size(), recorded);

  // The session's recording goes on and still plays back whole.
  playOn(500, 400, before);
  Replay made = sessionRecording();
  ASSERT_EQ(made.ticks.size(), recorded + 400);
  replayRequest = ReplayRequest();
  replayRequest.mode = REPLAY_TIMEDEMO_HEADLESS;
  setReplayToPlay(made);
  resetWorld();
  settings.colourDepth = 16;
  startUpHeadless();
  said = playToTheEnd(status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find("final hash matched"), std::string::npos) << said;
  replayRequest = ReplayRequest();
  records = Records();
}

}  // namespace
