// The giant cell of the last story level: a phase machine driven by its
// health and a phase timer.
//
// Its fields take their own meanings: `life` is the sub-phase of the middle
// health band (0 spawn next, -1 retreat next, -2 retreating), `splitTimer` the
// cell type of the children it throws and `splitPeriod` how many it has
// thrown in the current spawning phase.
#include "sim/final_cell.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "base/angles.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/sound.h"
#include "sim/bombs.h"
#include "sim/cell_behaviour.h"
#include "sim/cell_damage.h"
#include "sim/cell_types.h"
#include "sim/explosions.h"
#include "sim/listener.h"
#include "sim/membrane.h"
#include "sim/particles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/world.h"

namespace {

void setColour(GameObject* cell, int red, int green, int blue) {
  cell->red = red;
  cell->green = green;
  cell->blue = blue;
}

float distanceToShipCentre(const GameObject* cell) {
  float cx, cy;
  shipCentre(cx, cy);
  return std::hypot(cx - cell->x, cy - cell->y);
}

// Points the cell at the ship's centre.
void faceShip(GameObject* cell) {
  float cx, cy;
  shipCentre(cx, cy);
  cell->angle = (float)(std::atan2(cy - cell->y, cx - cell->x) * RADIANS_TO_DEGREES);
}

// The cycle of the middle band: spawn, retreat, charge, spawn again.
void chooseMiddleBandPhase(GameObject* cell) {
  setColour(cell, 200, 100, 0);
  if (cell->life == 0) {
    cell->behaviour = PHASE_SPAWNER;
    cell->splitTimer = randomInt(6);
    cell->splitPeriod = 0;
    cell->life = -1;
    world.finalCellTimer = 120;
  } else if (cell->life == -1) {
    cell->behaviour = PHASE_CHARGER;
    cell->life = -2;
    world.finalCellTimer = 800;
  } else {
    cell->behaviour = PHASE_CHARGER;
    cell->life = 0;
    world.finalCellTimer = 180;
  }
}

void die(GameObject* cell);

// Reports false when the cell has died and the tick must end here.
bool choosePhase(GameObject* cell) {
  int h = cell->health;
  if (h >= 3500) {
    cell->behaviour = PHASE_DORMANT;
    setColour(cell, 255, 255, 0);
    world.finalCellTimer = 120;
  } else if (h >= 2500) {
    cell->behaviour = PHASE_SENTRY;
    setColour(cell, 128, 0, 64);
    world.finalCellTimer = 120;
  } else if (h >= 1500) {
    chooseMiddleBandPhase(cell);
  } else if (h >= 500) {
    if (cell->behaviour == PHASE_BOMBER) {
      cell->behaviour = PHASE_SENTRY;
      setColour(cell, 0, 0, 128);
      world.finalCellTimer = 300;
    } else {
      cell->behaviour = PHASE_BOMBER;
      setColour(cell, 0, 0, 255);
      world.finalCellTimer = 1000;
    }
  } else if (h >= 1) {
    // The timer is left at 0, so the choice is made again every tick.
    cell->behaviour = PHASE_CHARGER;
    cell->life = -1;
    setColour(cell, 128, 0, 0);
  } else if (cell->behaviour != PHASE_DEATH_THROES) {
    cell->behaviour = PHASE_DEATH_THROES;
    setColour(cell, 128, 0, 0);
    world.finalCellTimer = 420;
  } else {
    die(cell);
    return false;
  }
  return true;
}

// A fan of four hostile cell bolts around the cell's heading.
void fireBoltFan(GameObject* cell) {
  for (int i = 0; i < 4; i++) {
    GameObject* bolt = newObject(KIND_CELL_BOLT);
    bolt->x = cell->x;
    bolt->y = cell->y;
    bolt->cellType = -1;
    bolt->life = 0;
    bolt->angle = cell->angle + randomInt(60) - 30;
    bolt->velX = 2 * std::cos(bolt->angle * DEGREES_TO_RADIANS_F);
    bolt->velY = 2 * std::sin(bolt->angle * DEGREES_TO_RADIANS_F);
    addObject(world, bolt);
  }
  cell->shotTimer = cell->shotPeriod;
  playAt(assets.blasterSound, (int)cell->x, (int)cell->y);
}

// Closes in to 400 pixels, then fires fans of bolts; it never backs away.
void actSentry(GameObject* cell) {
  faceShip(cell);
  if (distanceToShipCentre(cell) >= 400) {
    thrustAlongAngle(cell, 1);
    return;
  }
  cell->shotTimer = std::max(cell->shotTimer - 1, 0);
  if (cell->shotTimer == 0) fireBoltFan(cell);
}

// Closes in to 300 pixels, drops one bomb, and ends its phase 120 ticks later.
void actBomber(GameObject* cell) {
  faceShip(cell);
  if (distanceToShipCentre(cell) >= 300) {
    thrustAlongAngle(cell, 1);
  } else if (world.finalCellTimer > 120) {
    dropBomb(cell);
    world.finalCellTimer = 120;
  }
}

// Throws children of one type in a spiral, on a rhythm set by their health.
void actSpawner(GameObject* cell) {
  const CellType& type = cellTypes[cell->splitTimer];
  int o = 2 * type.baseHealth;
  int period = o / 3;
  if (world.finalCellTimer % period != 0) return;
  GameObject* child = createCell(nullptr, (int)cell->x, (int)cell->y, cell->splitTimer);
  if (child) {
    child->behaviour = BEHAVIOUR_SEEK;
    child->generations = 0;
    child->angle = (float)(cell->splitPeriod * o);
    child->velX = 10 * std::cos(child->angle * DEGREES_TO_RADIANS_F);
    child->velY = 10 * std::sin(child->angle * DEGREES_TO_RADIANS_F);
  }
  cell->splitPeriod++;
  playPopAt((int)cell->x, (int)cell->y);
  spawnFragments(4, (int)cell->x, (int)cell->y, 0.0f, 359.0f, 0.7f, 0.71f, 7, cell->red,
                 cell->green, cell->blue);
  int bubbles = 4 + randomInt(2);
  spawnBubbles(bubbles, (int)cell->x, (int)cell->y, 16, 4.5f, 16);
}

// Charges at the ship, or backs away from it while retreating.
void actCharger(GameObject* cell) {
  if (distanceToShipCentre(cell) <= cell->radius) return;
  faceShip(cell);
  thrustAlongAngle(cell, cell->life == -2 ? -0.6f : 1.0f);
}

// Red fragments and explosions all around, for the 420 ticks of its end.
void actDeathThroes(GameObject* cell) {
  int t = world.finalCellTimer;
  if (t % 15 == 0) {
    int red = 100 + randomInt(100);
    int dy = randomInt(200) - 100;
    int dx = randomInt(200) - 100;
    spawnFragments(4, (int)(cell->x + dx), (int)(cell->y + dy), 0.0f, 359.0f, 0.7f, 0.71f, 15, red,
                   0, 0);
    playPopAt((int)cell->x, (int)cell->y);
  }
  if (t % 20 == 0) {
    int size = 16 + randomInt(48);
    float ey = cell->y + randomInt(200) - 100;
    float ex = cell->x + randomInt(200) - 100;
    spawnExplosion(ex, ey, size, 4);
  }
}

void act(GameObject* cell) {
  switch (cell->behaviour) {
    case PHASE_SENTRY:
      actSentry(cell);
      break;
    case PHASE_BOMBER:
      actBomber(cell);
      break;
    case PHASE_SPAWNER:
      actSpawner(cell);
      break;
    case PHASE_CHARGER:
      actCharger(cell);
      break;
    case PHASE_DEATH_THROES:
      actDeathThroes(cell);
      break;
    default:  // dormant
      break;
  }
}

// The end of the story's last fight: the music fades and the cell bursts.
// One of the final cell's three dying rings of sparks, each its own tint and speed.
const ParticleStyle deathRing = {
    .count = 100, .scatter = 2,
    .startRed = 255, .startGreen = 255, .startBlue = 255, .startAlpha = 255,
    .endRed = 255, .endGreen = 255, .endBlue = 255, .endAlpha = 0,
    .minDirection = 0, .maxDirection = 359,
    .minSpeed = 0, .maxSpeed = 0, .drag = 0.99f,
    .life = 100, .toMainList = 0, .blendMode = BLEND_ADDITIVE};

void die(GameObject* cell) {
  world.cellCount = 0;
  world.musicFadeTimer = 300;
  cell->dead = 1;
  world.finalCell = nullptr;
  for (int i = 0; i < 6; i++) {
    int red = 100 + randomInt(130);
    int dy = randomInt(200) - 80;
    int dx = randomInt(200) - 80;
    spawnFragments(4, (int)(cell->x + dx), (int)(cell->y + dy), 0.0f, 359.0f, 0.7f, 0.71f, 15, red,
                   0, 0);
    playPopAt((int)cell->x, (int)cell->y);
  }
  carveHole((int)cell->x, (int)cell->y, 100);
  static const int tints[3][3] = {{255, 32, 32}, {32, 255, 32}, {32, 32, 255}};
  static const float speeds[3][2] = {{2.1f, 2.2f}, {2.4f, 2.5f}, {2.7f, 2.8f}};
  for (int i = 0; i < 3; i++) {
    ParticleStyle ring = deathRing;
    ring.endRed = tints[i][0];
    ring.endGreen = tints[i][1];
    ring.endBlue = tints[i][2];
    ring.minSpeed = speeds[i][0];
    ring.maxSpeed = speeds[i][1];
    emitParticles(ring, cell->x, cell->y);
  }
}

// A bite every tick, wider than an ordinary cell's; the eating gives flashes
// and sparks but never growth or healing.
void biteTerrainWide(GameObject* cell) {
  world.eatingCell = cell;
  do_circle(world.terrainMask, (int)cell->x, (int)cell->y, cell->radius + 4, 0, eatTerrainPixel);
  world.eatingCell = nullptr;
  carveHole((int)cell->x, (int)cell->y, cell->radius + 4);
  cell->eatTimer = cell->eatPeriod;
}

// Touching the ship's position hurts it one tick in five.
void hurtTouchingShip(const GameObject* cell) {
  if (!world.playerShip) return;
  if (std::hypot(world.playerShip->x - cell->x, world.playerShip->y - cell->y) > cell->radius) return;
  if (randomInt(100) < 20) damageShip(2);
}

}  // namespace

void updateFinalCell(GameObject* cell) {
  if (cell->dead) return;
  // It thaws thirty times as fast as other cells, but does nothing while frozen.
  cell->frozenTicks = std::max(cell->frozenTicks - 30, 0);
  if (cell->frozenTicks > 0) return;
  stepMembrane(cell, 0.999f);
  hurtTouchingShip(cell);
  // While the ship is out of play the phase machine and its timer stand still.
  if (shipInPlay()) {
    world.finalCellTimer = std::max(world.finalCellTimer - 1, 0);
    if (cell->health > 0 && cell->health < 500) world.finalCellTimer = 0;
    if (world.finalCellTimer == 0 && !choosePhase(cell)) return;
    act(cell);
  }
  collideMembraneWithWalls(cell);
  if (cell->eatTimer <= 0) biteTerrainWide(cell);
  cell->eatTimer--;
  moveCell(cell);
}
