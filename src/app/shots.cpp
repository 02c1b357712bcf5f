// Pictures at exact ticks of a recording (see shots.h).
#include "app/shots.h"

#include <algorithm>
#include <cstdio>

#include "app/display.h"
#include "app/replay.h"
#include "app/startup.h"
#include "app/tick.h"
#include "base/paths.h"
#include "base/png_file.h"
#include "base/replay_file.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/signals.h"
#include "flow/player_files.h"
#include "front/frame.h"
#include "sim/world.h"

#include <allegro.h>

std::vector<ShotRequest> shotRequests;
bool shotsWithoutWindow = false;

bool parseShotRequest(const std::string& text, ShotRequest& shot, std::string& error) {
  size_t colon = text.find(':');
  std::string tick = text.substr(0, colon);
  if (colon == std::string::npos || tick.empty() || tick.size() > 9 ||
      tick.find_first_not_of("0123456789") != std::string::npos) {
    error = "--shot takes TICK:FILE.png, a tick count, a colon and a file name, not '" + text + "'";
    return false;
  }
  shot.tick = (uint32_t)std::stoul(tick);
  shot.path = text.substr(colon + 1);
  if (shot.tick > REPLAY_MAX_TICKS) {
    error = "--shot " + tick + ": no recording is that long";
    return false;
  }
  std::string suffix = shot.path.size() >= 4 ? shot.path.substr(shot.path.size() - 4) : "";
  std::transform(suffix.begin(), suffix.end(), suffix.begin(), ::tolower);
  if (shot.path.size() <= 4 || suffix != ".png") {
    error = "--shot " + text + ": the picture's file name must end in .png";
    return false;
  }
  return true;
}

namespace {

// The frame of the tick just played, drawn with the recording's pointer, as
// a playback draws it; shown in the window when there is one.
void drawTickFrame() {
  drawFrame({world.tickInput.pointerX, world.tickInput.pointerY, world.tickInput.buttons});
  if (!shotsWithoutWindow) showPicture(session.backBuffer);
}

// Writes the pictures of tick `tick`, from `next` on; false when one failed.
bool writeShotsOf(uint32_t tick, size_t& next) {
  bool written = true;
  for (; next < shotRequests.size() && shotRequests[next].tick == tick; next++) {
    std::string error;
    if (savePng(shotRequests[next].path, session.backBuffer, error)) {
      std::printf("tick %u: %s\n", tick, shotRequests[next].path.c_str());
    } else {
      std::fprintf(stderr, "quellbane: %s\n", error.c_str());
      written = false;
    }
  }
  return written;
}

void startShotRun() {
  if (shotsWithoutWindow) {
    // The player's colour depth, as a window would have it.
    setUpFileLocations();
    loadSettings();
    startWithPlayersFiles();
    startUpHeadless();
    return;
  }
  startUp();
  setUpLoop();
}

}  // namespace

int runShots() {
  std::stable_sort(shotRequests.begin(), shotRequests.end(),
                   [](const ShotRequest& a, const ShotRequest& b) { return a.tick < b.tick; });
  if (shotRequests.back().tick > playbackLength()) {
    std::fprintf(stderr, "quellbane: --shot %u: the recording ends at tick %zu\n",
                 shotRequests.back().tick, playbackLength());
    return 2;
  }
  startShotRun();
  size_t next = 0;
  bool written = true;
  drawTickFrame();
  written &= writeShotsOf(0, next);
  // Escape ends the run early, as it ends a playback.
  while (next < shotRequests.size() && !shutdownRequested() && !key[KEY_ESC] &&
         !playbackFinished()) {
    tickCounter = 1;
    logicTick(nextTickInput());
    drawTickFrame();
    written &= writeShotsOf((uint32_t)playbackTick(), next);
  }
  if (!shotsWithoutWindow) shutDown();
  if (next < shotRequests.size()) {
    std::fprintf(stderr, "quellbane: stopped at tick %zu before the picture of tick %u\n",
                 playbackTick(), shotRequests[next].tick);
    return shutdownRequested() ? shutdownStatus() : 1;
  }
  return written ? 0 : 1;
}
