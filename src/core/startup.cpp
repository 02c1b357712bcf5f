// Start-up, the set-up of the attract world, the main loop and shutdown.
#include "core/startup.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "cells/celltypes.h"
#include "core/assets.h"
#include "core/clock.h"
#include "core/objects.h"
#include "core/shell.h"
#include "core/signals.h"
#include "core/sound.h"
#include "frontend/menu.h"
#include "frontend/screens.h"
#include "frontend/settings.h"
#include "game/story.h"
#include "game/survival.h"
#include "render/frame.h"
#include "render/terrain.h"
#include "ship/ship.h"
#include "ship/weapons.h"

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
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
    fatalError("cannot start: no display found (%s)", allegro_error[0] ? allegro_error : "is DISPLAY set?");
  installShutdownHandlers();
  loadSettings();
  install_keyboard();
  install_mouse();
  // With no sound card this picks the silent driver and every sound call
  // stays harmless.
  install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
  install_timer();
  install_int_ex(timerTick, BPS_TO_TIMER(60));
  setGraphicsMode();

  loadFontAndBackdrops();
  backBuffer = create_bitmap(SCREEN_W, SCREEN_H);
  // Drawn from the generator before it is seeded, as the game always has.
  backdrop = makeBackdrop(backdropPictures[randomInt(3)], 0, 0, 64);
  levelMap = loadDataBitmap("stomach.bmp");
  terrainMask = create_bitmap(WORLD_WIDTH, WORLD_HEIGHT);
  terrainImage = create_bitmap(WORLD_WIDTH, WORLD_HEIGHT);

  loadPicturesAndSamples();
  std::srand((unsigned)std::time(nullptr));
  loadShipPictures();
  openMusic();
}

// The organ map loaded at start-up is used as it is, not reloaded.
void buildAttractWorld() { buildWorld(nullptr, 0, 0, 70); }

void setUpLoop() {
  createPlayerShip();
  buildAttractWorld();
  currentWeapon = 0;
  level = -1;
  wave = 0;
  scatterRoamingCells();
  driftAngle = 45;
  cameraX = randomInt(terrainMask->w);
  cameraY = randomInt(terrainMask->h);
  menuColour = makecol(170, 120, 0);
  openMainMenu();
  lastClockMs = clockMs();
}

void shutDown() {
  saveSettings();
  closeMusic();
}

void runMainLoop() {
  while (running && !shutdownRequested()) {
    while (tickCounter > 0) logicTick();
    drawFrame();
    acquire_screen();
    blit(backBuffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    release_screen();
  }
}
