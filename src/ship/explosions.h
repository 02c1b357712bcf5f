// Blasts: one call makes the sound, the fiery ring, the flame and smoke puffs,
// the bubbles, and shoves and hurts the ship and every cell in reach. The
// puffs (kinds 12 and 13) are the only part of a blast that lives on.
#pragma once

struct GameObject;

// A blast at (x, y). Size (pixels) sets the reach of every effect, intensity
// (1 to 4) how many puffs there are and how long they keep flaring.
void spawnExplosion(float x, float y, int size, int intensity);

// Puffs are drawn from their 24 x 24 strips with their top-left at (sx, sy):
// a flame puff only from life 20 down, a smoke puff from life 30 down.
void drawFlamePuff(GameObject* puff, int sx, int sy);
void drawSmokePuff(GameObject* puff, int sx, int sy);
