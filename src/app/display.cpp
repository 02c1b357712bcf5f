// The window or full screen the picture is shown in, the factor it is scaled
// by, the pointer's mapping back into the picture, and the frame pace.
#include "app/display.h"

#include <allegro.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "app/desktop.h"
#include "app/fit_copy.h"
#include "app/focus.h"
#include "app/scale_copy.h"
#include "app/tick.h"
#include "app/window_image.h"
#include "base/assets.h"
#include "base/session.h"
#include "base/settings.h"

DisplayLayout displayLayout = {1, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, false};
int pictureStripRows = 0;

int shownPictureHeight() { return PICTURE_HEIGHT + pictureStripRows; }

namespace {

// A window fits when its client area fits inside the desktop; the window
// manager places the title bar and panels round it.
bool windowFits(int factor, int desktopWidth, int desktopHeight) {
  return PICTURE_WIDTH * factor <= desktopWidth && shownPictureHeight() * factor <= desktopHeight;
}

int largestFittingFactor(int desktopWidth, int desktopHeight) {
  for (int factor = MAX_WINDOW_SCALE; factor > 1; factor--)
    if (windowFits(factor, desktopWidth, desktopHeight)) return factor;
  return 1;
}

// The card of the mode set last, for going back to it.
int currentCard = GFX_AUTODETECT_WINDOWED;
// Full screen shown by the window manager: a window of the desktop's size.
bool managedFullScreen = false;

bool trySetMode(int card, int width, int height) {
  if (set_gfx_mode(card, width, height, 0, 0) != 0) return false;
  currentCard = card;
  return true;
}

}  // namespace

int windowFactor(int desktopWidth, int desktopHeight, int requested) {
  if (desktopWidth <= 0 || desktopHeight <= 0) return 1;
  int largest = largestFittingFactor(desktopWidth, desktopHeight);
  if (requested >= 1 && requested <= MAX_WINDOW_SCALE) return std::min(requested, largest);
  return largest;
}

DisplayLayout windowLayout(int factor) {
  return {factor, 0, 0, PICTURE_WIDTH * factor, shownPictureHeight() * factor, false};
}

DisplayLayout fitLayout(int width, int height, bool fullScreen) {
  // As tall as the area, unless that is too wide for it.
  int fitHeight = height, fitWidth = height * PICTURE_WIDTH / shownPictureHeight();
  if (fitWidth > width) {
    fitWidth = width;
    fitHeight = width * shownPictureHeight() / PICTURE_WIDTH;
  }
  DisplayLayout layout = {std::max(1, fitHeight / shownPictureHeight()), (width - fitWidth) / 2,
                          (height - fitHeight) / 2, width, height, fullScreen};
  layout.fitWidth = fitWidth;
  layout.fitHeight = fitHeight;
  return layout;
}

DisplayLayout fitWindowLayout(int desktopWidth, int desktopHeight) {
  DisplayLayout inside = fitLayout(desktopWidth * 9 / 10, desktopHeight * 9 / 10, false);
  DisplayLayout window = fitLayout(inside.fitWidth, inside.fitHeight, false);
  return window;
}

DisplayLayout fullScreenLayout(int desktopWidth, int desktopHeight, int scale) {
  int factor = std::min(desktopWidth / PICTURE_WIDTH, desktopHeight / shownPictureHeight());
  // A desktop smaller than the picture plays in a window.
  if (factor < 1) return {0, 0, 0, desktopWidth, desktopHeight, true};
  if (scale == SCALE_FIT) return fitLayout(desktopWidth, desktopHeight, true);
  if (scale == 0 && shownPictureHeight() * factor * 100 < AUTO_WHOLE_SHARE * desktopHeight)
    return fitLayout(desktopWidth, desktopHeight, true);
  if (scale >= 1 && scale <= MAX_WINDOW_SCALE) factor = std::min(factor, scale);
  return {factor, (desktopWidth - PICTURE_WIDTH * factor) / 2,
          (desktopHeight - shownPictureHeight() * factor) / 2, desktopWidth, desktopHeight, true};
}

int shownWidth(const DisplayLayout& layout) {
  return layout.fitWidth ? layout.fitWidth : PICTURE_WIDTH * std::max(1, layout.factor);
}

int shownHeight(const DisplayLayout& layout) {
  return layout.fitHeight ? layout.fitHeight : shownPictureHeight() * std::max(1, layout.factor);
}

void pictureFromWindow(const DisplayLayout& layout, int windowX, int windowY, int& pictureX,
                       int& pictureY) {
  int width = shownWidth(layout), height = shownHeight(layout);
  // Clamped in window pixels first, so the division never meets a negative.
  int x = std::clamp(windowX - layout.offsetX, 0, width - 1);
  int y = std::clamp(windowY - layout.offsetY, 0, height - 1);
  pictureX = x * PICTURE_WIDTH / width;
  pictureY = y * shownPictureHeight() / height;
}

namespace {

// Full screen as the settings ask, else the window; false when neither
// could be had (the graphics mode is then none).
bool setModeFromSettings(int desktopWidth, int desktopHeight, bool reportFullScreen) {
  managedFullScreen = false;
  if (settings.fullscreen) {
    // At the desktop's own size, so the monitor keeps its mode.
    DisplayLayout layout = fullScreenLayout(desktopWidth, desktopHeight, settings.windowScale);
    // Under a window manager, a window of the desktop's size that the manager
    // shows full screen: the player can switch away from it and back, the
    // desktop lists it, and losing the focus pauses as in a window. Allegro's
    // own full screen would hold the keyboard and hide from the manager.
    if (layout.factor >= 1 && windowManagerRunning() &&
        trySetMode(GFX_AUTODETECT_WINDOWED, layout.width, layout.height)) {
      displayLayout = layout;
      managedFullScreen = true;
      return true;
    }
    if (layout.factor >= 1 &&
        trySetMode(GFX_AUTODETECT_FULLSCREEN, layout.width, layout.height)) {
      displayLayout = layout;
      return true;
    }
    if (reportFullScreen)
      std::fprintf(stderr, "Quellbane: full screen is not available (%s); playing in a window.\n",
                   allegro_error[0] ? allegro_error : "unknown desktop size");
  }
  if (settings.windowScale == SCALE_FIT && desktopWidth > 0 && desktopHeight > 0) {
    DisplayLayout layout = fitWindowLayout(desktopWidth, desktopHeight);
    if (layout.fitHeight >= shownPictureHeight() &&
        trySetMode(GFX_AUTODETECT_WINDOWED, layout.width, layout.height)) {
      displayLayout = layout;
      return true;
    }
  }
  for (int factor = windowFactor(desktopWidth, desktopHeight, settings.windowScale);
       factor >= 1; factor--) {
    DisplayLayout layout = windowLayout(factor);
    if (trySetMode(GFX_AUTODETECT_WINDOWED, layout.width, layout.height)) {
      displayLayout = layout;
      return true;
    }
  }
  return false;
}

void desktopSize(int& width, int& height) {
  if (get_desktop_resolution(&width, &height) != 0) width = height = 0;
}

// What every new graphics mode needs: black borders, the title, the
// desktop's hints and the focus callbacks (a new mode is a new window).
void prepareNewMode() {
  clear_to_color(screen, makecol(0, 0, 0));
  set_window_title(WINDOW_TITLE);
  announceWindowToDesktop(managedFullScreen);
  watchWindowFocus();
}

}  // namespace

void openDisplay() {
  set_color_depth(settings.colourDepth);
  int desktopWidth = 0, desktopHeight = 0;
  desktopSize(desktopWidth, desktopHeight);
  if (!setModeFromSettings(desktopWidth, desktopHeight, true))
    fatalError("cannot open a 640 x 480 window at %d bits: %s", settings.colourDepth, allegro_error);
  prepareNewMode();
}

bool reopenDisplay() {
  int desktopWidth = 0, desktopHeight = 0;
  desktopSize(desktopWidth, desktopHeight);
  DisplayLayout before = displayLayout;
  int beforeCard = currentCard;
  bool beforeManaged = managedFullScreen;
  // The same depth as the bitmaps already made; a new depth waits for the
  // next start.
  set_color_depth(bitmap_color_depth(screen));
  if (setModeFromSettings(desktopWidth, desktopHeight, false)) {
    prepareNewMode();
    return true;
  }
  // Back to the mode that worked; if even that is gone, there is nothing to
  // show the game in.
  if (!trySetMode(beforeCard, before.width, before.height))
    fatalError("cannot open a 640 x 480 window again: %s", allegro_error);
  displayLayout = before;
  managedFullScreen = beforeManaged;
  prepareNewMode();
  return false;
}

void showPicture(BITMAP* picture) {
  // The Display page asked for another mode; a playback keeps the player's.
  if (session.displayChangeRequested) {
    session.displayChangeRequested = false;
    if (!session.playback) reopenDisplay();
  }
  // Under X the picture is widened (and converted) straight into the
  // window's image and sent to the server once.
  if (!displayLayout.fitWidth &&
      copyIntoWindowImage(picture, displayLayout.offsetX, displayLayout.offsetY, displayLayout.factor))
    return;
  // Elsewhere at factor 1 the screen takes the picture in one blit (under X
  // one transfer to the server, where writing the screen's rows one by one
  // sends each row on its own); scaled, the rows are widened straight into the
  // screen (a window-sized picture in between costs more than it saves).
  if (displayLayout.factor == 1 && !displayLayout.fitWidth) {
    blit(picture, screen, 0, 0, displayLayout.offsetX, displayLayout.offsetY, picture->w,
         picture->h);
    return;
  }
  acquire_screen();
  if (displayLayout.fitWidth)
    fitCopy(picture, screen, displayLayout.offsetX, displayLayout.offsetY, displayLayout.fitWidth,
            displayLayout.fitHeight);
  else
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

bool frameDue(int ticksRun) {
  static int64_t nextFrameAt = 0;
  if (settings.frameLimit <= 0) return true;
  if (ticksRun == 0) return false;
  // A limit of the tick rate or more gives every tick its frame; below it the
  // frames are spread over the second. Half a tick of slack keeps a limit of
  // 30 from missing its tick by a hair; a late frame restarts the count
  // rather than hurrying the next ones.
  int64_t interval = 1000000 / std::min(settings.frameLimit, 1000000);
  if (interval <= TICK_MICROSECONDS) return true;
  int64_t now = nowMicroseconds();
  if (nextFrameAt != 0 && now + TICK_MICROSECONDS / 2 < nextFrameAt) return false;
  nextFrameAt = (nextFrameAt == 0 || now - nextFrameAt > interval ? now : nextFrameAt) + interval;
  return true;
}

void waitForTick() {
  if (settings.frameLimit <= 0) return;
  // The timer thread wakes this wait when it raises the count.
  tickCounter.wait(0);
}
