// The font check: any bytes are refused or passed, and a grid it passes is
// read by Allegro's font loader without a crash.
#include <allegro.h>

#include "base/data_check.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUpFuzzing();
  if (fontPcxBytesProblem(data, size)) return 0;
  writeWholeFile("font.pcx", data, size);
  if (FONT* font = load_font("font.pcx", nullptr, nullptr)) destroy_font(font);
  return 0;
}
