// Costs of the foundation's hot paths: the update pass over many particles,
// composing a frame of the attract world, and cutting a tunnel network.
// Run from build/run (it reads the generated Data directory).
#include <benchmark/benchmark.h>

#include "app/tick.h"
#include "base/assets.h"
#include "base/objects.h"
#include "sim/camera.h"
#include "sim/particles.h"
#include "sim/terrain.h"
#include "sim/update.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "support/tick_harness.h"
#include "view/frame.h"

// The attract world built from the real organ map and backdrop picture.
static void buildRealWorld() {
  BITMAP* map = loadDataBitmap("stomach.bmp");
  BITMAP* picture = loadDataBitmap("bg1.bmp");
  world.backdrop.reset();
  world.backdrop = makeBackdrop(picture, 0, 0, 70);
  tileLevelMap(map);
  carveTunnels();
  destroy_bitmap(map);
  destroy_bitmap(picture);
}

static void spawnSparks(int count) {
  spawnParticles(count, world.cameraX + 320.0f, world.cameraY + 240.0f, 200, 255, 200, 64, 255, 255, 32, 32,
                 0, 0, 360, 0.1f, 0.6f, 0.99f, 1000000, 0, BLEND_ADDITIVE);
}

// The sparks are made anew every 200 passes, as long as a burst lasts in the
// game: left to coast for thousands of passes their speeds decay into
// denormal floats, which measures the processor's slow path, not the game.
static void BM_UpdateObjectsParticles(benchmark::State& state) {
  TestWorld arena((int)state.range(0));
  int passes = 0;
  for (auto _ : state) {
    if (passes++ % 200 == 0) {
      state.PauseTiming();
      freeAllObjects(world);
      spawnSparks((int)state.range(1));
      state.ResumeTiming();
    }
    updateObjects();
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_UpdateObjectsParticles)->Args({16, 3000})->Args({32, 3000});

static void BM_DrawFrameAttractWorld(benchmark::State& state) {
  TestWorld arena((int)state.range(0));
  buildRealWorld();
  world.cameraX = 900;
  world.cameraY = 700;
  for (auto _ : state) drawTestFrame();
}
BENCHMARK(BM_DrawFrameAttractWorld)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

static void BM_DrawFrameWithParticles(benchmark::State& state) {
  TestWorld arena((int)state.range(0));
  buildRealWorld();
  world.cameraX = 900;
  world.cameraY = 700;
  spawnSparks(3000);
  for (auto _ : state) drawTestFrame();
}
BENCHMARK(BM_DrawFrameWithParticles)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

static void BM_CarveTunnels(benchmark::State& state) {
  TestWorld arena((int)state.range(0), true);
  for (auto _ : state) carveTunnels();
}
BENCHMARK(BM_CarveTunnels)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);
