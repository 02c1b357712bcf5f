// The window or full screen the picture is shown in, the factor it is scaled
// by, the pointer's mapping back into the picture, and the frame pace.
#include "app/display.h"

#include <allegro.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "app/scale_copy.h"
#include "base/assets.h"
#include "base/settings.h"

DisplayLayout displayLayout = {1, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, false};

namespace {

// A window fits when its client area fits inside the desktop; the window
// manager places the title bar and panels round it.
bool windowFits(int factor, int desktopWidth, int desktopHeight) {
  return PICTURE_WIDTH * factor <= desktopWidth && PICTURE_HEIGHT * factor <= desktopHeight;
}

int largestFittingFactor(int desktopWidth, int desktopHeight) {
  for (int factor = MAX_WINDOW_SCALE; factor > 1; factor--)
    if (windowFits(factor, desktopWidth, desktopHeight)) return factor;
  return 1;
}

bool trySetMode(int card, int width, int height) {
  return set_gfx_mode(card, width, height, 0, 0) == 0;
}

}  // namespace

int windowFactor(int desktopWidth, int desktopHeight, int requested) {
  if (desktopWidth <= 0 || desktopHeight <= 0) return 1;
  int largest = largestFittingFactor(desktopWidth, desktopHeight);
  if (requested >= 1 && requested <= MAX_WINDOW_SCALE) return std::min(requested, largest);
  return largest;
}

DisplayLayout windowLayout(int factor) {
  return {factor, 0, 0, PICTURE_WIDTH * factor, PICTURE_HEIGHT * factor, false};
}

DisplayLayout fullScreenLayout(int desktopWidth, int desktopHeight) {
  int factor = std::min(desktopWidth / PICTURE_WIDTH, desktopHeight / PICTURE_HEIGHT);
  if (factor < 1) return {0, 0, 0, desktopWidth, desktopHeight, true};
  return {factor, (desktopWidth - PICTURE_WIDTH * factor) / 2,
          (desktopHeight - PICTURE_HEIGHT * factor) / 2, desktopWidth, desktopHeight, true};
}

void pictureFromWindow(const DisplayLayout& layout, int windowX, int windowY, int& pictureX,
                       int& pictureY) {
  int factor = std::max(1, layout.factor);
  // Clamped in window pixels first, so the division never meets a negative.
  int x = std::clamp(windowX - layout.offsetX, 0, PICTURE_WIDTH * factor - 1);
  int y = std::clamp(windowY - layout.offsetY, 0, PICTURE_HEIGHT * factor - 1);
  pictureX = x / factor;
  pictureY = y / factor;
}

void openDisplay() {
  set_color_depth(settings.colourDepth);
  int desktopWidth = 0, desktopHeight = 0;
  if (get_desktop_resolution(&desktopWidth, &desktopHeight) != 0) desktopWidth = desktopHeight = 0;
  bool open = false;
  if (settings.fullscreen) {
    // At the desktop's own size, so the monitor keeps its mode.
    DisplayLayout layout = fullScreenLayout(desktopWidth, desktopHeight);
    if (layout.factor >= 1 &&
        trySetMode(GFX_AUTODETECT_FULLSCREEN, layout.width, layout.height)) {
      displayLayout = layout;
      open = true;
    } else {
      std::fprintf(stderr, "Quellbane: full screen is not available (%s); playing in a window.\n",
                   allegro_error[0] ? allegro_error : "unknown desktop size");
    }
  }
  for (int factor = windowFactor(desktopWidth, desktopHeight, settings.windowScale); !open && factor >= 1;
       factor--) {
    DisplayLayout layout = windowLayout(factor);
    if (trySetMode(GFX_AUTODETECT_WINDOWED, layout.width, layout.height)) {
      displayLayout = layout;
      open = true;
    }
  }
  if (!open)
    fatalError("cannot open a 640 x 480 window at %d bits: %s", settings.colourDepth, allegro_error);
  clear_to_color(screen, makecol(0, 0, 0));
  set_window_title("Quellbane :: v2.0");
}

void showPicture(BITMAP* picture) {
  acquire_screen();
  scaleCopy(picture, screen, displayLayout.offsetX, displayLayout.offsetY,
            displayLayout.factor);
  release_screen();
}

namespace {

int64_t nowMicroseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (int64_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

}  // namespace

void paceFrame() {
  static int64_t nextFrameAt = 0;
  if (settings.frameLimit <= 0) return;
  int64_t interval = 1000000 / std::min(settings.frameLimit, 1000000);
  int64_t now = nowMicroseconds();
  // A frame that ran late starts the count again rather than hurrying the next ones.
  if (nextFrameAt == 0 || now - nextFrameAt > interval) nextFrameAt = now;
  nextFrameAt += interval;
  int64_t wait = nextFrameAt - now;
  if (wait <= 0) return;
  timespec pause = {(time_t)(wait / 1000000), (long)(wait % 1000000) * 1000};
  nanosleep(&pause, nullptr);
}
