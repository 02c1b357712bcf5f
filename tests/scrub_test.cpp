// Seeking in a playback: every tick reached through a key frame has the
// world hash it has when the recording is played straight through, whether
// the seek goes back, forward past the key frames made so far, or to the ends.
#include <gtest/gtest.h>

#include <allegro.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/scrub.h"
#include "app/tick.h"
#include "base/replay_file.h"
#include "base/settings.h"
#include "flow/world.h"
#include "sim/world.h"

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

// The world hash once t ticks have run, for each t of `ticks`.
std::map<size_t, uint64_t> straightHashes(const Replay& replay, int depth, const std::set<size_t>& ticks) {
  startPlayback(replay, depth);
  std::map<size_t, uint64_t> hashes;
  for (size_t t = 0;; t++) {
    if (ticks.count(t)) hashes[t] = worldHash();
    if (t >= replay.ticks.size()) break;
    tickCounter = 1;
    logicTick(nextTickInput());
  }
  return hashes;
}

struct SeekCase {
  const char* recording;
  int depth;
};

class Seeking : public testing::TestWithParam<SeekCase> {};

TEST_P(Seeking, EveryTickReachedBySeekingHasThePlayedHash) {
  Replay replay = keptRecording(GetParam().recording);
  ASSERT_FALSE(replay.ticks.empty());
  size_t length = replay.ticks.size();

  // Forward past every key frame made so far, then the ends, the ticks
  // around a key frame, and back and forth at random.
  std::vector<size_t> targets = {length / 2, 0, length, KEY_FRAME_INTERVAL - 1, KEY_FRAME_INTERVAL,
                                 KEY_FRAME_INTERVAL + 1, 3 * KEY_FRAME_INTERVAL, 3 * KEY_FRAME_INTERVAL - 1};
  std::mt19937 random(21);
  for (int i = 0; i < 12; i++) targets.push_back(random() % (length + 1));
  std::set<size_t> needed;
  for (size_t& target : targets) {
    target = std::min(target, length);
    needed.insert(target), needed.insert(target + 1);
  }
  std::map<size_t, uint64_t> hashes = straightHashes(replay, GetParam().depth, needed);
  startPlayback(replay, GetParam().depth);
  for (size_t target : targets) {
    ASSERT_TRUE(seekPlayback(target));
    ASSERT_EQ(playbackCursor().tick, target);
    EXPECT_EQ(worldHash(), hashes[target]) << "after a seek to tick " << target;
    // A step on and a step back from there.
    if (target < length) {
      playRecordedTick();
      EXPECT_EQ(worldHash(), hashes[target + 1]) << "a tick on from " << target;
      ASSERT_TRUE(seekPlayback(target));
      EXPECT_EQ(worldHash(), hashes[target]) << "a tick back to " << target;
    }
  }
  KeyFrameStats stats = keyFrameStats();
  EXPECT_EQ(stats.count, length / KEY_FRAME_INTERVAL + 1);
  replayRequest = ReplayRequest();
}

INSTANTIATE_TEST_SUITE_P(KeptRecordings, Seeking,
                         testing::Values(SeekCase{"story_level_1.qbreplay", 32},
                                         SeekCase{"survival_wave_11.qbreplay", 16}),
                         [](const testing::TestParamInfo<SeekCase>& info) {
                           return std::string(info.param.recording).substr(0, 5) + "_" +
                                  std::to_string(info.param.depth);
                         });

}  // namespace
