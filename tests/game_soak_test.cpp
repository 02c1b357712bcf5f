// Whole games played tick by tick through the real loop by a small autopilot:
// a story game and a survival game started from the menus, with the world's
// invariants checked after every tick, the progress they reach, and the same
// seed giving the same game twice.
#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "app/tick.h"
#include "base/assets.h"
#include "base/clock.h"
#include "base/menu_items.h"
#include "base/session.h"
#include "base/settings.h"
#include "flow/attract.h"
#include "flow/survival.h"
#include "flow/world.h"
#include "front/menu.h"
#include "front/screens.h"
#include "sim/camera.h"
#include "sim/membrane.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/autopilot.h"
#include "support/frame_pictures.h"
#include "support/golden_game.h"
#include "support/story_world.h"
#include "support/tick_harness.h"
#include "view/frame.h"

namespace {

// --- Invariants -------------------------------------------------------------

bool finite(float v) { return std::isfinite(v); }

// Sparks, puffs, rings, bubbles and fragments fly through walls and only end
// with their life: a bubble thrown by a blast at speed 128 coasts 12800 pixels
// (its sideways speed decays by 1 % a tick). They need only be finite. The
// ship, the cells and the shots are held by the walls or die at the edge.
bool freeFlying(int kind) {
  return kind == KIND_PARTICLE || kind == KIND_FRAGMENT || kind == KIND_FLAME_PUFF ||
         kind == KIND_SMOKE_PUFF || kind == KIND_RING || kind == KIND_BUBBLE;
}

bool inArena(const GameObject* o, float margin) {
  return o->x > -margin && o->x < WORLD_WIDTH + margin && o->y > -margin &&
         o->y < WORLD_HEIGHT + margin;
}

// The game keeps a cell whose centre lies on the world bitmap, row and
// column 0 included (updateCell).
bool cellInArena(const GameObject* o) {
  return o->x >= 0 && o->x < world.terrainMask->w && o->y >= 0 && o->y < world.terrainMask->h;
}

// Cells outside the arena after the previous tick. A survival pattern may
// place a cell beyond the edge (a ray reaches 800 pixels from a centre up to
// 400 off the middle), and a cell may step over it; either is removed at its
// next update. Still outside a tick later, it has escaped that rule. Known by
// address, so the set is emptied whenever the world's cells are replaced
// wholesale (a new wave, level or game), when a freed cell's address may be
// handed to a new cell spawned outside; within one world a live cell is only
// freed a tick after it was marked dead, and a dead cell is never recorded.
std::set<const GameObject*> cellsOutside;

// Walks a list, tortoise and hare, so a cycle is reported instead of hanging.
bool wellFormed(GameObject* list, int& length) {
  length = 0;
  GameObject* slow = list;
  for (GameObject* fast = list; fast; fast = fast->next) {
    if (++length % 2 == 0) slow = slow->next;
    if (fast->next && fast->next == slow) return false;
  }
  return true;
}

bool onList(GameObject* list, const GameObject* wanted) {
  for (GameObject* o = list; o; o = o->next)
    if (o == wanted) return true;
  return false;
}

// The first broken rule of a consistent world between two ticks, or "".
std::string brokenInvariant() {
  std::ostringstream why;
  std::set<const GameObject*> nowOutside;
  GameObject* lists[3] = {world.backList, world.mainList, world.overlayList};
  for (int l = 0; l < 3; l++) {
    int length;
    if (!wellFormed(lists[l], length)) return "list " + std::to_string(l) + " has a cycle";
    for (GameObject* o = lists[l]; o; o = o->next) {
      if (!finite(o->x) || !finite(o->y) || !finite(o->velX) || !finite(o->velY) ||
          !finite(o->originX) || !finite(o->originY) || !finite(o->angle)) {
        why << "kind " << (int)o->kind << " on list " << l << " at (" << o->x << ", " << o->y
            << ") moving (" << o->velX << ", " << o->velY << ")";
        return why.str();
      }
      bool outside = o->kind == KIND_CELL ? !cellInArena(o) : !inArena(o, 200);
      if (l == 1 && !o->dead && outside && !freeFlying(o->kind)) {
        if (o->kind == KIND_CELL && nowOutside.insert(o).second && !cellsOutside.count(o))
          continue;
        why << "kind " << (int)o->kind << " outside the arena at (" << o->x << ", " << o->y
            << ")";
        return why.str();
      }
      if (o->kind == KIND_CELL && l != 1) return "a cell off mainList";
      if (o->kind == KIND_CELL && !o->dead) {
        if (!o->membrane || o->radius <= 0) return "a live cell without a membrane";
        for (int i = 0; i < o->radius; i++)
          if (!finite(o->membrane[i].distance) || !finite(o->membrane[i].radialVelocity)) {
            why << "cell of type " << o->cellType << " with membrane point " << i << " at "
                << o->membrane[i].distance;
            return why.str();
          }
      }
    }
  }
  cellsOutside = nowOutside;
  // Cells lead mainList; the dead ones among them are already counted out.
  // When the final cell dies it sets the count to 0 even with cells it threw
  // still alive, and the story ends regardless, so there the count is moot.
  int live = 0;
  GameObject* o = world.mainList;
  for (; o && o->kind == KIND_CELL; o = o->next) live += !o->dead;
  for (; o; o = o->next)
    if (o->kind == KIND_CELL) return "a cell behind the leading run of cells";
  bool finalCellGone = world.level == FINAL_LEVEL && !world.finalCell && !world.survivalMode;
  if (!finalCellGone && live != world.cellCount) {
    why << "cellCount " << world.cellCount << " but " << live << " live cells";
    return why.str();
  }
  if (!world.playerShip || !onList(world.mainList, world.playerShip)) return "the ship is not on mainList";
  if (!finite(world.shipHealth) || world.shipHealth > 100) return "ship health " + std::to_string(world.shipHealth);
  for (const WeaponSlot& slot : world.weaponSlots)
    if (slot.maxAmmo >= 0 && (slot.ammo < 0 || slot.ammo > slot.maxAmmo))
      return "slot " + std::to_string(slot.index) + " holds " + std::to_string(slot.ammo);
  if (world.finalCell && (!onList(world.mainList, world.finalCell) || world.finalCell->kind != KIND_CELL))
    return "finalCell is not a cell on mainList";
  if (world.activeBeam && !onList(world.mainList, world.activeBeam)) return "activeBeam is not on mainList";
  // The list's tail: an appended object must land last. Taken off again at
  // once, so the game is not changed by looking.
  GameObject* probe = newObject(KIND_SMOKE_PUFF);
  addObject(world, probe);
  bool last = probe->next == nullptr && onList(world.mainList, probe);
  removeObject(world, probe, &world.mainList);
  if (!last) return "mainList's tail is stale";
  return "";
}

// --- Playing ------------------------------------------------------------------

// What a run got to. A wave passes when the tick moves the game to another
// wave: cleared, or in survival also out of time.
struct Progress {
  int highestLevel = 0, highestWave = 0;
  int wavesPassed = 0, kills = 0, gameOvers = 0, gamesPlayed = 0;
  int shipsUnlocked = 0;
  int victoryTick = -1;  // the tick the victory picture came up, if it did
  std::set<int> cellTypesMet, weaponsSelected;
  // Kinds met on mainList with the owner mark 0 (the player's shots among the
  // effects), by kind code: a std::set would cost more than the game.
  std::bitset<32> ownKindsSeen;
};

// One game from the main menu of a fresh arena, played by the autopilot.
struct SoakGame {
  // The game state back to its start-up values before the arena is built.
  struct FreshState {
    FreshState() { resetWorld(); }
  } freshState;
  StoryWorld arena;
  FramePictures framePictures;
  TickHarness input;
  Progress progress;
  // A survival run lets each tick last 1/60 s on the clock, so its waves can
  // run out of time; a run that must repeat itself keeps the clock still.
  bool survivalClockRuns = true;
  int gamesSeen = 0;  // games started and lost as the previous tick ended

  SoakGame() {
    cellsOutside.clear();
    settings.absoluteControl = 0;
    settings.useMouseWheel = 1;
    settings.difficulty = 2;
    // The attract world of start-up, which a survival game plays in.
    world.levelMap = loadDataBitmap("stomach.bmp");
    buildAttractWorld();
    world.screenMode = SCREEN_NO_GAME;
    world.paused = true;
    openMainMenu();
  }

  void startFromMainMenu(int modeAction, int model) {
    ASSERT_TRUE(chooseAction(modeAction));
    ASSERT_EQ(session.currentMenu, MENU_SHIP_SELECTION);
    selectShip(model);
    ASSERT_TRUE(chooseAction(ACTION_START_GAME));
    ASSERT_EQ(world.screenMode, SCREEN_PLAYING);
    progress.gamesPlayed++;
  }

  // What a player does about a box that interrupts the game.
  void answerBoxes(int modeAction, int model) {
    if (session.currentMenu == MENU_STORY_OVER) {  // story game over: try the level again
      progress.gameOvers++;
      ASSERT_TRUE(chooseAction(ACTION_RESTART_LEVEL));
    } else if (session.currentMenu == MENU_SHIP_UNLOCKED) {  // a new ship: keep on fighting
      progress.shipsUnlocked++;
      ASSERT_TRUE(chooseAction(ACTION_RESUME_GAME));
    } else if (session.currentMenu == MENU_SURVIVAL_OVER) {  // survival over: a new game
      progress.gameOvers++;
      ASSERT_TRUE(chooseAction(ACTION_MAIN_MENU));
      startFromMainMenu(modeAction, model);
    }
  }

  void record(int levelBefore, int waveBefore) {
    if (world.level > progress.highestLevel) progress.highestLevel = world.level, progress.highestWave = 0;
    if (world.level == progress.highestLevel && world.wave > progress.highestWave) progress.highestWave = world.wave;
    bool sameWave = world.level == levelBefore && world.wave == waveBefore;
    if (!sameWave && (waveBefore > 0 || levelBefore > 0)) progress.wavesPassed++;
    for (GameObject* o = world.mainList; o; o = o->next) {
      if (o->kind == KIND_CELL) {
        progress.cellTypesMet.insert(o->cellType);
        // A cell killed in this tick's pass is still listed, marked dead.
        if (o->dead && sameWave) progress.kills++;
      } else if (o->kind != KIND_SHIP && o->cellType == 0) {
        progress.ownKindsSeen.set(o->kind);
      }
    }
    progress.weaponsSelected.insert(world.currentWeapon);
  }

  // Plays `ticks` ticks from the main menu; returns the tick of the first
  // broken invariant with its reason, or "".
  std::string play(int modeAction, int model, int ticks) {
    startFromMainMenu(modeAction, model);
    input.beforeEachTick([&](int tick) {
      if (world.survivalMode && !world.paused)
        world.lastClockMs = clockMs() - (survivalClockRuns ? 17 : 0);
      flyAutopilot(PilotStyle(), input, tick);
    });
    for (int t = 0; t < ticks; t++) {
      int levelBefore = world.level, waveBefore = world.wave;
      input.run(1);
      // A box answered after the last tick may have begun a game anew.
      int gamesNow = progress.gamesPlayed + progress.gameOvers;
      if (world.level != levelBefore || world.wave != waveBefore || gamesNow != gamesSeen) cellsOutside.clear();
      gamesSeen = gamesNow;
      if (session.currentMenu == MENU_NONE && t % 97 == 0) drawTestFrame();
      std::string problem = brokenInvariant();
      if (!problem.empty()) {
        return "tick " + std::to_string(t) + " (level " + std::to_string(world.level) + ", wave " +
               std::to_string(world.wave) + "): " + problem;
      }
      record(levelBefore, waveBefore);
      answerBoxes(modeAction, model);
      if (::testing::Test::HasFatalFailure()) return "a box could not be answered";
      if (world.screenMode == SCREEN_VICTORY) {  // the story is won
        progress.victoryTick = t;
        break;
      }
    }
    return "";
  }

  void report() {
    std::ostringstream out;
    out << "reached level " << progress.highestLevel << " wave " << progress.highestWave << ", "
        << progress.wavesPassed << " waves passed, " << progress.kills << " kills, "
        << progress.gameOvers << " games lost, " << progress.shipsUnlocked << " ships unlocked, "
        << progress.cellTypesMet.size() << " cell types, victory at tick " << progress.victoryTick
        << ", own kinds";
    for (int kind = 0; kind < 32; kind++)
      if (progress.ownKindsSeen.test(kind)) out << " " << kind;
    ::testing::Test::RecordProperty("progress", out.str());
    std::printf("[ progress ] %s\n", out.str().c_str());
  }
};

constexpr int kLongRun = 36000;  // ten minutes of play

// Easy, with the Doubleheader: the autopilot wins this game. If a change to
// the game makes it lose, the replay has changed; look at how before picking
// another seed.
TEST(Soak, StoryGameKeepsItsWorldConsistentFromTheFirstWaveToTheVictory) {
  SoakGame game;
  seedRandom(27);
  settings.difficulty = 1;
  world.shipUnlocked[4] = 1;
  std::string problem = game.play(ACTION_NEW_GAME, 5, kLongRun);
  game.report();
  ASSERT_EQ(problem, "");
  const Progress& p = game.progress;
  EXPECT_EQ(p.highestLevel, 4);
  EXPECT_GE(p.victoryTick, 0) << "the final cell was not beaten";
  EXPECT_GE(p.wavesPassed, 12) << "three levels of four waves";
  EXPECT_GE(p.kills, 80);
  EXPECT_GE(p.cellTypesMet.size(), 8u);
  for (int kind : {KIND_BLASTER_BOLT, KIND_BULLET, KIND_MISSILE, KIND_LASER_BEAM,
                   KIND_BOMB_PELLET})
    EXPECT_TRUE(p.ownKindsSeen.test(kind)) << "no shot of kind " << kind;
}

// Hard, with the minigun and missile-swarm model, for ten minutes: games are
// lost on the way, so the survival-over box leads back through the menus to
// a new game.
TEST(Soak, SurvivalGameKeepsItsWorldConsistentAndMovesThroughWaves) {
  SoakGame game;
  seedRandom(17);
  settings.difficulty = 3;
  world.shipUnlocked[3] = 1;
  std::string problem = game.play(ACTION_SURVIVAL_MODE, 4, kLongRun);
  game.report();
  ASSERT_EQ(problem, "");
  const Progress& p = game.progress;
  EXPECT_GE(p.highestWave, 8);
  EXPECT_GE(p.shipsUnlocked, 1) << "the new-ship box of wave 7 was shown and answered";
  EXPECT_GE(p.gamesPlayed, 2);
  EXPECT_GE(p.kills, 50);
  EXPECT_GE(p.cellTypesMet.size(), 6u);
  for (int kind : {KIND_BLASTER_BOLT, KIND_BULLET, KIND_SWARM_MISSILE, KIND_LASER_BEAM,
                   KIND_BOMB_PELLET, KIND_ICE_CRACK})
    EXPECT_TRUE(p.ownKindsSeen.test(kind)) << "no shot of kind " << kind;
  EXPECT_EQ(p.weaponsSelected.size(), (size_t)WEAPON_SLOTS);
}

// Whatever a seed makes of wave 1, a survival game started from the menus
// lasts until its ship has arrived and is handed to the player. Now and then
// (seed 200 here) wave 1's few cells are all gone before the ship arrives, so
// wave 2 begins with the ship still on its way: it must not count as lost.
TEST(Soak, EverySurvivalOpeningHandsThePlayerTheShip) {
  int openingsWithoutShip = 0;
  for (unsigned seed = 190; seed <= 210; seed++) {
    SoakGame game;
    seedRandom(seed);
    game.startFromMainMenu(ACTION_SURVIVAL_MODE, 1);
    bool waveBeganWithoutShip = false;
    for (int t = 0; t < 300; t++) {
      game.input.run(1);
      waveBeganWithoutShip |= world.wave >= 2 && !world.playerShip->inPlay;
    }
    openingsWithoutShip += waveBeganWithoutShip;
    EXPECT_EQ(session.currentMenu, MENU_NONE) << "seed " << seed << ", wave " << world.wave;
    EXPECT_EQ(world.screenMode, SCREEN_PLAYING) << "seed " << seed;
    EXPECT_TRUE(world.playerShip->inPlay) << "seed " << seed;
  }
  EXPECT_GE(openingsWithoutShip, 1) << "no seed of this range begins wave 2 before the ship "
                                       "arrives any more; choose a range where one does";
}

// The hash of the game a seed leads to after `ticks` ticks of autopilot.
// The clock stands still, as the hash covers the survival clocks.
uint64_t playedGame(int modeAction, unsigned seed, int ticks) {
  setClockOverride(1000000);
  uint64_t hash;
  {
    SoakGame game;
    game.survivalClockRuns = false;
    seedRandom(seed);
    EXPECT_EQ(game.play(modeAction, 1, ticks), "");
    hash = worldHash();
  }
  clearClockOverride();
  return hash;
}

TEST(Soak, SameSeedAndInputPlayTheSameGameAndAnotherSeedAnotherOne) {
  for (int mode : {ACTION_NEW_GAME, ACTION_SURVIVAL_MODE}) {
    const int ticks = 3000;
    uint64_t first = playedGame(mode, 41, ticks);
    EXPECT_EQ(playedGame(mode, 41, ticks), first) << "mode action " << mode;
    EXPECT_NE(playedGame(mode, 42, ticks), first) << "mode action " << mode;
  }
}

}  // namespace

// Many seeds, story and survival in turn, for the sanitizer run of the CI
// (tests/sanitizer_soak.sh), which sets QUELLBANE_SOAK_SEEDS=FIRST-LAST and
// QUELLBANE_SOAK_TICKS; the ordinary run plays a few seeds briefly.
TEST(Soak, ManySeedsKeepTheirWorldsConsistent) {
  unsigned first = 1, last = 4;
  int ticks = 1500;
  if (const char* seeds = std::getenv("QUELLBANE_SOAK_SEEDS"))
    std::sscanf(seeds, "%u-%u", &first, &last);
  if (const char* text = std::getenv("QUELLBANE_SOAK_TICKS")) ticks = std::atoi(text);
  long played = 0;
  for (unsigned seed = first; seed <= last; seed++) {
    bool survival = seed % 2 == 0;
    SoakGame game;
    seedRandom(seed);
    settings.difficulty = 1 + seed % 4;
    int model = 1 + seed % SHIP_MODELS;
    world.shipUnlocked[model - 1] = 1;
    std::string problem = game.play(survival ? ACTION_SURVIVAL_MODE : ACTION_NEW_GAME, model, ticks);
    EXPECT_EQ(problem, "") << "seed " << seed << (survival ? " survival" : " story");
    played += ticks;
  }
  std::printf("[ soak ] seeds %u-%u, %ld ticks\n", first, last, played);
}
