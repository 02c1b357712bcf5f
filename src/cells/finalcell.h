// The giant cell of the last story level.
#pragma once

struct GameObject;

// The final cell while it lives; none otherwise.
extern GameObject* finalCell;
// Ticks left in the final cell's current phase.
extern int finalCellTimer;

// The final cell's own tick, run by updateCell in place of an ordinary cell's.
void updateFinalCell(GameObject* cell);
