// Program entry: start up, build the attract world, run until "Exit" or a
// request to end from outside, then save and close; or play a recording back
// (app/replay.h).
#include <allegro.h>

#include "app/options.h"
#include "app/replay.h"
#include "app/startup.h"
#include "base/signals.h"

int main(int argc, char** argv) {
  if (int status = handleCommandLine(argc, argv); status >= 0) return status;
  if (playingBack() && !loadRequestedReplay()) return 2;
  if (replayRequest.mode == REPLAY_TIMEDEMO_HEADLESS) return runHeadlessTimedemo();
  startUp();
  setUpLoop();
  int status = 0;
  if (replayRequest.mode == REPLAY_PLAY)
    status = runPlayback();
  else if (replayRequest.mode == REPLAY_TIMEDEMO)
    status = runTimedemo();
  else {
    runMainLoop();
    saveSessionRecording();
  }
  shutDown();
  return status != 0 ? status : shutdownStatus();
}
END_OF_MAIN()
