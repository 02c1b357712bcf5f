// Survival mode: endless numbered waves, each arriving cell by cell in a
// geometric pattern and each with a time limit that shrinks from wave to wave.
#include "flow/survival.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "base/angles.h"
#include "base/assets.h"
#include "base/clock.h"
#include "base/input.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/sound.h"
#include "flow/endscreens.h"
#include "flow/music.h"
#include "flow/story.h"
#include "sim/cell_types.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"

// Wave 1 can end while the ship is out of play, on its first arrival or on
// its way back after being destroyed there (its few cells all gone, or its
// time up). Such a ship was never lost after wave 1: it is let arrive.

namespace {

const int SURVIVAL_TRACK = 5;

// Every fifth wave the arena gets a new look; the walls keep their holes.
void replaceBackdrop() {
  BITMAP* picture = assets.backdropPictures[randomInt(3)];
  int red = randomInt(256);
  int green = randomInt(256);
  int blue = randomInt(256);
  world.backdrop.reset();  // first, so the new backdrop can take its memory
  world.backdrop = makeBackdrop(picture, red, green, blue);
}

// A tenth of each slot's capacity back; an unlimited slot (-1) stays so.
void topUpAmmo() {
  for (WeaponSlot& slot : world.weaponSlots) {
    double topped = std::min((double)slot.maxAmmo, slot.ammo + 0.1 * slot.maxAmmo);
    slot.ammo = (int)topped;
  }
}

// The game's first wave: the ship arrives at the centre of a cleared hall.
void placeShipAtCentre() {
  int centreX = world.terrainMask->w / 2, centreY = world.terrainMask->h / 2;
  GameObject* ship = world.playerShip;
  ship->originX = ship->x = (float)centreX;
  ship->originY = ship->y = (float)centreY;
  ship->inPlay = 0;
  ship->respawnX = ship->x;
  ship->respawnY = ship->y;
  world.respawnTimer = 240;
  carveHole(centreX, centreY, 900);
}

// The pattern's parameters, drawn in this order for each pattern.
void drawPatternParameters() {
  switch (world.spawnPattern) {
    case 1:
    case 2:
      world.patternAmplitude = randomInt(250) + 200;
      world.patternLength = randomInt(500) + 200;
      world.patternSweep = randomInt(1800) + 360;
      break;
    case 3:
      world.patternLength = randomInt(600) + 300;
      break;
    case 4:
      world.patternSweep = (int)(randomInt(720) + 540.0);
      world.patternAmplitude = randomInt(250) + 200;
      world.patternLength = randomInt(250) + 300;
      break;
    case 5:
      world.patternAmplitude = randomInt(400) + 400;
      world.patternSweep = randomInt(360);
      break;
    case 6:
      world.patternAmplitude = randomInt(8) + 2;
      break;
  }
}

void startSpawnRun() {
  world.spawnCentreX = randomInt(800) + world.terrainMask->w / 2 - 400;
  world.spawnCentreY = randomInt(800) + world.terrainMask->h / 2 - 400;
  world.spawnPattern = randomInt(6) + 1;
  drawPatternParameters();
  do {
    world.spawnCellType = randomInt(12);
  } while (world.spawnCellType == 7);
  world.spawnCount = std::max(1, (30 * world.wave + 50) / cellTypes[world.spawnCellType].spawnCost);
  world.spawnClock = world.spawnDuration = randomInt(300) + 60;
}

// Waves 7, 14, 21 and 28 each hand out a ship model while it is still locked;
// the new-ship box pauses the game over the new wave.
void unlockShip() {
  int model = modelUnlockedAtWave(world.wave);
  if (model != 0 && !world.shipUnlocked[model - 1]) openShipUnlocked(model);
}

}  // namespace

void advanceSurvival() {
  world.wave++;
  if (world.wave == 1) world.shipReturningFromWave1 = false;
  if (world.wave == 2) world.shipReturningFromWave1 = world.playerShip && !world.playerShip->inPlay;
  world.waveTimeMs = 0;
  world.bannerTimer = 200;
  if (world.currentTrack != SURVIVAL_TRACK) switchTrack(SURVIVAL_TRACK);
  if (world.wave % 5 == 0) replaceBackdrop();
  topUpAmmo();
  world.shipHealth = std::min(100.0f, world.shipHealth + 30);
  if (world.wave == 1) placeShipAtCentre();
  startSpawnRun();
  world.waveTimeLimit = (120 - world.wave) * 30;
  unlockShip();
}

bool survivalShipLost() {
  const GameObject* ship = world.playerShip;
  if (!world.survivalMode || !ship || world.wave <= 1 || world.screenMode != SCREEN_PLAYING) return false;
  if (ship->inPlay) world.shipReturningFromWave1 = false;
  return !ship->inPlay && !world.shipReturningFromWave1;
}

bool waveTimeUp() { return world.waveTimeMs / 1000 * 60 >= world.waveTimeLimit; }

void survivalClockStep() {
  world.survivalTimeMs += (int)(world.tickInput.clockMs - world.lastClockMs);
  world.waveTimeMs += (int)(world.tickInput.clockMs - world.lastClockMs);
  spawnStep();
  if (waveTimeUp() && world.fadeState == FADE_NONE && world.screenMode == SCREEN_PLAYING) startFade(6, makecol(255, 64, 64));
}

namespace {

// Where the spawn of step k goes; h runs from near 0 to near 1 as k falls.
void spawnPosition(int k, int& x, int& y) {
  double u = (double)k / world.spawnCount, h = 1 - u;
  double cx = world.spawnCentreX, cy = world.spawnCentreY;
  int a = world.patternAmplitude, b = world.patternSweep, l = world.patternLength;
  switch (world.spawnPattern) {
    case 1:
      x = (int)((world.spawnCentreX - l / 2) + l * h);
      y = (int)(cy + a * std::sin(b * h * DEGREES_TO_RADIANS));
      break;
    case 2:
      x = (int)(cx + a * std::sin(b * h * DEGREES_TO_RADIANS));
      y = (int)((world.spawnCentreY - l / 2) + l * h);
      break;
    case 3:
      x = (int)(cx + l * std::cos(360 * u * DEGREES_TO_RADIANS));
      y = (int)(cy + l * std::sin(360 * u * DEGREES_TO_RADIANS));
      break;
    case 4: {
      double r = a * h + l;
      x = (int)(cx + r * std::cos(b * h * DEGREES_TO_RADIANS));
      y = (int)(cy + r * std::sin(b * h * DEGREES_TO_RADIANS));
      break;
    }
    case 5:
      x = (int)(cx + h * a * std::cos(b * DEGREES_TO_RADIANS));
      y = (int)(cy + h * a * std::sin(b * DEGREES_TO_RADIANS));
      break;
    default:  // 6, the burst: every cell starts at the centre
      x = world.spawnCentreX;
      y = world.spawnCentreY;
      break;
  }
}

}  // namespace

void spawnStep() {
  world.spawnClock--;
  if (world.spawnClock <= 0) return;
  int p = std::max(1, world.spawnDuration / world.spawnCount);
  int k = world.spawnClock / p;
  if (world.spawnClock % p != 0 && world.spawnClock != world.spawnDuration - 1) return;
  int x, y;
  spawnPosition(k, x, y);
  GameObject* cell = spawnCellWithBurst(x, y, world.spawnCellType);
  if (world.spawnPattern == 6 && cell) {
    double d = randomInt(360) * DEGREES_TO_RADIANS;
    cell->velX = (float)(world.patternAmplitude * std::cos(d));
    cell->velY = (float)(world.patternAmplitude * std::sin(d));
  }
}
