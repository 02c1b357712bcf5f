// Program entry: start up, build the attract world, run until "Exit" or a
// request to end from outside, then save and close.
#include <allegro.h>

#include "app/options.h"
#include "app/startup.h"
#include "base/signals.h"

int main(int argc, char** argv) {
  if (int status = handleCommandLine(argc, argv); status >= 0) return status;
  startUp();
  setUpLoop();
  runMainLoop();
  shutDown();
  return shutdownStatus();
}
END_OF_MAIN()
