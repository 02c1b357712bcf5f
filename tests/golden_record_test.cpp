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

// How the autopilot picks weapons every four seconds.
enum WeaponPicking { PICK_BY_NUMBER = 1, PICK_BY_WHEEL = 2, PICK_BY_RIGHT_BUTTON = 3 };

struct Recipe {
  GoldenHeader header;
  int maxTicks;
  int stopAtWave;  // survival: stop once this wave has begun (0: play maxTicks)
  int picking;
  bool wasd;         // thrust on W A S D instead of the arrows
  bool ram = false;  // flies into the cells instead of keeping its distance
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
  r.picking = picking;
  r.wasd = wasd;
  return r;
}

const std::vector<Recipe>& recipes() {
  // Rams the cells at the hardest setting; it gets to level 2 all the same.
  Recipe rammer = recipe("story_impossible_model1_rammer", false, 96, 4, 0, 1, 1, {}, 12000, 0,
                         PICK_BY_NUMBER, false);
  rammer.ram = true;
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

// The soak test's autopilot: aims at the nearest live cell, closes in when
// far, backs off when close, strafes now and then, fires all the time and
// picks the next loaded weapon every four seconds, the recipe's way. Under
// absolute control it steers along the screen's axes towards or away.
void autopilot(const Recipe& r, TickHarness& input, int tick) {
  int up = r.wasd ? KEY_W : KEY_UP, down = r.wasd ? KEY_S : KEY_DOWN;
  int left = r.wasd ? KEY_A : KEY_LEFT, right = r.wasd ? KEY_D : KEY_RIGHT;
  for (int k : kGoldenKeys) input.release(k);
  input.releaseButtons(1 | 2);
  float sx, sy;
  if (currentMenu != 0 || !playerShip || !playerShip->inPlay || !playerShipCentre(sx, sy)) return;
  float best;
  GameObject* target = nearestLiveCell(sx, sy, best);
  if (!target) return;
  input.pointAtWorld(target->x, target->y);
  float distance = std::sqrt(best);
  bool far = distance > 260 + target->radius, near = distance < 120 + target->radius;
  if (r.header.absoluteControl == 1) {
    float dx = target->x - sx, dy = target->y - sy;
    int sign = far ? 1 : near ? -1 : 0;
    if (sign * dx > 40) input.hold(right);
    if (sign * dx < -40) input.hold(left);
    if (sign * dy > 40) input.hold(down);
    if (sign * dy < -40) input.hold(up);
    if (tick % 200 < 30) input.hold(tick % 400 < 200 ? left : right);
  } else {
    if (far || r.ram) input.hold(up);
    if (near && !r.ram) input.hold(down);
    if (tick % 200 < 30) input.hold(tick % 400 < 200 ? left : right);
  }
  input.pressButtons(1);
  if (r.picking == PICK_BY_WHEEL && tick % 240 == 0) input.turnWheel(tick % 960 == 0 ? -1 : 1);
  if (r.picking == PICK_BY_RIGHT_BUTTON && tick % 240 < 3) input.pressButtons(2);
  if (r.picking == PICK_BY_NUMBER && tick % 240 == 0) {
    for (int step = 1; step <= WEAPON_SLOTS; step++) {
      const WeaponSlot& slot = weaponSlots[(currentWeapon + step) % WEAPON_SLOTS];
      if (slot.available && slot.ammo != 0) {
        input.hold(KEY_1 + slot.index);
        break;
      }
    }
  }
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
    autopilot(r, world.harness, tick);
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
