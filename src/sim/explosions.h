// Blasts: one call makes the sound, the fiery ring, the flame and smoke puffs,
// the bubbles, and shoves and hurts the ship and every cell in reach. The
// puffs (kinds 12 and 13) are the only part of a blast that lives on.
#pragma once

struct GameObject;

// A blast at (x, y). Size (pixels) sets the reach of every effect, intensity
// (1 to 4) how many puffs there are and how long they keep flaring.
void spawnExplosion(float x, float y, int size, int intensity);

