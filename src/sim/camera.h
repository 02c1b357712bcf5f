// The camera: the top-left corner of the view in world pixels, how hard the
// picture shakes, and the camera's per-tick move: following the ship in play,
// drifting across the world behind the menus.
#pragma once

#include "sim/world.h"

// The end of every tick: drift under a menu, follow the ship in play, then
// keep the view inside the world.
void updateCamera();
// Moves the camera along driftAngle, bouncing off the world's edges.
void attractDrift();
