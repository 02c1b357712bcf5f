// The scaled copy of the 640 x 480 picture at factors 1 to 4 and 16, 24 and 32
// bits, into a memory bitmap of the window's size (the X window's own
// transfer comes on top and is not the copy's).
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>

#include "app/scale_copy.h"

static void BM_ScaleCopy(benchmark::State& state) {
  if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
  int depth = (int)state.range(0), factor = (int)state.range(1);
  set_color_depth(depth);
  BITMAP* picture = create_bitmap(640, 480);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) putpixel(picture, x, y, makecol(x & 255, y & 255, (x ^ y) & 255));
  BITMAP* window = create_bitmap(640 * factor, 480 * factor);
  for (auto _ : state) {
    scaleCopy(picture, window, 0, 0, factor);
    benchmark::ClobberMemory();
  }
  destroy_bitmap(window);
  destroy_bitmap(picture);
}
BENCHMARK(BM_ScaleCopy)
    ->ArgsProduct({{16, 24, 32}, {1, 2, 3, 4}})
    ->ArgNames({"bits", "factor"})
    ->Unit(benchmark::kMicrosecond);
