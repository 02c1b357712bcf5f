// What an ordinary cell does each tick: its timers and division, jostling,
// steering by behaviour with its attacks, the wall bounce, burrowing bites
// with growth and healing, and the move.
#pragma once

struct BITMAP;
struct GameObject;

// The cell whose bite is being made; read by eatTerrainPixel.
extern GameObject* eatingCell;

// The per-tick update of every cell (kind 8); the final cell is handed on.
void updateCell(GameObject* cell);
// The move of a cell: velocity clamped to its top speed, added, slowed by
// drag; then a cell exactly on the world's first or last row or column is
// moved one pixel in.
void moveCell(GameObject* cell);
// Splits off a copy of the cell next to it.
void divideCell(GameObject* cell);
// do_circle's callback for a bite: one pixel in 20 of the ring, when it is
// wall, flashes the eating cell, throws sparks and may grow or heal it.
void eatTerrainPixel(BITMAP* bitmap, int px, int py, int unused);
