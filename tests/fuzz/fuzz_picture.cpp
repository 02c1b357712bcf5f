// The picture check: any bytes are refused or passed, and a picture it
// passes is read by Allegro's loader at the size its header gives.
#include <allegro.h>

#include <cstdlib>

#include "base/data_check.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUpFuzzing();
  if (bmpBytesProblem(data, size, 1, 1)) return 0;
  writeWholeFile("picture.bmp", data, size);
  if (bmpProblem("picture.bmp", 1, 1)) std::abort();  // the file check agrees
  BITMAP* picture = load_bitmap("picture.bmp", nullptr);
  if (!picture) std::abort();
  int width = (int)(data[18] | data[19] << 8 | data[20] << 16 | (unsigned)data[21] << 24);
  if (picture->w != width) std::abort();
  destroy_bitmap(picture);
  return 0;
}
