// settings.cfg as the game reads it at start-up: any bytes give settings
// (defaults for what is not there), never a crash or undefined behaviour.
#include <cstdlib>

#include "base/settings.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUpFuzzing();
  writeWholeFile("settings.cfg", data, size);
  loadSettings();
  // The one setting the reader holds to a set of values.
  if (settings.colourDepth != 16 && settings.colourDepth != 24 && settings.colourDepth != 32) std::abort();
  return 0;
}
