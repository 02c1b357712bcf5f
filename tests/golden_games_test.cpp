// Replays every recorded golden game (tests/data/golden) through the real
// logic tick, feeding the recorded input and menu choices, and checks the
// world hash at each checkpoint: any change to what the simulation does with
// the same input shows up here, with the game and the tick where it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/golden_game.h"
#include "support/scratch_folder.h"

namespace {

std::vector<std::string> goldenFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(QUELLBANE_GOLDEN_DIR))
    if (entry.path().extension() == ".golden") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Drawing reads the world and changes nothing in it: the same game with 0, 1
// or 5 frames drawn after every tick reaches the same hash at every checkpoint.
// The whole story game, with two waves, a weapon award and its flashing name,
// at one frame a tick; the openings of both at five.
TEST(GoldenGames, FramesDrawnBetweenTicksChangeNothing) {
  struct Run {
    const char* name;
    int ticks;  // 0: the whole recording
    int frames;
  } runs[] = {
      {"story_normal_model1.golden", 0, 1},
      {"story_normal_model1.golden", 700, 5},
      {"survival_normal_model5_wheel.golden", 700, 1},
      {"survival_normal_model5_wheel.golden", 700, 5},
  };
  for (const Run& run : runs) {
    GoldenGame game;
    std::string error;
    std::string path = std::string(QUELLBANE_GOLDEN_DIR "/").append(run.name);
    ASSERT_TRUE(parseGolden(fileText(path), game, error)) << run.name << ": " << error;
    if (run.ticks) {
      game.header.ticks = run.ticks;
      game.inputs.resize(game.header.ticks);
    }
    std::vector<GoldenCheckpoint> none, drawn;
    ASSERT_EQ(replayGolden(game, 0, &none), "");
    ASSERT_EQ(replayGolden(game, run.frames, &drawn), "");
    ASSERT_EQ(none.size(), drawn.size());
    for (size_t i = 0; i < none.size(); i++)
      EXPECT_EQ(drawn[i].hash, none[i].hash)
          << run.name << " tick " << none[i].tick << ", " << run.frames << " frames a tick";
  }
}

TEST(GoldenGames, EveryRecordedGamePlaysTheSameWorldAtEveryCheckpoint) {
  std::vector<std::string> files = goldenFiles();
  ASSERT_GE(files.size(), 9u) << "golden games missing from " << QUELLBANE_GOLDEN_DIR;
  for (const std::string& path : files) {
    GoldenGame game;
    std::string error;
    ASSERT_TRUE(parseGolden(fileText(path), game, error)) << path << ": " << error;
    ASSERT_FALSE(game.checkpoints.empty()) << path;
    EXPECT_EQ(game.checkpoints.back().tick, game.header.ticks - 1) << path;
    EXPECT_EQ(replayGolden(game), "") << path;
  }
}

// The format gives back what it was given, runs and clock steps included.
TEST(GoldenGames, FormatReadsBackWhatItWrote) {
  GoldenGame game;
  game.header.name = "sample";
  game.header.survival = true;
  game.header.seed = 9;
  game.header.unlocked = {2, 5};
  game.header.clockStart = 4000000000u;  // the clock wraps during the game
  // Each field ends where the next letter begins ("k0b1", "k0c17").
  const TickInput ticks[] = {{0, 0, 0, 0, 0, 4000000017u},  {0x3, 5, 0, 0, 0, 4000000034u},
                             {0, 9, 0, 0, 0, 4000000051u},  {0x5, -3, 7, 1, 1, 4000000051u},
                             {0, -3, 7, 1, 0, 4000000068u}, {0x4000, 639, 479, -2, 3, 4000000068u},
                             {0, 0, 0, 0, 0, 4294967295u},  {0, 0, 0, 0, 0, 20u}};
  game.inputs.assign(std::begin(ticks), std::end(ticks));
  game.header.ticks = (int)game.inputs.size();
  game.events = {{0, EVENT_CHOOSE, 17}, {0, EVENT_SELECT_SHIP, 3}, {4, EVENT_CHOOSE, 4}};
  game.checkpoints = {{0, 0xfedcba9876543210ull}, {6, 1}};
  std::string text = formatGolden(game);
  GoldenGame back;
  std::string error;
  ASSERT_TRUE(parseGolden(text, back, error)) << error << "\n" << text;
  EXPECT_EQ(formatGolden(back), text);
  EXPECT_TRUE(back.inputs == game.inputs) << text;
  EXPECT_EQ(back.header.unlocked, game.header.unlocked);
  EXPECT_EQ(back.checkpoints[0].hash, 0xfedcba9876543210ull);

  for (const char* broken :
       {"", "quellbane-golden 2\n", "quellbane-golden 1\nticks 2\ninput\n=\nend\n",
        "quellbane-golden 1\nticks 1\ninput\nq5\nend\n",
        "quellbane-golden 1\nticks 1\ninput\n=*3\nend\n"})
    EXPECT_FALSE(parseGolden(broken, back, error)) << broken;
}

}  // namespace
