// The camera and its per-tick move.
#include "sim/camera.h"

#include <allegro.h>

#include <cmath>

#include "base/angles.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/screen.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"

int cameraX = 0;
int cameraY = 0;
float shakeAmount = 0;
int driftAngle = 45;

void attractDrift() {
  int worldWidth = terrainMask->w, worldHeight = terrainMask->h;
  cameraX = (int)(cameraX + 4 * std::cos(driftAngle * DEGREES_TO_RADIANS));
  if (cameraX + screenWidth >= worldWidth) {
    cameraX = worldWidth - screenWidth;
    driftAngle = 180 - driftAngle;
  }
  if (cameraX <= 0) {
    cameraX = 0;
    driftAngle = 180 - driftAngle;
  }
  cameraY = (int)(cameraY + 4 * std::sin(driftAngle * DEGREES_TO_RADIANS));
  if (cameraY + screenHeight >= worldHeight) {
    cameraY = worldHeight - screenHeight;
    driftAngle = 360 - driftAngle;
  }
  if (cameraY <= 0) {
    cameraY = 0;
    driftAngle = 360 - driftAngle;
  }
}

namespace {

void followShip() {
  cameraX = (int)playerShip->x - screenWidth / 2 - playerShip->sprite->w / 2;
  cameraY = (int)playerShip->y - screenHeight / 2 - playerShip->sprite->h / 2;
}

// The view may show 32 rows beyond the top and bottom of the world, never
// beyond its sides.
void clampCamera() {
  int worldWidth = terrainMask->w, worldHeight = terrainMask->h;
  if (cameraX > worldWidth - screenWidth) cameraX = worldWidth - screenWidth;
  if (cameraX < 0) cameraX = 0;
  if (cameraY > worldHeight - screenHeight + 32) cameraY = worldHeight - screenHeight + 32;
  if (cameraY < -32) cameraY = -32;
}

}  // namespace

void updateCamera() {
  if (currentMenu != MENU_NONE)
    attractDrift();
  else if (screenMode == SCREEN_PLAYING && playerShip)
    followShip();
  clampCamera();
}
