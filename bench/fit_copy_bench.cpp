// The sharp-bilinear "Fit" copy of the 640 x 480 picture to the height of
// common screens, centred in a memory bitmap of the screen's size, at 16, 24
// and 32 bits (the X window's own transfer comes on top and is not the copy's).
// The counters give the screen's size and the pixels written per copy.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>

#include "app/fit_copy.h"

static void BM_FitCopy(benchmark::State& state) {
  if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
  int depth = (int)state.range(0), screenWidth = (int)state.range(1),
      screenHeight = (int)state.range(2);
  set_color_depth(depth);
  BITMAP* picture = create_bitmap(640, 480);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) putpixel(picture, x, y, makecol(x & 255, y & 255, (x ^ y) & 255));
  BITMAP* screenBitmap = create_bitmap(screenWidth, screenHeight);
  clear_bitmap(screenBitmap);
  int height = screenHeight, width = height * 4 / 3;
  for (auto _ : state) {
    fitCopy(picture, screenBitmap, (screenWidth - width) / 2, 0, width, height);
    benchmark::ClobberMemory();
  }
  state.counters["screen_w"] = screenWidth;
  state.counters["screen_h"] = screenHeight;
  state.counters["pixels"] = (double)width * height;
  state.counters["pixels_per_s"] =
      benchmark::Counter((double)width * height, benchmark::Counter::kIsIterationInvariantRate);
  destroy_bitmap(screenBitmap);
  destroy_bitmap(picture);
}
BENCHMARK(BM_FitCopy)
    ->ArgsProduct({{16, 24, 32}, {1920}, {1080}})
    ->Args({16, 1280, 720})
    ->Args({16, 1366, 768})
    ->Args({32, 1366, 768})
    ->Args({16, 3840, 2160})
    ->ArgNames({"bits", "w", "h"})
    ->Unit(benchmark::kMicrosecond);
