// The giant cell of the last story level.
#include "cells/finalcell.h"

GameObject* finalCell = nullptr;
int finalCellTimer = 0;

// The final cell's phases (dormant, sentry, spawner, charger, bomber, death
// throes) are not written yet; until they are, the giant cell lies still.
void updateFinalCell(GameObject* cell) {}
