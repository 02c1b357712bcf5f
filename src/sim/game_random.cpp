// The game's random generator (see game_random.h).
#include "sim/game_random.h"

namespace {

constexpr int DEGREE = 31;      // words of state
constexpr int SEPARATION = 3;   // distance between the two words of a draw
constexpr int WARM_UP = 310;    // draws discarded after seeding

}  // namespace

GameRandom seededRandom(uint32_t seed) {
  GameRandom random = {};
  if (seed == 0) seed = 1;
  // The seed's bits as a signed word, then each word 16807 times the one
  // before modulo 2^31 - 1 (Schrage's method, so nothing overflows).
  int32_t word = (int32_t)seed;
  random.table[0] = word;
  for (int i = 1; i < DEGREE; i++) {
    int64_t hi = word / 127773;
    int64_t lo = word % 127773;
    int64_t next = 16807 * lo - 2836 * hi;
    if (next < 0) next += 2147483647;
    word = (int32_t)next;
    random.table[i] = word;
  }
  random.front = SEPARATION;
  random.rear = 0;
  for (int i = 0; i < WARM_UP; i++) nextRandom(random);
  return random;
}

int32_t nextRandom(GameRandom& random) {
  uint32_t sum = (uint32_t)random.table[random.front] + (uint32_t)random.table[random.rear];
  random.table[random.front] = (int32_t)sum;
  random.front = (uint8_t)((random.front + 1) % DEGREE);
  random.rear = (uint8_t)((random.rear + 1) % DEGREE);
  return (int32_t)(sum >> 1);
}
