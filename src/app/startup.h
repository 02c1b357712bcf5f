// Start-up, the set-up of the attract world, the main loop and shutdown.
#pragma once

#include "sim/world.h"

// Installs Allegro and its drivers, sets the graphics mode and loads every asset.
void startUp();
// The assets, the back buffer, the terrain, the seeding of the game's generator and the
// music, once Allegro runs and the colour depth is set (startUp's second half,
// also the start of a playback without a window).
void loadGameData();
// The world as the program starts it, before the loop's set-up: the
// backdrop drawn from the generator before it is seeded, the first map, new
// terrain bitmaps, then the generator seeded (startUpSeed). loadGameData
// ends with it; a recording played from within the program starts it again.
void startWorldAsLaunched();
// Everything made once before the first pass of the loop: the attract world
// behind the menus and the camera's starting point.
void setUpLoop();
// Runs owed logic ticks, then draws a frame when one is due (display.h's
// frameDue) and sleeps until the next tick, until `running` is cleared.
void runMainLoop();
// After the loop: writes the settings and unlocked ships, then closes the
// music streams and the music library.
void shutDown();
