// Sounds of the world: heard when they happen near the listener, the centre
// of the ship's sprite during a game and the centre of the view otherwise.
#include "sim/listener.h"

#include <allegro.h>

#include <cstdlib>

#include "base/assets.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/sound.h"
#include "sim/camera.h"
#include "sim/object_geometry.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"

bool withinEarshot(int x, int y) {
  int listenX, listenY;
  if (world.screenMode != SCREEN_NO_GAME && world.playerShip) {
    listenX = (int)(world.playerShip->x + halfWidth(world.playerShip));
    listenY = (int)(world.playerShip->y + halfHeight(world.playerShip));
  } else {
    listenX = world.cameraX + session.screenWidth / 2;
    listenY = world.cameraY + session.screenHeight / 2;
  }
  return std::abs(x - listenX) <= session.screenWidth && std::abs(y - listenY) <= session.screenHeight;
}

int playAt(SAMPLE* sample, int x, int y) {
  if (!withinEarshot(x, y)) return -1;
  return playDirect(sample);
}

int playPopAt(int x, int y) { return playAt(assets.popSounds[randomInt(100) < 50 ? 0 : 1], x, y); }
