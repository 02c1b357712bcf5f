// Costs of a thrusting ship once its exhaust has filled the background list:
// the update pass and the drawing of all objects, at 16 and 32 bits.
// Headless (TestWorld); run from build/run.
#include <benchmark/benchmark.h>

#include <allegro.h>

#include <cmath>

#include "base/input.h"

#include "app/tick.h"
#include "base/objects.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/particles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/update.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "support/tick_harness.h"
#include "view/frame.h"

namespace {

int countList(GameObject* list) {
  int n = 0;
  for (GameObject* o = list; o; o = o->next) n++;
  return n;
}

// The ship thrusts towards a pointer circling it, so it flies loops in open
// space and its exhaust stays in view.
struct ThrustingShip {
  TestWorld arena;
  TestPictures pictures;
  SavedShipState saved;
  TickHarness input;
  GameObject* ship;
  int tick = 0;

  explicit ThrustingShip(int depth) : arena(depth) {
    world.screenMode = SCREEN_PLAYING;
    world.cellCount = 1;
    ship = makePlayerShip(1200, 900, true);
    input.hold(INPUT_UP);
    for (int i = 0; i < 600; i++) step();
  }

  void steer() {
    double heading = tick++ * 2 * 0.01745328;
    int cx = (int)ship->x - world.cameraX + 16, cy = (int)ship->y - world.cameraY + 16;
    input.pointAt(cx + (int)(200 * std::cos(heading)), cy + (int)(200 * std::sin(heading)));
  }

  void step() {
    steer();
    updateObjects();
    updateCamera();
  }
};

void BM_UpdateObjectsThrustingShip(benchmark::State& state) {
  ThrustingShip scene((int)state.range(0));
  for (auto _ : state) scene.step();
  state.counters["background"] = countList(world.backList);
  state.counters["main"] = countList(world.mainList);
}
BENCHMARK(BM_UpdateObjectsThrustingShip)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_DrawObjectsThrustingShip(benchmark::State& state) {
  ThrustingShip scene((int)state.range(0));
  for (auto _ : state) drawObjects();
  state.counters["background"] = countList(world.backList);
}
BENCHMARK(BM_DrawObjectsThrustingShip)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
