// Sounds of the world: heard when they happen near the listener, the centre
// of the ship's sprite during a game and the centre of the view otherwise.
#include "sim/listener.h"

#include <allegro.h>

#include <cstdlib>

#include "base/objects.h"
#include "base/screen.h"
#include "base/sound.h"
#include "sim/camera.h"
#include "sim/ship.h"
#include "sim/state.h"

bool withinEarshot(int x, int y) {
  int listenX, listenY;
  if (screenMode != SCREEN_NO_GAME && playerShip) {
    int halfWidth = playerShip->sprite ? playerShip->sprite->w / 2 : 0;
    int halfHeight = playerShip->sprite ? playerShip->sprite->h / 2 : 0;
    listenX = (int)(playerShip->x + halfWidth);
    listenY = (int)(playerShip->y + halfHeight);
  } else {
    listenX = cameraX + screenWidth / 2;
    listenY = cameraY + screenHeight / 2;
  }
  return std::abs(x - listenX) <= screenWidth && std::abs(y - listenY) <= screenHeight;
}

int playAt(SAMPLE* sample, int x, int y) {
  if (!withinEarshot(x, y)) return -1;
  return playDirect(sample);
}

int playPopAt(int x, int y) { return playAt(popSounds[randomInt(100) < 50 ? 0 : 1], x, y); }
