// The world hash's colours: a packed colour is hashed as its channels cut to
// five bits, which must come out the same at every depth the game runs at for
// any colour makecol packs there.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "flow/world.h"

namespace {

// Every colour of the 8-bit cube at each depth: the top five bits of each
// channel survive makecol and getr/getg/getb, and nothing of one channel
// leaks into another.
TEST(WorldHashColours, EveryMakecolColourIsTheSameAtEveryDepth) {
  if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
  int before = get_color_depth();
  for (int depth : {15, 16, 24, 32}) {
    set_color_depth(depth);
    int wrong = 0, firstWrong = -1;
    for (int r = 0; r < 256; r++)
      for (int g = 0; g < 256; g++)
        for (int b = 0; b < 256; b++) {
          int expected = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
          if (depthFreeColour(makecol(r, g, b)) != expected && wrong++ == 0)
            firstWrong = r << 16 | g << 8 | b;
        }
    EXPECT_EQ(wrong, 0) << depth << " bits, first at 0x" << std::hex << firstWrong;
  }
  set_color_depth(before);
}

}  // namespace
