// Start-up, the set-up of the attract world, the main loop and shutdown.
#include "app/startup.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "app/display.h"
#include "app/focus.h"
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
#include "base/signals.h"
#include "base/sound.h"
#include "flow/attract.h"
#include "flow/survival.h"
#include "front/frame.h"
#include "front/menu.h"
#include "front/screens.h"
#include "sim/state.h"
#include "sim/terrain.h"

// Takes the program from nothing to a running loop and back down again. startUp brings up Allegro,
// the settings, input, timer and display in turn and ends in loadGameData, which needs the colour
// depth to be set by then. setUpLoop readies the world and the menu, runMainLoop alternates owed
// ticks with single frames, and shutDown follows the loop. The timer callback and the loop meet in
// tickCounter.
void startUp() {
  setUpFileLocations();
  // Allegro registers its exit routine through atexit, so it is also shut down when fatalError
  // leaves by std::exit.
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
    fatalError("cannot start: no display found (%s)", allegro_error[0] ? allegro_error : "is DISPLAY set?");
  installShutdownHandlers();
  loadSettings();
  applyReplaySettings();
  install_keyboard();
  install_mouse();
  installSoundQuietly();
  install_timer();
  install_int_ex(timerTick, BPS_TO_TIMER(60));
  openDisplay();
  watchWindowFocus();
  loadGameData();
}

void loadGameData() {
  loadFontAndBackdrops();
  backBuffer = create_bitmap(PICTURE_WIDTH, PICTURE_HEIGHT);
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
  lastClockMs = windowFocusedMs();
  beginSession();
}

void shutDown() {
  // A playback never changes the player's files.
  if (!playingBack()) saveSettings();
  closeMusic();
}

void runMainLoop() {
  while (running && !shutdownRequested()) {
    while (tickCounter > 0) logicTick(nextTickInput());
    // One frame covers however many ticks were owed: three owed ticks mean three logicTick calls,
    // each lowering tickCounter by one, then a single drawing.
    MenuItem* clicked = drawFrame(readPointer());
    showPicture(backBuffer);
    if (clicked) {
      recordClick(clicked);
      activateItem(clicked);
    }
    paceFrame();
  }
}
