// The view's own random numbers: a 32-bit xorshift generator, fast and good
// enough for flicker, kept apart from the game's sequence. Its state is the
// session's, never the world's.
#include "view/cosmetic_random.h"

#include "base/session.h"

void seedCosmeticRandom(uint32_t seed) { session.cosmeticState = seed ? seed : 2463534242u; }

int cosmeticRandom(int n) {
  if (n <= 0) return 0;
  uint32_t& state = session.cosmeticState;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return (int)(state % (uint32_t)n);
}
