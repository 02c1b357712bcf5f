// Whole sessions through the program's own start-up (headless) and recording
// code, driven by a scripted pilot: a recording played back reaches the same
// world hash after every tick, with or without frames drawn in between, at
// the depth it was recorded at or another. The recorders (tools/recorders)
// write the kept recordings (tests/data/replays) with the same pilot; ctest
// plays each one with the program itself (timedemo_* tests), each in a fresh
// process as a player's recording is.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/tick.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/settings.h"
#include "flow/survival.h"
#include "flow/world.h"
#include "front/frame.h"
#include "front/menu.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/state.h"
#include "sim/ship.h"
#include "sim/weapons.h"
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
  colourDepth = depth;
  startUpHeadless();
  EXPECT_EQ(colourDepth, depth);
  EXPECT_EQ(get_color_depth(), depth);
  int different = -1;
  for (size_t tick = 0; tick < replay.ticks.size() && different < 0; tick++) {
    tickCounter = 1;
    logicTick(nextTickInput());
    for (int f = 0; f < frames; f++)
      drawFrame({tickInput.pointerX, tickInput.pointerY, tickInput.buttons});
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

}  // namespace
