// The attract world: the live arena behind the menus, with roaming cells and
// a drifting camera, made at start-up and again after a survival game.
#pragma once

#include "sim/world.h"

// A fresh backdrop over the current organ map with a new tunnel network.
void buildAttractWorld();
// Everything the attract world needs before the first tick: the ship record,
// the world, the roaming cells, the camera's starting point and the menus'
// colour.
void setUpAttractWorld();
