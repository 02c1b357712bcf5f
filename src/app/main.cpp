// Program entry: start up, build the attract world, run until "Exit".
#include <allegro.h>

#include "app/options.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  if (int status = handleCommandLine(argc, argv); status >= 0) return status;
  startUp();
  setUpLoop();
  runMainLoop();
  shutDown();
  return 0;
}
END_OF_MAIN()
