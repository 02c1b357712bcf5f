// The view's own random numbers: a 32-bit xorshift generator, fast and good
// enough for flicker, kept apart from the game's sequence.
#include "view/cosmetic_random.h"

namespace {

uint32_t state = 2463534242u;

}  // namespace

void seedCosmeticRandom(uint32_t seed) { state = seed ? seed : 2463534242u; }

int cosmeticRandom(int n) {
  if (n <= 0) return 0;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return (int)(state % (uint32_t)n);
}
