// Costs of the cells: one logic tick of the attract world with 100 cells
// roaming and eating, and the frame that draws them, at 16 and 32 bits.
// Run from build/run.
#include <benchmark/benchmark.h>

#include "app/tick.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/settings.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/membrane.h"
#include "sim/terrain.h"
#include "sim/update.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "support/tick_harness.h"
#include "view/frame.h"
#include "view/object_draw.h"

namespace {

// The generated cell textures and backdrop in place of the fixture's.
void loadPictures() {
  const char* names[4] = {"cell.bmp", "cell2.bmp", "cell3.bmp", "cell4.bmp"};
  for (int i = 0; i < 4; i++) {
    destroy_bitmap(assetStore.cellTextures[i]);
    assetStore.cellTextures[i] = loadDataBitmap(names[i]);
  }
  BITMAP* picture = loadDataBitmap("bg1.bmp");
  world.backdrop.reset();
  world.backdrop = makeBackdrop(picture, 0, 0, 70);
  destroy_bitmap(picture);
}

// The stomach tiled over the world and its tunnels, then 100 cells of random
// types scattered over it (the ship is out of play, so they wander).
void buildWorldWithCells(bool inView) {
  freeAllObjects(world);
  world.cellCount = 0;
  tileStomachWithTunnels();
  while (world.cellCount < MAX_CELLS) {
    int x = inView ? world.cameraX + 40 + randomInt(560) : 60 + randomInt(2440);
    int y = inView ? world.cameraY + 40 + randomInt(400) : 60 + randomInt(1800);
    createCell(nullptr, x, y, randomInt(12));
  }
}

void BM_CellsTick(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  loadPictures();
  world.cameraX = 900;
  world.cameraY = 700;
  buildWorldWithCells(false);
  int ticks = 0;
  for (auto _ : state) {
    if (++ticks % 600 == 0) {  // keep walls to eat and the count of particles steady
      state.PauseTiming();
      buildWorldWithCells(false);
      state.ResumeTiming();
    }
    updateObjects();
  }
  state.counters["cells"] = world.cellCount;
}
BENCHMARK(BM_CellsTick)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

// The attract world's frame with 100 cells over the whole world: the few in
// or near the view are drawn.
void BM_FrameWithRoamingCells(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  loadPictures();
  world.cameraX = 900;
  world.cameraY = 700;
  buildWorldWithCells(false);
  for (int tick = 0; tick < 120; tick++) updateObjects();
  for (auto _ : state) drawTestFrame();
}
BENCHMARK(BM_FrameWithRoamingCells)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

// All 100 cells packed into the view: the worst frame cells can make.
void BM_FrameWithAllCellsInView(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  loadPictures();
  settings.showMembranes = (int)state.range(1);
  world.cameraX = 900;
  world.cameraY = 700;
  buildWorldWithCells(true);
  for (int tick = 0; tick < 30; tick++) updateObjects();
  for (auto _ : state) drawTestFrame();
}
BENCHMARK(BM_FrameWithAllCellsInView)
    ->Args({16, 1})->Args({32, 1})->Args({16, 0})->Args({32, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_DrawOneCell(benchmark::State& state) {
  CellWorld arena((int)state.range(0));
  loadPictures();
  GameObject* cell = createCell(nullptr, 320, 240, 0);
  pushMembrane(cell, 3.5f, 10, 400, 240);
  for (auto _ : state) drawCell(cell);
}
BENCHMARK(BM_DrawOneCell)->Arg(16)->Arg(32);

}  // namespace
