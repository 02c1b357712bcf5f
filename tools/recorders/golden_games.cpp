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
  GoldenGame game;  // name, mode, model and header; no ticks yet
  int maxTicks;
  int stopAtWave;  // survival: stop once this wave has begun (0: play maxTicks)
  PilotStyle pilot;
};

// name, mode, seed, difficulty, absoluteControl, useMouseWheel, model, unlocked
// besides model 1, maxTicks, stopAtWave, weapon picking. A story game stops at
// its victory.
Recipe recipe(const char* name, bool survival, unsigned seed, int difficulty, int absolute,
              int wheel, int model, std::vector<int> unlocked, int maxTicks, int stopAtWave,
              int picking) {
  Recipe r;
  r.game.name = name;
  r.game.survival = survival;
  r.game.model = model;
  ReplayHeader& h = r.game.record.header;
  h = goldenHeader();
  h.seed = seed;
  h.settings[settingIndex("Difficulty")] = difficulty;
  h.settings[settingIndex("AbsoluteControl")] = absolute;
  h.settings[settingIndex("UseMouseWheel")] = wheel;
  // No tick reads it; 0, as the kept games were first made, so that the
  // recorder makes each of them anew byte for byte while the game is the same.
  h.settings[settingIndex("FrameLimit")] = 0;
  for (int m : unlocked) h.unlocked |= (uint8_t)(1u << (m - 1));
  r.maxTicks = maxTicks;
  r.stopAtWave = stopAtWave;
  r.pilot.picking = picking;
  r.pilot.absoluteControl = absolute == 1;
  return r;
}

const std::vector<Recipe>& recipes() {
  // Rams the cells at the hardest setting; it gets to level 2 all the same.
  Recipe rammer = recipe("story_impossible_model1_rammer", false, 96, 4, 0, 1, 1, {}, 12000, 0,
                         PICK_BY_NUMBER);
  rammer.pilot.ram = true;
  static const std::vector<Recipe> all = {
      recipe("story_easy_doubleheader", false, 27, 1, 0, 1, 5, {5}, 40000, 0, PICK_BY_NUMBER),
      recipe("survival_hard_to_wave_17", true, 15, 3, 0, 1, 4, {4}, 40000, 17, PICK_BY_NUMBER),
      recipe("story_normal_model1", false, 41, 2, 0, 1, 1, {}, 5000, 0, PICK_BY_NUMBER),
      recipe("story_hard_model2_wheel", false, 52, 3, 0, 1, 2, {2}, 5000, 0, PICK_BY_WHEEL),
      recipe("survival_easy_model3_absolute", true, 63, 1, 1, 0, 3, {3}, 6000, 0,
             PICK_BY_RIGHT_BUTTON),
      recipe("story_impossible_model4_absolute", false, 74, 4, 1, 1, 4, {4}, 4000, 0,
             PICK_BY_WHEEL),
      recipe("survival_normal_model5_wheel", true, 85, 2, 0, 1, 5, {5}, 4000, 0, PICK_BY_WHEEL),
      // Lost, answered by the survival-over box back to the main menu and a new game.
      rammer,
      recipe("survival_impossible_model1_lost", true, 97, 4, 0, 1, 1, {}, 6000, 0, PICK_BY_NUMBER),
  };
  return all;
}

// Each tick lasts 17 ms on the clock, a whole-millisecond 1/60 s.
uint32_t clockAt(const ReplayHeader& h, int tick) {
  return h.clockStart + 17u * (uint32_t)(tick + 1);
}

GoldenGame record(const Recipe& r, bool& failed) {
  GoldenGame game = r.game;
  const char* name = game.name.c_str();
  GoldenWorld arena(game.record.header);
  std::vector<ReplayEvent>& clicks = game.record.events;
  auto click = [&](int tick, int action, int direction) {
    if (!chooseAction(action, direction)) {
      std::fprintf(stderr, "%s: no button for action %d at tick %d\n", name, action, tick);
      failed = true;
    }
    clicks.push_back({(uint32_t)tick, action, direction, -1});
  };
  auto startGame = [&](int tick) {
    click(tick, game.survival ? ACTION_SURVIVAL_MODE : ACTION_NEW_GAME, 0);
    if (session.currentMenu != MENU_SHIP_SELECTION) {
      std::fprintf(stderr, "%s: no ship selection at tick %d\n", name, tick);
      failed = true;
    }
    // The page's Next button, as a player steps to the model.
    for (int i = 0; i < SHIP_MODELS && world.playerShip->shipModel != game.model; i++)
      click(tick, ACTION_SHIP_MODEL, 1);
    click(tick, ACTION_START_GAME, 0);
  };
  // What a player does about a box that came up in the tick before.
  auto answerBoxes = [&](int tick) {
    if (session.currentMenu == MENU_STORY_OVER) {
      click(tick, ACTION_RESTART_LEVEL, 0);
    } else if (session.currentMenu == MENU_SHIP_UNLOCKED) {
      click(tick, ACTION_RESUME_GAME, 0);
    } else if (session.currentMenu == MENU_SURVIVAL_OVER) {
      click(tick, ACTION_MAIN_MENU, 0);
      startGame(tick);
    }
  };
  arena.harness.beforeEachTick([&](int tick) {
    uint32_t clock = clockAt(game.record.header, tick);
    setClockOverride(clock);
    // A click reads the clock of the tick it comes before, as in a replay.
    world.tickInput.clockMs = clock;
    if (tick == 0)
      startGame(0);
    else
      answerBoxes(tick);
    flyAutopilot(r.pilot, arena.harness, tick);
    world.tickInput.clockMs = clock;
    game.record.ticks.push_back(world.tickInput);
  });
  for (int tick = 0; tick < r.maxTicks; tick++) {
    arena.harness.run(1);
    bool last =
        world.screenMode == SCREEN_VICTORY || (r.stopAtWave > 0 && world.wave >= r.stopAtWave) || tick == r.maxTicks - 1;
    if (tick % kCheckpointEvery == 0 || last) game.checkpoints.push_back({tick, worldHash()});
    if (last) break;
  }
  std::printf("[ recorded ] %s: %d ticks, level %d wave %d, screen %d\n", name, game.ticks(),
              world.level, world.wave, world.screenMode);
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
    std::string path = directory + "/" + r.game.name + ".golden";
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
