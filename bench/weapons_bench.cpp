// Costs of the heaviest fight the weapons make: a fire bomb and a missile
// swarm released among 100 cells packed around the ship in the stomach world,
// one logic tick (at 16 and 32 bits) and one frame (at 15, 16, 24 and 32).
// Headless; run from build/run.
#include <benchmark/benchmark.h>

#include <allegro.h>

#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "app/tick.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/settings.h"
#include "sim/bombs.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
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

// The ship (a Crimson Wing, whose bomb burns) in a clearing of the stomach,
// the view centred on it, 100 cells of every type around it, then a fire bomb
// and a swarm of five missiles at the same moment.
struct Fight {
  CellWorld arena;
  GeneratedPictures pictures;
  SavedShipState saved;
  GameObject* ship = nullptr;

  explicit Fight(int depth) : arena(depth, true) {
    world.screenMode = SCREEN_PLAYING;
    settings.lightFlashes = 1;
    start();
  }

  void start() {
    // The ship's random start comes after the clearing, which draws no
    // random numbers, so the cells are those of the fight benchmarks.
    buildStomachClearing();
    ship = makePlayerShip(1264, 944, true);
    selectShip(2);
    ship->angle = 0;
    for (int i = 0; world.cellCount < MAX_CELLS; i++) {
      double a = randomInt(360) * 0.01745328;
      int d = 70 + randomInt(330);
      createCell(nullptr, 1280 + (int)(d * std::cos(a)), 960 + (int)(d * std::sin(a)), i % 12);
    }
    dropBomb(ship);
    fireMissileSwarm(ship);
  }
};

constexpr int kFightTicks = 90;

// One update pass, averaged over the 90 ticks after the launch; the world is
// rebuilt (untimed) for every fight. The slowest tick is reported too.
void BM_FightTick(benchmark::State& state) {
  Fight fight((int)state.range(0));
  int tick = 0;
  double peak = 0;
  for (auto _ : state) {
    if (tick == kFightTicks) {
      state.PauseTiming();
      fight.start();
      tick = 0;
      state.ResumeTiming();
    }
    auto begin = std::chrono::steady_clock::now();
    updateObjects();
    std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - begin;
    peak = std::max(peak, took.count());
    tick++;
  }
  state.counters["peak_us"] = peak;
}
BENCHMARK(BM_FightTick)
    ->Arg(16)
    ->Arg(32)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFightTicks * 6);

// Objects whose position lies in the fight's (unshaken) view.
int objectsInView() {
  int count = 0;
  for (GameObject* list : {world.backList, world.mainList, world.overlayList})
    for (GameObject* o = list; o; o = o->next)
      count += o->x >= 1280 - 320 && o->x < 1280 + 320 && o->y >= 960 - 240 && o->y < 960 + 240;
  return count;
}

// The frame of the fight's busiest tick, the one of the 90 with the most
// objects in view (the first of equals), drawn over and over. The tick is
// picked by counting rather than timing so every run draws the same picture.
void BM_FightFrame(benchmark::State& state) {
  Fight fight((int)state.range(0));
  int worst = 0, most = -1;
  for (int t = 0; t < kFightTicks; t++) {
    updateObjects();
    int seen = objectsInView();
    if (seen > most) most = seen, worst = t;
  }
  fight.start();
  for (int t = 0; t <= worst; t++) updateObjects();
  int objects = 0;
  for (GameObject* list : {world.backList, world.mainList, world.overlayList})
    for (GameObject* o = list; o; o = o->next) objects++;
  for (auto _ : state) {
    world.cameraX = 1280 - 320;  // undo the shake the last frame left
    world.cameraY = 960 - 240;
    drawTestFrame();
  }
  state.counters["tick"] = worst;
  state.counters["objects"] = objects;
  state.counters["in_view"] = most;
}
BENCHMARK(BM_FightFrame)->DenseRange(15, 16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

// The longest trace a laser can make: across the open world from one edge to
// the other past 100 cells, none of them on the line.
void BM_LaserAcrossTheWorld(benchmark::State& state) {
  CellWorld arena((int)state.range(0));
  SavedShipState saved;
  GameObject* ship = arena.addShip(0, 944);
  ship->angle = 0;
  for (int i = 0; world.cellCount < MAX_CELLS; i++)
    createCell(nullptr, 60 + 25 * i, i % 2 ? 700 : 1200, i % 12);
  int shots = 0;
  for (auto _ : state) {
    fireLaser();
    if (++shots % 500 == 0) {  // the beams pile up on mainList
      state.PauseTiming();
      for (GameObject* o = world.mainList; o; o = o->next) o->dead = o->kind == KIND_LASER_BEAM;
      updateObjects();
      state.ResumeTiming();
    }
  }
  world.activeBeam = nullptr;
}
BENCHMARK(BM_LaserAcrossTheWorld)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
