// The view's own random numbers, for looks only (the shake of the picture, the
// flicker of bullets and bomb pellets). The game's sequence (randomInt) is never
// touched by drawing, so how many frames are drawn cannot change the game.
#pragma once

#include <cstdint>

// A whole number in [0, n), or 0 when n is 0 or less.
int cosmeticRandom(int n);
// Starts the sequence again from `seed` (tests and recorded games).
void seedCosmeticRandom(uint32_t seed);
