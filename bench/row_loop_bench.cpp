// The ceiling for the empty attract frame (fight_load_bench.cpp's
// BM_EmptyAttractFrame): its layers (clear, backdrop, the two world layers
// skipping the mask colour, the copy) as plain loops over rows, compiled at
// -O3 as the game's own row loops are (CMakeLists.txt), the masked layers
// chosen by a mask of bits rather than a branch, so the compiler makes
// vector code of them. Headless; run from build/run.
#include <benchmark/benchmark.h>

#include <allegro.h>

#include <cstdint>
#include <cstring>

#include "base/screen.h"
#include "sim/camera.h"
#include "sim/terrain.h"
#include "support/cell_fixture.h"
#include "support/generated_pictures.h"

namespace {

// One row of a masked layer: where `from` holds the mask colour `to` keeps
// its pixel. All bits of `keep` are set there and none elsewhere.
template <typename Pixel>
void maskedRow(const Pixel* __restrict from, Pixel* __restrict to, int w, Pixel mask) {
  for (int x = 0; x < w; x++) {
    Pixel keep = (Pixel)-(Pixel)(from[x] == mask);
    to[x] = (Pixel)((from[x] & ~keep) | (to[x] & keep));
  }
}

template <typename Pixel>
void rowLoopFrame(BITMAP* shown, int sx, int sy, int vx, int vy, Pixel mask) {
  int w = session.screenWidth, h = session.screenHeight;
  for (int y = 0; y < h; y++) std::memset(session.backBuffer->line[y], 0, w * sizeof(Pixel));
  for (int y = 0; y < h; y++)
    std::memcpy(session.backBuffer->line[y], (Pixel*)world.backdrop->line[sy + y] + sx, w * sizeof(Pixel));
  for (BITMAP* layer : {world.terrainImage.get(), world.terrainMask.get()}) {
    int ox = layer == world.terrainImage ? vx - 7 : vx, oy = layer == world.terrainImage ? vy - 7 : vy;
    for (int y = 0; y < h; y++)
      maskedRow<Pixel>((const Pixel*)layer->line[oy + y] + ox, (Pixel*)session.backBuffer->line[y], w, mask);
  }
  for (int y = 0; y < h; y++) std::memcpy(shown->line[y], session.backBuffer->line[y], w * sizeof(Pixel));
}

void BM_EmptyAttractFrameRowLoops(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  GeneratedPictures pictures;
  buildStomachClearing();
  BITMAP* shown = create_bitmap(session.screenWidth, session.screenHeight);
  int sx = ((int)(world.cameraX * 0.6f) % world.backdrop->w) / 2, sy = ((int)(world.cameraY * 0.6f) % world.backdrop->h) / 2;
  for (auto _ : state) {
    if (state.range(0) == 16)
      rowLoopFrame<uint16_t>(shown, sx, sy, world.cameraX, world.cameraY, (uint16_t)maskColour());
    else
      rowLoopFrame<uint32_t>(shown, sx, sy, world.cameraX, world.cameraY, (uint32_t)maskColour());
    benchmark::ClobberMemory();
  }
  destroy_bitmap(shown);
}
BENCHMARK(BM_EmptyAttractFrameRowLoops)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
