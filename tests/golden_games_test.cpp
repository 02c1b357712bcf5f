// Replays every recorded golden game (tests/data/golden) through the real
// logic tick, feeding the recorded input and menu choices, and checks the
// world hash at each checkpoint: any change to what the simulation does with
// the same input shows up here, with the game and the tick where it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/input.h"
#include "base/menu_items.h"
#include "base/settings.h"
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
    if (run.ticks) game.record.ticks.resize(run.ticks);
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
    std::string text = fileText(path);
    ASSERT_TRUE(parseGolden(text, game, error)) << path << ": " << error;
    // Each file is what the writer makes of what it reads: nothing in it is
    // skipped or read otherwise than it was meant.
    EXPECT_EQ(formatGolden(game), text) << path;
    ASSERT_FALSE(game.checkpoints.empty()) << path;
    EXPECT_EQ(game.checkpoints.back().tick, game.ticks() - 1) << path;
    EXPECT_EQ(replayGolden(game), "") << path;
    std::printf("[ golden ] %s: %d ticks, %zu clicks, %zu checkpoints\n", game.name.c_str(),
                game.ticks(), game.record.events.size(), game.checkpoints.size());
  }
}

// The format gives back what it was given, runs and clock steps included.
TEST(GoldenGames, FormatReadsBackWhatItWrote) {
  GoldenGame game;
  game.name = "sample";
  game.survival = true;
  game.model = 3;
  ReplayHeader& h = game.record.header;
  h = goldenHeader();
  h.seed = 9;
  h.settings[settingIndex("Difficulty")] = 4;
  h.settings[settingIndex("SfxVolume")] = -7;
  h.unlocked = 0x13;                // models 1, 2 and 5
  h.clockStart = 4000000000u;  // the clock wraps during the game
  // Each field ends where the next letter begins ("k0b1", "k0c17").
  const InputRecord ticks[] = {
      {0, 0, 0, 0, 0, 4000000017u},
      {INPUT_UP | INPUT_DOWN, 5, 0, 0, 0, 4000000034u},
      {0, 9, 0, 0, 0, 4000000051u},
      {INPUT_UP | INPUT_LEFT, -3, 7, BUTTON_FIRE, 1, 4000000051u},
      {0, -3, 7, 0, 1, 4000000068u},
      {INPUT_ENTER | INPUT_FOCUS_LOST, 639, 479, 3, -2, 4000000068u},
      {0, 0, 0, 0, 0, 4294967295u},
      {0, 0, 0, 0, 0, 20u}};
  game.record.ticks.assign(std::begin(ticks), std::end(ticks));
  game.record.events = {{0, ACTION_SURVIVAL_MODE, 0, -1},
                        {0, ACTION_SHIP_MODEL, 1, -1},
                        {0, ACTION_SHIP_MODEL, -1, -1},
                        {4, ACTION_RESUME_GAME, 0, -1}};
  game.checkpoints = {{0, 0xfedcba9876543210ull}, {6, 1}};
  std::string text = formatGolden(game);
  GoldenGame back;
  std::string error;
  ASSERT_TRUE(parseGolden(text, back, error)) << error << "\n" << text;
  EXPECT_EQ(formatGolden(back), text);
  ASSERT_EQ(back.ticks(), game.ticks());
  for (int i = 0; i < game.ticks(); i++) {
    const InputRecord &a = back.record.ticks[i], &b = game.record.ticks[i];
    EXPECT_TRUE(a.keys == b.keys && a.pointerX == b.pointerX && a.pointerY == b.pointerY &&
                a.buttons == b.buttons && a.wheel == b.wheel && a.clockMs == b.clockMs)
        << "tick " << i << "\n" << text;
  }
  ASSERT_EQ(back.record.events.size(), game.record.events.size());
  for (size_t i = 0; i < game.record.events.size(); i++) {
    EXPECT_EQ(back.record.events[i].tick, game.record.events[i].tick);
    EXPECT_EQ(back.record.events[i].action, game.record.events[i].action);
    EXPECT_EQ(back.record.events[i].direction, game.record.events[i].direction);
  }
  for (int i = 0; i < SETTING_COUNT; i++) EXPECT_EQ(back.record.header.settings[i], h.settings[i]);
  EXPECT_EQ(back.record.header.unlocked, 0x13);
  EXPECT_EQ(back.record.header.seed, 9u);
  EXPECT_EQ(back.model, 3);
  EXPECT_EQ(back.checkpoints[0].hash, 0xfedcba9876543210ull);

  const std::string head = "quellbane-golden 2\nticks 1\ninput\n=\nend\n";
  for (std::string broken :
       {std::string(""), std::string("quellbane-golden 1\nticks 1\ninput\n=\nend\n"),
        std::string("quellbane-golden 2\nticks 2\ninput\n=\nend\n"),
        std::string("quellbane-golden 2\nticks 1\ninput\nq5\nend\n"),
        std::string("quellbane-golden 2\nticks 1\ninput\n=*3\nend\n"),
        std::string("quellbane-golden 2\nticks 1\ninput\nx70000\nend\n"),
        std::string("quellbane-golden 2\nNoSuchSetting 3\nticks 1\ninput\n=\nend\n"),
        head + "clicks\n0 18 2\nend\n",   // no such direction
        head + "clicks\n0 0 0\nend\n",    // no action
        head + "clicks\n1 1 0\nend\n",    // after the last tick
        head + "clicks\n0 1\nend\n"})     // no direction
    EXPECT_FALSE(parseGolden(broken, back, error)) << broken;
  EXPECT_TRUE(parseGolden(head + "clicks\n0 18 -1\nend\n", back, error)) << error;
}

}  // namespace
