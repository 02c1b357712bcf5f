// Program entry: start up, build the attract world, run until "Exit".
#include <allegro.h>

#include "app/startup.h"

int main() {
  startUp();
  setUpLoop();
  runMainLoop();
  shutDown();
  return 0;
}
END_OF_MAIN()
