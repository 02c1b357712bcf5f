// Start-up, the set-up of the attract world, the main loop and shutdown.
#include "app/startup.h"

#include <allegro.h>
#include <malloc.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>

#include "app/background.h"
#include "app/display.h"
#include "app/focus.h"
#include "app/read_input.h"
#include "app/replays_page.h"
#include "app/replay.h"
#include "app/screenshot_key.h"
#include "app/scrub.h"
#include "app/tick.h"
#include "base/assets.h"
#include "base/clock.h"
#include "base/objects.h"
#include "base/paths.h"
#include "base/quietsound.h"
#include "base/safe_file.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/signals.h"
#include "base/sound.h"
#include "flow/attract.h"
#include "flow/records.h"
#include "flow/player_files.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "flow/suspend.h"
#include "front/frame.h"
#include "front/menu.h"
#include "front/screens.h"
#include "sim/object_sizes.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/world.h"

namespace {

// Before anything is saved: the temporaries a killed copy of the game left
// beside the player's files are removed, and a file that a save would refuse
// to replace (a FIFO, a device, a folder) is said at once.
void checkPlayerFiles() {
  const struct {
    std::string path;
    bool followLinks;  // the settings and unlocks may be links into a dotfile folder
  } files[] = {{settingsPath(), true},
                {shipDataPath(), true},
                {lastReplayPath(), false},
                {suspendedGamePath(), false}};
  for (const auto& file : files) {
    if (file.path.empty()) continue;
    removeStaleTemporaries(file.path.c_str());
    struct stat info;
    const char* problem = saveTargetProblem(file.path.c_str(), file.followLinks);
    if (problem && lstat(file.path.c_str(), &info) == 0)
      std::fprintf(stderr, "Quellbane: %s is %s; it is not replaced when saving\n", file.path.c_str(),
                   problem);
  }
  removeStaleTemporariesIn(replaysFolderPath().c_str(), ".qbreplay");
  removeStaleTemporariesIn(screenshotFolderPath().c_str(), ".png");
}

}  // namespace

void startUp() {
  setUpFileLocations();
  checkPlayerFiles();
  useQuietBackgroundThread();
  holdShutdownSignals();
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
    fatalError("cannot start: no display found (%s)", allegro_error[0] ? allegro_error : "is DISPLAY set?");
  installShutdownHandlers();
  loadSettings();
  startWithPlayersFiles();
  session.continueOffered = suspendedGameThere();
  session.replaysOffered = true;  // a playback takes the recording's instead
  applyReplaySettings();
  if (!session.playback) loadRecords();
  install_keyboard();
  install_mouse();
  installSoundQuietly();
  install_timer();
  install_int_ex(timerTick, BPS_TO_TIMER(60));
  // A playback in the window shows its seek rail under the game's picture.
  if (replayRequest.mode == REPLAY_PLAY) pictureStripRows = SEEK_RAIL_ROWS;
  openDisplay();
  loadGameData();
}

void loadGameData() {
  // World-sized bitmaps (up to 20 MB) come from the heap rather than from
  // mappings of their own, and the heap keeps what they free, so a level's
  // new map and backdrop take the memory the old ones leave instead of
  // faulting in fresh pages during the tick that begins the level.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  // The first level's organ map is read beside the rest of start-up.
  readPictureAhead(nextStoryMap());
  loadFontAndBackdrops();
  session.backBuffer = create_bitmap(PICTURE_WIDTH, PICTURE_HEIGHT);
  loadPicturesAndSamples();
  startWorldAsLaunched();
  loadShipPictures();
  // The simulation moves the ship and the missiles by sizes of its own.
  if (const char* problem = objectPictureProblem()) fatalError("cannot use the pictures: %s", problem);
  openMusic();
}

void startWorldAsLaunched() {
  // Drawn from the generator before it is seeded, as the game always has.
  world.random = seededRandom(1);
  world.backdrop = makeBackdrop(assets.backdropPictures[randomInt(3)], 0, 0, 64);
  loadLevelMap("stomach.bmp");
  world.terrainMask = create_bitmap(WORLD_WIDTH, WORLD_HEIGHT);
  world.terrainImage = create_bitmap(WORLD_WIDTH, WORLD_HEIGHT);
  seedRandom(startUpSeed());
}

void setUpLoop() {
  setUpAttractWorld();
  openMainMenu();
  world.lastClockMs = windowFocusedMs();
  beginSession();
}

void shutDown() {
  // A playback never changes the player's files.
  suspendGame();
  keepSettingsForPlayer();
  closeMusic();
}

void runMainLoop() {
  while (session.running && !shutdownRequested()) {
    int ticksRun = 0;
    for (; tickCounter > 0; ticksRun++) logicTick(nextTickInput());
    if (!frameDue(ticksRun)) {
      waitForTick();
      continue;
    }
    MenuItem* clicked = drawFrame(readPointer());
    showPicture(session.backBuffer);
    takeScreenshotOnKey(session.backBuffer);
    if (clicked) {
      recordClick(clicked);
      activateItem(clicked);
      carryOutProgramRequests();
      // A continued game is recorded from its snapshot on.
      if (!session.continuedFrom.empty()) restartRecordingFrom(session.continuedFrom);
    }
    if (tickCounter == 0) waitForTick();
  }
}
