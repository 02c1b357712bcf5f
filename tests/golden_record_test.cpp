// Records the golden games into the directory named by QB_RECORD_GOLDEN
// (skipped when it is not set): each game is played by an autopilot through
// the real logic tick, with no frames drawn, and the input the tick saw, the
// menu choices and the world hash every 1000 ticks are written out. Run it
// again after a deliberate change of the game's behaviour, and only then.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/clock.h"
#include "base/menu_items.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "front/menu.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/weapons.h"
#include "support/autopilot.h"
#include "support/golden_game.h"
#include "flow/world.h"
#include "view/frame.h"

namespace {

struct Recipe {
  GoldenHeader header;
  int maxTicks;
  int stopAtWave;  // survival: stop once this wave has begun (0: play maxTicks)
  PilotStyle pilot;
};

// name, mode, seed, difficulty, absoluteControl, useMouseWheel, model, unlocked,
// maxTicks, stopAtWave, weapon picking, W A S D. A story game stops at its victory.
Recipe recipe(const char* name, bool survival, unsigned seed, int difficulty, int absolute,
              int wheel, int model, std::vector<int> unlocked, int maxTicks, int stopAtWave,
              int picking, bool wasd) {
  Recipe r;
  r.header.name = name;
  r.header.survival = survival;
  r.header.seed = seed;
  r.header.difficulty = difficulty;
  r.header.absoluteControl = absolute;
  r.header.useMouseWheel = wheel;
  r.header.model = model;
  r.header.unlocked = unlocked;
  r.maxTicks = maxTicks;
  r.stopAtWave = stopAtWave;
  r.pilot.picking = picking;
  r.pilot.wasd = wasd;
  r.pilot.absoluteControl = absolute == 1;
  return r;
}

const std::vector<Recipe>& recipes() {
  // Rams the cells at the hardest setting; it gets to level 2 all the same.
  Recipe rammer = recipe("story_impossible_model1_rammer", false, 96, 4, 0, 1, 1, {}, 12000, 0,
                         PICK_BY_NUMBER, false);
  rammer.pilot.ram = true;
  static const std::vector<Recipe> all = {
      recipe("story_easy_doubleheader", false, 27, 1, 0, 1, 5, {5}, 40000, 0, PICK_BY_NUMBER,
             false),
      recipe("survival_hard_to_wave_17", true, 15, 3, 0, 1, 4, {4}, 40000, 17, PICK_BY_NUMBER,
             false),
      recipe("story_normal_model1", false, 41, 2, 0, 1, 1, {}, 5000, 0, PICK_BY_NUMBER, false),
      recipe("story_hard_model2_wheel", false, 52, 3, 0, 1, 2, {2}, 5000, 0, PICK_BY_WHEEL, false),
      recipe("survival_easy_model3_absolute", true, 63, 1, 1, 0, 3, {3}, 6000, 0,
             PICK_BY_RIGHT_BUTTON, true),
      recipe("story_impossible_model4_absolute", false, 74, 4, 1, 1, 4, {4}, 4000, 0, PICK_BY_WHEEL,
             true),
      recipe("survival_normal_model5_wheel", true, 85, 2, 0, 1, 5, {5}, 4000, 0, PICK_BY_WHEEL,
             false),
      // Lost, answered by the survival-over box back to the main menu and a new game.
      rammer,
      recipe("survival_impossible_model1_lost", true, 97, 4, 0, 1, 1, {}, 6000, 0, PICK_BY_NUMBER,
             false),
  };
  return all;
}

// Each tick lasts 17 ms on the clock, a whole-millisecond 1/60 s.
uint32_t clockAt(const GoldenHeader& h, int tick) {
  return h.clockStart + 17u * (uint32_t)(tick + 1);
}

GoldenGame record(const Recipe& r) {
  GoldenGame game;
  game.header = r.header;
  GoldenWorld world(r.header);
  std::vector<GoldenEvent>& events = game.events;
  auto choose = [&](int tick, int action) {
    EXPECT_TRUE(chooseAction(action)) << r.header.name << " tick " << tick << " action " << action;
    events.push_back({tick, EVENT_CHOOSE, action});
  };
  auto startGame = [&](int tick) {
    choose(tick, r.header.survival ? ACTION_SURVIVAL_MODE : ACTION_NEW_GAME);
    EXPECT_EQ(currentMenu, 4);
    selectShip(r.header.model);
    events.push_back({tick, EVENT_SELECT_SHIP, r.header.model});
    choose(tick, ACTION_START_GAME);
  };
  // What a player does about a box that came up in the tick before.
  auto answerBoxes = [&](int tick) {
    if (currentMenu == 7) {
      choose(tick, ACTION_RESTART_LEVEL);
    } else if (currentMenu == 5) {
      choose(tick, ACTION_RESUME_GAME);
    } else if (currentMenu == 6) {
      choose(tick, ACTION_MAIN_MENU);
      startGame(tick);
    }
  };
  world.harness.beforeEachTick([&](int tick) {
    uint32_t clock = clockAt(r.header, tick);
    setClockOverride(clock);
    if (tick == 0)
      startGame(0);
    else
      answerBoxes(tick);
    flyAutopilot(r.pilot, world.harness, tick);
    game.inputs.push_back(captureInput(clock));
  });
  for (int tick = 0; tick < r.maxTicks; tick++) {
    world.harness.run(1);
    bool last =
        screenMode == 2 || (r.stopAtWave > 0 && wave >= r.stopAtWave) || tick == r.maxTicks - 1;
    if (tick % kCheckpointEvery == 0 || last) game.checkpoints.push_back({tick, worldHash()});
    if (last) break;
  }
  game.header.ticks = (int)game.inputs.size();
  std::printf("[ recorded ] %s: %d ticks, level %d wave %d, screen %d\n", r.header.name.c_str(),
              game.header.ticks, level, wave, screenMode);
  return game;
}

TEST(GoldenRecord, PlaysAndWritesEveryGoldenGame) {
  const char* directory = std::getenv("QB_RECORD_GOLDEN");
  if (!directory || !*directory) GTEST_SKIP() << "set QB_RECORD_GOLDEN=<directory> to record";
  for (const Recipe& r : recipes()) {
    GoldenGame game = record(r);
    std::string path = std::string(directory) + "/" + r.header.name + ".golden";
    std::ofstream out(path, std::ios::binary);
    ASSERT_TRUE(out) << "cannot write " << path;
    out << formatGolden(game);
    ASSERT_TRUE(out.good()) << "writing " << path;
  }
}

}  // namespace
