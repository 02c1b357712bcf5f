// The golden games: each played by an autopilot through the real logic tick,
// with no frames drawn, and written with the input the tick saw, the menu
// choices and the world hash every 1000 ticks; and their checkpoints made
// anew from their own replays.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/menu_items.h"
#include "base/session.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "flow/world.h"
#include "front/menu.h"
#include "recorders.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/autopilot.h"
#include "support/golden_game.h"
#include "support/scratch_folder.h"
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

GoldenGame record(const Recipe& r, bool& failed) {
  GoldenGame game;
  game.header = r.header;
  GoldenWorld arena(r.header);
  std::vector<GoldenEvent>& events = game.events;
  auto choose = [&](int tick, int action) {
    if (!chooseAction(action)) {
      std::fprintf(stderr, "%s: no button for action %d at tick %d\n", r.header.name.c_str(),
                   action, tick);
      failed = true;
    }
    events.push_back({tick, EVENT_CHOOSE, action});
  };
  auto startGame = [&](int tick) {
    choose(tick, r.header.survival ? ACTION_SURVIVAL_MODE : ACTION_NEW_GAME);
    if (session.currentMenu != MENU_SHIP_SELECTION) {
      std::fprintf(stderr, "%s: no ship selection at tick %d\n", r.header.name.c_str(), tick);
      failed = true;
    }
    selectShip(r.header.model);
    events.push_back({tick, EVENT_SELECT_SHIP, r.header.model});
    choose(tick, ACTION_START_GAME);
  };
  // What a player does about a box that came up in the tick before.
  auto answerBoxes = [&](int tick) {
    if (session.currentMenu == MENU_STORY_OVER) {
      choose(tick, ACTION_RESTART_LEVEL);
    } else if (session.currentMenu == MENU_SHIP_UNLOCKED) {
      choose(tick, ACTION_RESUME_GAME);
    } else if (session.currentMenu == MENU_SURVIVAL_OVER) {
      choose(tick, ACTION_MAIN_MENU);
      startGame(tick);
    }
  };
  arena.harness.beforeEachTick([&](int tick) {
    uint32_t clock = clockAt(r.header, tick);
    setClockOverride(clock);
    if (tick == 0)
      startGame(0);
    else
      answerBoxes(tick);
    flyAutopilot(r.pilot, arena.harness, tick);
    game.inputs.push_back(captureInput(clock));
  });
  for (int tick = 0; tick < r.maxTicks; tick++) {
    arena.harness.run(1);
    bool last =
        world.screenMode == SCREEN_VICTORY || (r.stopAtWave > 0 && world.wave >= r.stopAtWave) || tick == r.maxTicks - 1;
    if (tick % kCheckpointEvery == 0 || last) game.checkpoints.push_back({tick, worldHash()});
    if (last) break;
  }
  game.header.ticks = (int)game.inputs.size();
  std::printf("[ recorded ] %s: %d ticks, level %d wave %d, screen %d\n", r.header.name.c_str(),
              game.header.ticks, world.level, world.wave, world.screenMode);
  return game;
}

std::vector<std::string> goldenFiles(const std::string& directory) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (entry.path().extension() == ".golden") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int recordGoldenGames(const std::string& directory) {
  bool failed = false;
  for (const Recipe& r : recipes()) {
    GoldenGame game = record(r, failed);
    std::string path = directory + "/" + r.header.name + ".golden";
    std::ofstream out(path, std::ios::binary);
    out << formatGolden(game);
    if (!out.good()) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return failed ? 1 : 0;
}

int rehashGoldenGames(const std::string& directory) {
  std::vector<std::string> files = goldenFiles(directory);
  if (files.empty()) {
    std::fprintf(stderr, "no golden games in %s\n", directory.c_str());
    return 1;
  }
  for (const std::string& path : files) {
    GoldenGame game;
    std::string error;
    if (!parseGolden(fileText(path), game, error)) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    std::vector<GoldenCheckpoint> hashes;
    error = replayGolden(game, 0, &hashes);
    if (!error.empty()) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    game.checkpoints = hashes;
    writeFileText(path, formatGolden(game));
    std::printf("[ rehashed ] %s: %zu checkpoints\n", path.c_str(), hashes.size());
  }
  return 0;
}
