// Shows noise pictures in a real X window through copyIntoWindowImage and
// through Allegro's own copy (scaleCopy onto the screen), at 15, 16 and 32
// bits and factors 1 to 3, and compares what the X server holds in the
// window pixel for pixel. usage: window_image_check (with DISPLAY set).
// Prints a line per case; exits 1 on a difference or a refused copy, 2 when
// no window could be opened.
#include <allegro.h>
#include <xalleg.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/scale_copy.h"
#include "app/window_image.h"

namespace {

// The window's pixels as the X server holds them.
std::vector<unsigned long> windowPixels(int w, int h) {
  XLOCK();
  XSync(_xwin.display, False);
  XImage* grab = XGetImage(_xwin.display, _xwin.window, 0, 0, w, h, AllPlanes, ZPixmap);
  std::vector<unsigned long> pixels;
  if (grab) {
    pixels.reserve((size_t)w * h);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) pixels.push_back(XGetPixel(grab, x, y));
    XDestroyImage(grab);
  }
  XUNLOCK();
  return pixels;
}

BITMAP* noisePicture(unsigned seed) {
  BITMAP* picture = create_bitmap(640, 480);
  std::srand(seed);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) putpixel(picture, x, y, makecol(std::rand() % 256, std::rand() % 256, std::rand() % 256));
  return picture;
}

}  // namespace

int main() {
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) return 2;
  int failures = 0;
  for (int depth : {15, 16, 32})
    for (int factor = 1; factor <= 3; factor++) {
      set_color_depth(depth);
      int w = 640 * factor, h = 480 * factor;
      if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0) != 0) {
        std::printf("no %d x %d window at %d bits: %s\n", w, h, depth, allegro_error);
        return 2;
      }
      for (unsigned seed = 1; seed <= 2; seed++) {
        BITMAP* picture = noisePicture(seed * 100 + depth + factor);
        clear_to_color(screen, makecol(0, 0, 0));
        acquire_screen();
        scaleCopy(picture, screen, 0, 0, factor);
        release_screen();
        std::vector<unsigned long> allegro = windowPixels(w, h);
        clear_to_color(screen, makecol(255, 0, 0));
        bool copied = copyIntoWindowImage(picture, 0, 0, factor);
        std::vector<unsigned long> own = windowPixels(w, h);
        size_t differ = 0;
        for (size_t i = 0; i < own.size() && i < allegro.size(); i++) differ += own[i] != allegro[i];
        bool same = copied && !own.empty() && own.size() == allegro.size() && differ == 0;
        std::printf("%d bits, factor %d, picture %u: %s (%zu of %zu pixels differ)\n", depth, factor, seed,
                    !copied ? "copy refused" : same ? "same" : "DIFFERENT", differ, own.size());
        failures += !same;
        destroy_bitmap(picture);
      }
    }
  return failures ? 1 : 0;
}
END_OF_MAIN()
