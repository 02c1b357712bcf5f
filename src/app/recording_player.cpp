// Playing a recording from within the program (see recording_player.h).
#include "app/recording_player.h"

#include <allegro.h>

#include <cstdio>
#include <utility>

#include "app/display.h"
#include "app/replay.h"
#include "app/scrub.h"
#include "app/startup.h"
#include "app/tick.h"
#include "base/assets.h"
#include "base/menu_items.h"
#include "base/replay_file.h"
#include "base/session.h"
#include "base/settings.h"
#include "flow/game_state.h"
#include "flow/music.h"
#include "flow/records.h"
#include "flow/story.h"
#include "flow/world.h"
#include "sim/state.h"
#include "sim/world.h"

namespace {

// Everything of the player's that a playback replaces.
struct SetAside {
  GameState game;
  Settings settings;
  Records records;
  bool newRecordMade = false;
  bool continueOffered = false;
  bool replaysOffered = false;  // a recording's own menus offer them or not
  int storyStart = -1;          // the story game under way began at this tick
  std::string continuedFrom;
  int menuColour = 0;
  ReplayRequest request;
  Replay recording;  // the session's own, as far as it has gone
};
SetAside aside;
bool playing = false;

}  // namespace

bool beginRecordingPlayback(const std::string& path, std::string& error) {
  Replay replay;
  if (playing || playingBack()) {
    error = "a recording is already playing";
    return false;
  }
  if (!readReplayFile(path, replay, error)) return false;
  playing = true;
  aside.recording = sessionRecording();
  aside.request = replayRequest;
  aside.game.world = std::move(world);
  aside.game.menu = copyMenu();
  aside.game.running = session.running;
  aside.settings = settings;
  aside.records = records, aside.newRecordMade = newRecordMade;
  aside.continueOffered = session.continueOffered, aside.continuedFrom = session.continuedFrom;
  aside.replaysOffered = session.replaysOffered, aside.storyStart = storyStartOfGame();
  aside.menuColour = session.menuColour;

  // The program's start as a playback makes it: no records read, the
  // recording's settings with the player's display, its world from the seed.
  replayRequest = ReplayRequest();
  replayRequest.mode = REPLAY_PLAY;
  replayRequest.playPath = path;
  setReplayToPlay(replay);
  world = World();
  resetWorld();
  records = Records(), newRecordMade = false;
  session.continuedFrom.clear();
  applyReplaySettings();
  startWorldAsLaunched();
  setUpLoop();
  return true;
}

void endRecordingPlayback() {
  if (!playing) return;
  playing = false;
  startKeyFrames();  // lets them go
  replayRequest = aside.request;
  setReplayToPlay(aside.recording);  // recording again, from where it stood
  world = std::move(aside.game.world);
  restoreMenu(aside.game.menu);
  session.running = aside.game.running;
  session.playback = false;
  settings = aside.settings;
  records = aside.records, newRecordMade = aside.newRecordMade;
  session.continueOffered = aside.continueOffered, session.continuedFrom = aside.continuedFrom;
  session.replaysOffered = aside.replaysOffered;
  setStoryStartOfGame(aside.storyStart);
  session.menuColour = aside.menuColour;
  // A playback left in its victory would keep the fireworks going.
  if (assets.fireworksSound && world.screenMode != SCREEN_VICTORY) stop_sample(assets.fireworksSound);
  aside = SetAside();
  switchTrack(world.currentTrack);
  tickCounter = 0;  // the ticks owed while it played are not the game's
}

int playRecordingFile(const std::string& path) {
  std::string error;
  if (!beginRecordingPlayback(path, error)) {
    std::fprintf(stderr, "quellbane: %s\n", error.c_str());
    return 2;
  }
  // The window grows by the rail's strip while it plays, and shrinks back.
  pictureStripRows = SEEK_RAIL_ROWS;
  if (!reopenDisplay()) pictureStripRows = 0;  // the rail then lies over the picture's bottom
  int status = runScrubPlayback();
  endRecordingPlayback();
  pictureStripRows = 0;
  reopenDisplay();
  return status;
}
