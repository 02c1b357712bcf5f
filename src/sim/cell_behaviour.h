// What an ordinary cell does each tick: its timers and division, jostling,
// steering by behaviour with its attacks, the wall bounce, burrowing bites
// with growth and healing, and the move.
#pragma once

struct BITMAP;
struct GameObject;

// The per-tick update of every cell (kind 8); the final cell is handed on.
void updateCell(GameObject* cell);
// Accelerates the cell by `scale` x its thrust along its `angle` (degrees).
void thrustAlongAngle(GameObject* cell, float scale);
// The ship exists and is in play (not in its respawn sequence).
bool shipInPlay();
// The ship's centre: its position plus the integer halves of its sprite.
void shipCentre(float& cx, float& cy);
// The move of a cell: velocity clamped to its top speed, added, slowed by
// drag; then a cell exactly on the world's first or last row or column is
// moved one pixel in.
void moveCell(GameObject* cell);
// Splits off a copy of the cell next to it.
void divideCell(GameObject* cell);
// do_circle's callback for a bite: one pixel in 20 of the ring, when it is
// wall, flashes the eating cell, throws sparks and may grow or heal it.
void eatTerrainPixel(BITMAP* bitmap, int px, int py, int unused);
