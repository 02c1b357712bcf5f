// The game's own random numbers: an additive lagged-Fibonacci generator of
// 31 words (x[n] = x[n-3] + x[n-31], the low bit dropped), seeded through
// the minimal standard multiplier and run on 310 draws. It gives exactly the
// sequence glibc's rand() gives for the same seed, so recordings made when
// the game drew from the C library replay unchanged, on any C library. Its
// whole state is this record, which the world holds: a copy of the world
// draws the same numbers as the original.
#pragma once

#include <cstdint>

struct GameRandom {
  int32_t table[31];
  uint8_t front;  // the word the next draw adds to
  uint8_t rear;   // the word added to it
};

GameRandom seededRandom(uint32_t seed);
// The next number, 0 to 2^31 - 1.
int32_t nextRandom(GameRandom& random);
