// The copy of the 640 x 480 picture into a real X window at factors 1, 2 and
// 3, at 16 and 32 bits: written straight into the window's image
// (copyIntoWindowImage) against Allegro's own way, the picture's rows widened
// onto the screen one by one, each row converted and sent to the X server on
// its own (scaleCopy onto the screen, what the game did before). The time is
// the game's own; `with_server` adds the wait until the X server has taken the
// frame (XSync). Needs an X display (run under Xvfb at 24 bits); run alone,
// it sets graphics modes of its own.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <xalleg.h>

#include <cerrno>
#include <cstdlib>

#include "app/scale_copy.h"
#include "app/window_image.h"

namespace {

bool openWindow(int depth, int factor) {
  static bool installed = install_allegro(SYSTEM_AUTODETECT, &errno, atexit) == 0;
  if (!installed) return false;
  set_color_depth(depth);
  return set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640 * factor, 480 * factor, 0, 0) == 0;
}

BITMAP* noisePicture() {
  BITMAP* picture = create_bitmap(640, 480);
  std::srand(7);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) putpixel(picture, x, y, makecol(std::rand() % 256, std::rand() % 256, std::rand() % 256));
  return picture;
}

void syncServer() {
  XLOCK();
  XSync(_xwin.display, False);
  XUNLOCK();
}

// range 0: bits, 1: factor, 2: 0 into the image, 1 Allegro's rows; 3: 1 with the server's wait
void BM_WindowCopy(benchmark::State& state) {
  int depth = (int)state.range(0), factor = (int)state.range(1);
  bool own = state.range(2) == 0, withServer = state.range(3) == 1;
  if (!openWindow(depth, factor)) {
    state.SkipWithError("no X window (is DISPLAY set?)");
    return;
  }
  BITMAP* picture = noisePicture();
  bool refused = false;
  for (auto _ : state) {
    if (own) {
      refused = !copyIntoWindowImage(picture, 0, 0, factor);
    } else {
      acquire_screen();
      scaleCopy(picture, screen, 0, 0, factor);
      release_screen();
    }
    if (withServer) syncServer();
  }
  syncServer();
  destroy_bitmap(picture);
  if (refused) state.SkipWithError("the window's image could not be written");
  state.counters["window_pixels"] = 640.0 * 480 * factor * factor;
}
BENCHMARK(BM_WindowCopy)
    ->ArgsProduct({{16, 32}, {1, 2, 3}, {0, 1}, {0, 1}})
    ->ArgNames({"bits", "factor", "allegro_rows", "with_server"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
