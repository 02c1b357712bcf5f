// The program's frame: shell state, the logic tick in its fixed order, the
// screen fade, the attract drift behind the menus and the victory fireworks.
#include "core/shell.h"

#include <allegro.h>

#include <cmath>

#include "cells/celltypes.h"
#include "core/clock.h"
#include "core/objects.h"
#include "core/sound.h"
#include "frontend/menu.h"
#include "game/endscreens.h"
#include "game/hud.h"
#include "game/story.h"
#include "game/survival.h"
#include "render/banners.h"
#include "render/frame.h"
#include "render/terrain.h"
#include "ship/particles.h"
#include "ship/ship.h"
#include "ship/weapons.h"

std::atomic<int> tickCounter{0};
bool running = true;
int screenMode = 0;
bool paused = false;
int gameTicks = 0;
int uiTicks = 0;
int fadeState = 0;
int fadeAlpha = 0;
int fadeStep = 3;
int fadeColour = 0;
int driftAngle = 45;
FONT* gameFont = nullptr;
BITMAP* backBuffer = nullptr;
int screenWidth = 640;
int screenHeight = 480;

void timerTick() { tickCounter++; }

void startFade(int step, int colour) {
  fadeState = 2;
  fadeAlpha = 0;
  fadeStep = step;
  fadeColour = colour;
}

void resumeGame() {
  lastClockMs = clockMs();
  clearMenu();
  currentMenu = 0;
  paused = false;
}

void quitGame() { running = false; }

static void countDown(int& timer) {
  if (timer > 0) timer--;
}

// The part of the tick that only runs while the world is not frozen.
static void worldStep() {
  if (screenMode == 2 && gameTicks % 15 == 0) fireworkBurst();
  updateObjects();
  shakeAmount = shakeAmount > 1 ? shakeAmount - 1 : 0;
  countDown(laserSoundTimer);
  countDown(weaponFlashTimer);
  countDown(musicFadeTimer);
  countDown(bannerTimer);
  gameTicks++;
  musicUpkeep();
  if (survivalMode) survivalClockStep();
  lastClockMs = clockMs();
  if (screenMode == 0) shakeAmount = 0;
}

// A cleared wave fades out; the change of wave happens under full cover.
static void checkWaveEnd() {
  if (cellCount >= 1 || screenMode != 1 || fadeState != 0 || paused) return;
  if (survivalMode)
    startFade(6, makecol(255, 64, 64));
  else if (level != 4)
    startFade(2, wave < 4 ? makecol(255, 255, 255) : makecol(0, 0, 0));
}

void logicTick() {
  tickCounter--;
  bool worldRan = !paused;
  if (paused) {
    shakeAmount = 0;
    keepMusicPlaying();  // the pause menu and the end boxes keep their music
  } else
    worldStep();
  uiTicks++;
  // From wave 2 on, a lost ship ends a survival game.
  if (survivalShipLost()) openSurvivalOver();
  handleMenuKeys();
  checkWaveEnd();
  if (worldRan) playBannerSounds();
  updateCamera();
  if (fadeState != 0) {
    stepFade();
    musicFollowsFade();
  }
  // The final level has no wave-end fade: once the final cell is dead the
  // story moves on as soon as its music has faded.
  if (level == 4 && cellCount < 1 && !survivalMode) advanceStory();
}

// What the fade hides when it covers the screen completely.
// The first rule that applies wins: a cleared wave, then a survival wave whose
// time is up, then the ship's respawn placement in a story game.
static void fadeCovered() {
  if (cellCount < 1) {
    if (survivalMode)
      advanceSurvival();
    else
      advanceStory();
    return;
  }
  if (survivalMode && waveTimeUp()) {
    advanceSurvival();
    return;
  }
  if (!survivalMode && playerShip && !playerShip->inPlay && !paused) {
    if (playerShip->lives < 0) {
      openGameOver();
      return;
    }
    playerShip->originX = playerShip->respawnX;
    playerShip->x = playerShip->originX;
    playerShip->originY = playerShip->respawnY;
    playerShip->y = playerShip->originY;
  }
}

void stepFade() {
  if (fadeState == 2) fadeAlpha += fadeStep;
  if (fadeState == 1) fadeAlpha -= fadeStep;
  if (fadeAlpha > 255) {
    fadeState = 1;
    fadeAlpha = 255;
    fadeCovered();
  } else if (fadeAlpha < 0) {
    fadeState = 0;
    fadeAlpha = 0;
  }
}

void attractDrift() {
  int worldWidth = terrainMask->w, worldHeight = terrainMask->h;
  cameraX = (int)(cameraX + 4 * std::cos(driftAngle * 0.01745328));
  if (cameraX + screenWidth >= worldWidth) {
    cameraX = worldWidth - screenWidth;
    driftAngle = 180 - driftAngle;
  }
  if (cameraX <= 0) {
    cameraX = 0;
    driftAngle = 180 - driftAngle;
  }
  cameraY = (int)(cameraY + 4 * std::sin(driftAngle * 0.01745328));
  if (cameraY + screenHeight >= worldHeight) {
    cameraY = worldHeight - screenHeight;
    driftAngle = 360 - driftAngle;
  }
  if (cameraY <= 0) {
    cameraY = 0;
    driftAngle = 360 - driftAngle;
  }
}

void fireworkBurst() {
  float x = cameraX + randomInt(screenWidth);
  float y = cameraY + randomInt(screenHeight);
  int red = 128 + randomInt(128);
  int green = 128 + randomInt(128);
  int blue = 128 + randomInt(128);
  spawnParticles(50, x, y, 1, red, green, blue, 255, 96, 96, 96, 0, 0, 359, 1.0f, 2.0f, 0.99f, 80,
                 0, 2);
}
