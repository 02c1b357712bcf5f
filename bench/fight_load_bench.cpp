// Costs under the heaviest loads the game meets: a long fire-bomb fight kept
// at 100 cells with the ship in play and firing, a survival-like swarm of
// bomb-dropping cells round a firing ship, the cost of one hostile pellet as
// bombs pile up, the tick and frame of 100 cells among 5000 sparks, and the
// empty attract frame (its plain row-loop ceiling is in row_loop_bench.cpp).
// Each scene reports its load (live cells, peak list lengths) as counters.
// Times are thread CPU time. Headless; run from build/run.
#include <benchmark/benchmark.h>

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "base/assets.h"
#include "base/input.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "sim/bombs.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/particles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/update.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "support/generated_pictures.h"
#include "support/tick_harness.h"
#include "view/frame.h"

namespace {

double cpuMicros() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// Cells of the given type (-1: every type in turn) around the middle.
void ringOfCells(int count, int type) {
  for (int i = 0; i < count && world.cellCount < MAX_CELLS; i++) {
    double a = randomInt(360) * 0.01745328;
    int d = 70 + randomInt(330);
    createCell(nullptr, 1280 + (int)(d * std::cos(a)), 960 + (int)(d * std::sin(a)),
               type < 0 ? i % 12 : type);
  }
}

void sparks(int count, int toMainList) {
  spawnParticles(count, 1280, 960, 200, 255, 200, 64, 255, 255, 32, 32, 0, 0, 360, 0.1f, 0.6f,
                 0.99f, 1000000, toMainList, BLEND_ADDITIVE);
}

int listLength(GameObject* list) {
  int n = 0;
  for (GameObject* o = list; o; o = o->next) n++;
  return n;
}

// The load a scene carried, sampled after every tick: live cells (mean and
// least), the longest main and back lists, and the share of ticks the ship
// was in play.
struct SceneLoad {
  double cellSum = 0;
  int ticks = 0, leastCells = 1 << 30, peakMain = 0, peakBack = 0, inPlay = 0;
  void sample() {
    ticks++;
    cellSum += world.cellCount;
    leastCells = std::min(leastCells, world.cellCount);
    peakMain = std::max(peakMain, listLength(world.mainList));
    peakBack = std::max(peakBack, listLength(world.backList));
    inPlay += world.playerShip && world.playerShip->inPlay ? 1 : 0;
  }
  void report(benchmark::State& state) {
    state.counters["cells_mean"] = ticks ? cellSum / ticks : 0;
    state.counters["cells_min"] = ticks ? leastCells : 0;
    state.counters["peak_main"] = peakMain;
    state.counters["peak_back"] = peakBack;
    state.counters["ship_in_play"] = ticks ? (double)inPlay / ticks : 0;
  }
};

struct TickTimes {
  std::vector<double> us;
  SceneLoad load;
  void report(benchmark::State& state) {
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double t : us) sum += t;
    state.counters["mean_ms"] = sum / us.size() / 1000;
    state.counters["p99_ms"] = us[(size_t)(us.size() * 0.99)] / 1000;
    state.counters["max_ms"] = us.back() / 1000;
    load.report(state);
  }
};

// The ship stays in play and fires its weapon every tick, aimed round a
// slow circle; its health and ammunition are kept full, as a player who
// picks up every battery would keep them.
void keepShipFiring(int tick) {
  GameObject* ship = world.playerShip;
  ship->inPlay = 1;
  world.shipHealth = 100;
  for (WeaponSlot& slot : world.weaponSlots)
    if (slot.ammo != -1) slot.ammo = slot.maxAmmo;
  world.tickInput.buttons = BUTTON_FIRE;
  world.tickInput.pointerX = 320 + (int)(200 * std::cos(tick * 0.02));
  world.tickInput.pointerY = 240 + (int)(200 * std::sin(tick * 0.02));
}

double timedTick() {
  double begin = cpuMicros();
  updateObjects();
  world.gameTicks++;
  return cpuMicros() - begin;
}

// 1800 ticks: a Crimson Wing in play among 100 cells fires its blaster
// every tick it may and lets go a fire bomb and a swarm of five missiles
// every 90 ticks; cells that die are replaced before the next tick (untimed),
// so at least 90 are alive on every tick.
void BM_LongFireFight(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  GeneratedPictures pictures;
  SavedShipState saved;
  world.screenMode = SCREEN_PLAYING;
  for (auto _ : state) {
    buildStomachClearing();
    GameObject* ship = makePlayerShip(1264, 944, true);
    selectShip(2);
    ship->angle = 0;
    ringOfCells(MAX_CELLS, -1);
    TickTimes times;
    for (int t = 0; t < 1800; t++) {
      ringOfCells(MAX_CELLS - world.cellCount, -1);
      keepShipFiring(t);
      if (t % 90 == 0) {
        dropBomb(world.playerShip);
        fireMissileSwarm(world.playerShip);
      }
      times.us.push_back(timedTick());
      times.load.sample();
    }
    times.report(state);
    world.tickInput = {};
  }
}
BENCHMARK(BM_LongFireFight)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(1);

// A survival-like scene: 30 type-7 cells close round the ship in play and
// firing, their bombs staggered, among 70 cells of other types, for 1200
// ticks.
void BM_SurvivalBombers(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  GeneratedPictures pictures;
  SavedShipState saved;
  world.screenMode = SCREEN_PLAYING;
  for (auto _ : state) {
    buildStomachClearing();
    makePlayerShip(1264, 944, true);
    ringOfCells(30, 7);
    int k = 0;
    for (GameObject* o = world.mainList; o; o = o->next)
      if (o->kind == KIND_CELL) o->life = 1 + 20 * k++;
    ringOfCells(70, -1);
    TickTimes times;
    for (int t = 0; t < 1200; t++) {
      keepShipFiring(t);
      times.us.push_back(timedTick());
      times.load.sample();
    }
    times.report(state);
    world.tickInput = {};
  }
}
BENCHMARK(BM_SurvivalBombers)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(1);

// One hostile pellet's update with range(0) bombs of type-7 cells in flight
// among 100 cells and 4000 sparks on the main list.
void BM_HostilePelletCost(benchmark::State& state) {
  CellWorld arena(16, true);
  GeneratedPictures pictures;
  SavedShipState saved;
  int bombs = (int)state.range(0);
  std::vector<GameObject*> pellets;
  double spent = 0;
  long calls = 0;
  int pass = 0;
  for (auto _ : state) {
    if (pass++ % 20 == 0) {
      buildStomachClearing();
      makePlayerShip(1264, 944, true);
      ringOfCells(MAX_CELLS, -1);
      sparks(4000, 1);
      pellets.clear();
      GameObject* bomber = world.mainList;  // a cell, at the head
      for (int b = 0; b < bombs; b++) dropBomb(bomber);
      for (GameObject* o = world.mainList; o; o = o->next)
        if (o->kind == KIND_BOMB_PELLET) pellets.push_back(o);
    }
    double begin = cpuMicros();
    for (GameObject* p : pellets)
      if (p->life > 0) {
        updateBombPellet(p);
        calls++;
      }
    spent += cpuMicros() - begin;
  }
  state.counters["us_per_pellet"] = calls ? spent / calls : 0;
}
BENCHMARK(BM_HostilePelletCost)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Iterations(200);

// 100 cells in the clearing among 5000 sparks: one tick, sparks made anew
// every 200 passes (left longer their speeds decay into denormals).
void BM_TickCellsAndSparks(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  GeneratedPictures pictures;
  int pass = 0;
  SceneLoad load;
  for (auto _ : state) {
    if (pass++ % 200 == 0) {
      state.PauseTiming();
      buildStomachClearing();
      ringOfCells(MAX_CELLS, -1);
      sparks(5000, 0);
      load.sample();
      state.ResumeTiming();
    }
    updateObjects();
  }
  load.report(state);
}
BENCHMARK(BM_TickCellsAndSparks)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

// The frame of 100 cells and 5000 sparks, all in view.
void BM_FrameCellsAndSparks(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  GeneratedPictures pictures;
  buildStomachClearing();
  ringOfCells(MAX_CELLS, -1);
  for (GameObject* o = world.mainList; o; o = o->next) {  // pulled into the view
    o->x = 1280 + (o->x - 1280) * 0.7f;
    o->y = 960 + (o->y - 960) * 0.5f;
  }
  seedRandom(11);
  sparks(5000, 0);
  for (GameObject* o = world.backList; o; o = o->next) o->velX = o->velY = 0;
  for (GameObject* o = world.backList; o; o = o->next) {
    o->x = 1280 - 300 + randomInt(600);
    o->y = 960 - 220 + randomInt(440);
  }
  world.screenMode = SCREEN_NO_GAME;
  SceneLoad load;
  load.sample();
  for (auto _ : state) drawTestFrame();
  load.report(state);
}
BENCHMARK(BM_FrameCellsAndSparks)->DenseRange(15, 16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

// The empty attract frame and its copy to the screen.
void BM_EmptyAttractFrame(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  GeneratedPictures pictures;
  buildStomachClearing();
  world.screenMode = SCREEN_NO_GAME;
  BITMAP* shown = create_bitmap(session.screenWidth, session.screenHeight);
  for (auto _ : state) {
    drawTestFrame();
    blit(session.backBuffer, shown, 0, 0, 0, 0, session.screenWidth, session.screenHeight);
  }
  destroy_bitmap(shown);
}
BENCHMARK(BM_EmptyAttractFrame)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
