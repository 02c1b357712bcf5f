// The camera: the top-left corner of the view in world pixels, how hard the
// picture shakes, and the camera's per-tick move: following the ship in play,
// drifting across the world behind the menus.
#pragma once

extern int cameraX;
extern int cameraY;
// Set by blows and blasts, running down by one a tick; the view shakes the
// picture by up to this many pixels either way.
extern float shakeAmount;
// Heading in whole degrees of the camera's drift behind the menus.
extern int driftAngle;

// The end of every tick: drift under a menu, follow the ship in play, then
// keep the view inside the world.
void updateCamera();
// Moves the camera along driftAngle, bouncing off the world's edges.
void attractDrift();
