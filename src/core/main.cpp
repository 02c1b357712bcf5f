// Program entry: start up, build the attract world, run until "Exit" or a
// request to end from outside, then save and close.
#include <allegro.h>

#include "core/signals.h"
#include "core/startup.h"

int main() {
  startUp();
  setUpLoop();
  runMainLoop();
  shutDown();
  return shutdownStatus();
}
END_OF_MAIN()
