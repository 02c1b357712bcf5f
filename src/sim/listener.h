// Sounds of the world, played only within earshot of the listener.
#pragma once

#include "sim/world.h"

struct SAMPLE;

// True when world point (x, y) lies within one screen width and one screen
// height of the listener: the centre of the ship's sprite during a game, the
// centre of the view otherwise.
bool withinEarshot(int x, int y);
// A sound of the world: played at the full effect volume when within earshot,
// otherwise not at all. Returns the voice, or -1 when nothing plays.
int playAt(SAMPLE* sample, int x, int y);
// A pop at (x, y): pop1.wav when randomInt(100) < 50, pop2.wav otherwise.
int playPopAt(int x, int y);
