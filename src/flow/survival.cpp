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
#include "flow/story.h"
#include "sim/cell_types.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"

uint32_t lastClockMs = 0;

int survivalTimeMs = 0;
int waveTimeMs = 0;
int waveTimeLimit = 0;

int spawnCentreX = 0, spawnCentreY = 0;
uint8_t spawnPattern = 1;
uint8_t spawnCellType = 0;
int spawnCount = 1;
int spawnDuration = 60;
int spawnClock = 0;
int patternAmplitude = 0, patternSweep = 0, patternLength = 0;

// Wave 1 can end while the ship is out of play, on its first arrival or on
// its way back after being destroyed there (its few cells all gone, or its
// time up). Such a ship was never lost after wave 1: it is let arrive.
bool shipReturningFromWave1 = false;

namespace {

const int SURVIVAL_TRACK = 5;

// Every fifth wave the arena gets a new look; the walls keep their holes.
void replaceBackdrop() {
  BITMAP* picture = backdropPictures[randomInt(3)];
  int red = randomInt(256);
  int green = randomInt(256);
  int blue = randomInt(256);
  destroy_bitmap(backdrop);
  backdrop = makeBackdrop(picture, red, green, blue);
}

// A tenth of each slot's capacity back; an unlimited slot (-1) stays so.
void topUpAmmo() {
  for (WeaponSlot& slot : weaponSlots) {
    double topped = std::min((double)slot.maxAmmo, slot.ammo + 0.1 * slot.maxAmmo);
    slot.ammo = (int)topped;
  }
}

// The game's first wave: the ship arrives at the centre of a cleared hall.
void placeShipAtCentre() {
  int centreX = terrainMask->w / 2, centreY = terrainMask->h / 2;
  GameObject* ship = playerShip;
  ship->originX = ship->x = (float)centreX;
  ship->originY = ship->y = (float)centreY;
  ship->inPlay = 0;
  ship->respawnX = ship->x;
  ship->respawnY = ship->y;
  respawnTimer = 240;
  carveHole(centreX, centreY, 900);
}

// The pattern's parameters, drawn in this order for each pattern.
void drawPatternParameters() {
  switch (spawnPattern) {
    case 1:
    case 2:
      patternAmplitude = randomInt(250) + 200;
      patternLength = randomInt(500) + 200;
      patternSweep = randomInt(1800) + 360;
      break;
    case 3:
      patternLength = randomInt(600) + 300;
      break;
    case 4:
      patternSweep = (int)(randomInt(720) + 540.0);
      patternAmplitude = randomInt(250) + 200;
      patternLength = randomInt(250) + 300;
      break;
    case 5:
      patternAmplitude = randomInt(400) + 400;
      patternSweep = randomInt(360);
      break;
    case 6:
      patternAmplitude = randomInt(8) + 2;
      break;
  }
}

void startSpawnRun() {
  spawnCentreX = randomInt(800) + terrainMask->w / 2 - 400;
  spawnCentreY = randomInt(800) + terrainMask->h / 2 - 400;
  spawnPattern = randomInt(6) + 1;
  drawPatternParameters();
  do {
    spawnCellType = randomInt(12);
  } while (spawnCellType == 7);
  spawnCount = std::max(1, (30 * wave + 50) / cellTypes[spawnCellType].spawnCost);
  spawnClock = spawnDuration = randomInt(300) + 60;
}

// Waves 7, 14, 21 and 28 each hand out a ship model while it is still locked;
// the new-ship box pauses the game over the new wave.
void unlockShip() {
  int model = modelUnlockedAtWave(wave);
  if (model != 0 && !shipUnlocked[model - 1]) openShipUnlocked(model);
}

}  // namespace

void advanceSurvival() {
  wave++;
  if (wave == 1) shipReturningFromWave1 = false;
  if (wave == 2) shipReturningFromWave1 = playerShip && !playerShip->inPlay;
  waveTimeMs = 0;
  bannerTimer = 200;
  if (currentTrack != SURVIVAL_TRACK) startTrack(SURVIVAL_TRACK);
  if (wave % 5 == 0) replaceBackdrop();
  topUpAmmo();
  shipHealth = std::min(100.0f, shipHealth + 30);
  if (wave == 1) placeShipAtCentre();
  startSpawnRun();
  waveTimeLimit = (120 - wave) * 30;
  unlockShip();
}

bool survivalShipLost() {
  const GameObject* ship = playerShip;
  if (!survivalMode || !ship || wave <= 1 || screenMode != SCREEN_PLAYING) return false;
  if (ship->inPlay) shipReturningFromWave1 = false;
  return !ship->inPlay && !shipReturningFromWave1;
}

bool waveTimeUp() { return waveTimeMs / 1000 * 60 >= waveTimeLimit; }

void survivalClockStep() {
  survivalTimeMs += (int)(tickInput.clockMs - lastClockMs);
  waveTimeMs += (int)(tickInput.clockMs - lastClockMs);
  spawnStep();
  if (waveTimeUp() && fadeState == FADE_NONE && screenMode == SCREEN_PLAYING) startFade(6, makecol(255, 64, 64));
}

namespace {

// Where the spawn of step k goes; h runs from near 0 to near 1 as k falls.
void spawnPosition(int k, int& x, int& y) {
  double u = (double)k / spawnCount, h = 1 - u;
  double cx = spawnCentreX, cy = spawnCentreY;
  int a = patternAmplitude, b = patternSweep, l = patternLength;
  switch (spawnPattern) {
    case 1:
      x = (int)((spawnCentreX - l / 2) + l * h);
      y = (int)(cy + a * std::sin(b * h * DEGREES_TO_RADIANS));
      break;
    case 2:
      x = (int)(cx + a * std::sin(b * h * DEGREES_TO_RADIANS));
      y = (int)((spawnCentreY - l / 2) + l * h);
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
      x = spawnCentreX;
      y = spawnCentreY;
      break;
  }
}

}  // namespace

void spawnStep() {
  spawnClock--;
  if (spawnClock <= 0) return;
  int p = std::max(1, spawnDuration / spawnCount);
  int k = spawnClock / p;
  if (spawnClock % p != 0 && spawnClock != spawnDuration - 1) return;
  int x, y;
  spawnPosition(k, x, y);
  GameObject* cell = spawnCellWithBurst(x, y, spawnCellType);
  if (spawnPattern == 6 && cell) {
    double d = randomInt(360) * DEGREES_TO_RADIANS;
    cell->velX = (float)(patternAmplitude * std::cos(d));
    cell->velY = (float)(patternAmplitude * std::sin(d));
  }
}
