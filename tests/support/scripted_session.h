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

// The actions `click` carries out are noted here when it is set.
extern std::vector<int>* clickedActions;
// Carries out the enabled button with `action`, recorded as a click.
bool click(int action);
// The menus a player goes through: a new game from the main menu, and an
// answer to a box that came up.
void clickThroughMenus(const Script& s, int tick);
// Aims at the nearest live cell, closes in when far, backs off when close,
// strafes now and then, fires all the time and picks the next loaded weapon
// every four seconds (the golden games' pilot, written as input records).
InputRecord pilot(int tick, uint32_t clock, const InputRecord& before);
// A fresh world started headless as the program starts, with the script's settings.
void startSession(int depth, const Script& s);

// Plays the script through the recording code at colour depth `depth`; the
// world hash after every tick goes to `hashes` when given (a hash of the
// whole terrain each tick is slow).
Replay recordScript(const Script& s, std::vector<uint64_t>* hashes, int depth = 32);
