// Start-up, the set-up of the attract world, the main loop and shutdown.
#include "app/startup.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "app/read_input.h"
#include "app/replay.h"
#include "app/tick.h"
#include "base/assets.h"
#include "base/clock.h"
#include "base/objects.h"
#include "base/paths.h"
#include "base/quietsound.h"
#include "base/screen.h"
#include "base/settings.h"
#include "base/sound.h"
#include "flow/attract.h"
#include "flow/survival.h"
#include "front/frame.h"
#include "front/menu.h"
#include "front/screens.h"
#include "sim/state.h"
#include "sim/terrain.h"

static void setGraphicsMode() {
  set_color_depth(colourDepth);
  int card = fullscreen ? GFX_AUTODETECT : GFX_AUTODETECT_WINDOWED;
  if (set_gfx_mode(card, 640, 480, 0, 0) != 0)
    fatalError("cannot set the 640 x 480 graphics mode at %d bits: %s", colourDepth,
               allegro_error);
  set_window_title("Quellbane :: v2.0");
  screenWidth = SCREEN_W;
  screenHeight = SCREEN_H;
}

void startUp() {
  setUpFileLocations();
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
    fatalError("cannot start: no display found (%s)", allegro_error[0] ? allegro_error : "is DISPLAY set?");
  loadSettings();
  applyReplaySettings();
  install_keyboard();
  install_mouse();
  installSoundQuietly();
  install_timer();
  install_int_ex(timerTick, BPS_TO_TIMER(60));
  setGraphicsMode();
  loadGameData();
}

void loadGameData() {
  loadFontAndBackdrops();
  backBuffer = create_bitmap(screenWidth, screenHeight);
  // Drawn from the generator before it is seeded, as the game always has.
  backdrop = makeBackdrop(backdropPictures[randomInt(3)], 0, 0, 64);
  levelMap = loadDataBitmap("stomach.bmp");
  terrainMask = create_bitmap(WORLD_WIDTH, WORLD_HEIGHT);
  terrainImage = create_bitmap(WORLD_WIDTH, WORLD_HEIGHT);

  loadPicturesAndSamples();
  std::srand(startUpSeed());
  loadShipPictures();
  openMusic();
}

void setUpLoop() {
  setUpAttractWorld();
  openMainMenu();
  lastClockMs = clockMs();
  beginSession();
}

void shutDown() {
  // A playback never changes the player's files.
  if (!playingBack()) saveSettings();
  closeMusic();
}

void runMainLoop() {
  while (running) {
    while (tickCounter > 0) logicTick(nextTickInput());
    MenuItem* clicked = drawFrame(readPointer());
    acquire_screen();
    blit(backBuffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    release_screen();
    if (clicked) {
      recordClick(clicked);
      activateItem(clicked);
    }
  }
}
