// shipdata.cfg as the game reads it at start-up: any bytes unlock model 1
// and then a run of the next models, never a crash.
#include <cstdlib>

#include "base/settings.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUpFuzzing();
  writeWholeFile("shipdata.cfg", data, size);
  for (int& unlocked : player.shipUnlocked) unlocked = 0;
  player.shipUnlocked[0] = 1;
  loadSettings();
  // Unlocks are a run from model 1: no gap, nothing but 0 and 1.
  bool gap = false;
  for (int unlocked : player.shipUnlocked) {
    if (unlocked != 0 && unlocked != 1) std::abort();
    if (unlocked && gap) std::abort();
    gap = gap || !unlocked;
  }
  return 0;
}
