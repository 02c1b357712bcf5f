// Whole sessions played through the program's own headless start-up and
// recording code by a scripted pilot: what the replay tests record and play
// back, and what the recorders write as the kept recordings.
#pragma once

#include <cstdint>
#include <vector>

#include "app/replay.h"

struct Script {
  const char* name;
  unsigned seed;
  bool survival;
  int difficulty;
  int maxTicks;
  int stopAtLevel;  // story: stop once this level has begun (0: at the victory)
  int stopAtWave;   // survival: stop once this wave has begun
};

// Plays the script through the recording code at colour depth `depth`; the
// world hash after every tick goes to `hashes` when given (a hash of the
// whole terrain each tick is slow).
Replay recordScript(const Script& s, std::vector<uint64_t>* hashes, int depth = 32);
