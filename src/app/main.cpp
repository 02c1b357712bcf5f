// Program entry: start up, build the attract world, run until "Exit" or a
// request to end from outside, then save and close; or play a recording back
// (app/replay.h).
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/options.h"
#include "app/replay.h"
#include "app/shots.h"
#include "app/startup.h"
#include "base/signals.h"
#include "sim/world.h"

namespace {

// What was printed must have been written: a closed pipe on the standard
// output (SIGPIPE is ignored) is a failed run, said on the standard error.
int checkOutput(int status) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "quellbane: cannot write to the standard output: %s\n", std::strerror(errno));
  return status != 0 ? status : 1;
}

int run(int argc, char** argv) {
  if (int status = handleCommandLine(argc, argv); status >= 0) return status;
  if (playingBack() && !loadRequestedReplay()) return 2;
  if (!shotRequests.empty()) return runShots();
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

}  // namespace

int main(int argc, char** argv) {
  ignoreWriteSignals();
  return checkOutput(run(argc, argv));
}
END_OF_MAIN()
