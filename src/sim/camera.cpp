// The camera and its per-tick move.
#include "sim/camera.h"

#include <allegro.h>

#include <cmath>

#include "base/angles.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "sim/object_geometry.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/world.h"

void attractDrift() {
  int worldWidth = world.terrainMask->w, worldHeight = world.terrainMask->h;
  world.cameraX = (int)(world.cameraX + 4 * std::cos(world.driftAngle * DEGREES_TO_RADIANS));
  // Clamping comes with the turn: 180 minus the angle reverses the cosine and keeps the sine, so
  // 30 degrees becomes 150 and the vertical drift is unaffected.
  if (world.cameraX + session.screenWidth >= worldWidth) {
    world.cameraX = worldWidth - session.screenWidth;
    world.driftAngle = 180 - world.driftAngle;
  }
  if (world.cameraX <= 0) {
    world.cameraX = 0;
    world.driftAngle = 180 - world.driftAngle;
  }
  world.cameraY = (int)(world.cameraY + 4 * std::sin(world.driftAngle * DEGREES_TO_RADIANS));
  // 360 minus the angle reverses the sine only, so 150 becomes 210.
  if (world.cameraY + session.screenHeight >= worldHeight) {
    world.cameraY = worldHeight - session.screenHeight;
    world.driftAngle = 360 - world.driftAngle;
  }
  if (world.cameraY <= 0) {
    world.cameraY = 0;
    world.driftAngle = 360 - world.driftAngle;
  }
}

namespace {

// Ignores the world's edges and relies on clampCamera running afterwards.
void followShip() {
  world.cameraX = (int)world.playerShip->x - session.screenWidth / 2 - halfWidth(world.playerShip);
  world.cameraY = (int)world.playerShip->y - session.screenHeight / 2 - halfHeight(world.playerShip);
}

// The view may show 32 rows beyond the top and bottom of the world, never
// beyond its sides.
void clampCamera() {
  int worldWidth = world.terrainMask->w, worldHeight = world.terrainMask->h;
  if (world.cameraX > worldWidth - session.screenWidth) world.cameraX = worldWidth - session.screenWidth;
  // The lower limit is applied last, so it wins when the world is narrower than the view: 600
  // against 800 gives -200, then 0.
  if (world.cameraX < 0) world.cameraX = 0;
  if (world.cameraY > worldHeight - session.screenHeight + 32) world.cameraY = worldHeight - session.screenHeight + 32;
  if (world.cameraY < -32) world.cameraY = -32;
}

}  // namespace

void updateCamera() {
  // The menu test comes first, so a ship still in the world can't pull the view; with neither case
  // true the camera stays put and is only clamped.
  if (session.currentMenu != MENU_NONE)
    attractDrift();
  else if (world.screenMode == SCREEN_PLAYING && world.playerShip)
    followShip();
  clampCamera();
}
