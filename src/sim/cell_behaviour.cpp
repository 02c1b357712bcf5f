// What an ordinary cell does each tick: its timers and division, jostling,
// steering by behaviour with its attacks, the wall bounce, burrowing bites
// with growth and healing, and the move.
#include "sim/cell_behaviour.h"

#include <allegro.h>

#include <cmath>

#include "base/angles.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/sound.h"
#include "sim/bombs.h"
#include "sim/cell_damage.h"
#include "sim/cell_types.h"
#include "sim/final_cell.h"
#include "sim/listener.h"
#include "sim/membrane.h"
#include "sim/object_geometry.h"
#include "sim/particles.h"
#include "sim/ship.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"

namespace {

void countDown(int32_t& timer) {
  if (timer > 0) timer--;
}

float headingDegrees(float dx, float dy) {
  return (float)(std::atan2(dy, dx) * RADIANS_TO_DEGREES);
}

// Cells pressed together push apart; a black cell (type 8) shoves 3.5 times
// harder. Reports whether the cell touched any other.
bool jostle(GameObject* cell) {
  bool touched = false;
  for (GameObject* o = world.mainList; o && o->kind == KIND_CELL; o = o->next) {
    if (o == cell) continue;
    float dx = cell->x - o->x, dy = cell->y - o->y;
    if (std::sqrt(dx * dx + dy * dy) > cell->radius + o->radius) continue;
    double a = std::atan2(dy, dx);
    float f = o->cellType == 8 ? 3.5f : 1.0f;
    cell->velX += (float)(std::cos(a) * cell->thrust * f);
    cell->velY += (float)(std::sin(a) * cell->thrust * f);
    pushMembrane(cell, 0.15f, 4, (int)o->x, (int)o->y);
    touched = true;
  }
  return touched;
}

// A missile needs a clear line: 40 steps of 3 pixels towards the ship's centre.
bool lineToShipClear(const GameObject* cell, float shipX, float shipY) {
  double a = std::atan2(shipY - cell->y, shipX - cell->x);
  for (int step = 1; step <= 40; step++) {
    int px = (int)(cell->x + std::cos(a) * 3 * step);
    int py = (int)(cell->y + std::sin(a) * 3 * step);
    if (!isOpen(px, py)) return false;
  }
  return true;
}

// Heads for the ship's position; types 7 and 6 count down to a bomb or a
// missile while the ship is near.
void seek(GameObject* cell) {
  float dx = world.playerShip->x - cell->x, dy = world.playerShip->y - cell->y;
  cell->angle = headingDegrees(dx, dy);
  thrustAlongAngle(cell, 1);
  float distance = std::sqrt(dx * dx + dy * dy);
  if (cell->cellType == 7 && distance <= 500) {
    if (--cell->life <= 0) {
      dropBomb(cell);
      cell->life = 600;
    }
  } else if (cell->cellType == 6 && distance <= 600) {
    if (--cell->life <= 0) {
      float cx, cy;
      shipCentre(cx, cy);
      if (lineToShipClear(cell, cx, cy)) {
        fireMissile(cell);
        cell->life = 70;
      } else {
        cell->life = 30;
      }
    }
  }
}

// A new wall target: the first of up to 100 random points that is inside a
// wall, else one more point kept untested.
void chooseWallTarget(GameObject* cell) {
  int w = world.terrainMask->w - 2 * cell->radius, h = world.terrainMask->h - 2 * cell->radius;
  for (int tries = 0; tries < 100; tries++) {
    cell->targetX = cell->radius + randomInt(w);
    cell->targetY = cell->radius + randomInt(h);
    if (!isOpen(cell->targetX, cell->targetY)) return;
  }
  cell->targetX = cell->radius + randomInt(w);
  cell->targetY = cell->radius + randomInt(h);
}

// Heads for the target point; on arrival at an open target picks one inside
// the walls, so wanderers burrow.
void wander(GameObject* cell) {
  float dx = cell->targetX - cell->x, dy = cell->targetY - cell->y;
  cell->angle = headingDegrees(dx, dy);
  thrustAlongAngle(cell, 1);
  if (std::fabs(dx) < 1 && std::fabs(dy) < 1 && isOpen(cell->targetX, cell->targetY))
    chooseWallTarget(cell);
}

// Closes in to 400 pixels of the ship's centre; nearer, backs away and counts
// down to its next bolt.
void standOff(GameObject* cell) {
  float cx, cy;
  shipCentre(cx, cy);
  float dx = cx - cell->x, dy = cy - cell->y;
  cell->angle = headingDegrees(dx, dy);
  if (std::sqrt(dx * dx + dy * dy) >= 400) {
    thrustAlongAngle(cell, 1);
    return;
  }
  countDown(cell->shotTimer);
  thrustAlongAngle(cell, -0.7f);
  if (cell->shotTimer == 0) fireCellBolt(cell);
}

void steer(GameObject* cell, int behaviour) {
  switch (behaviour) {
    case BEHAVIOUR_SEEK: seek(cell); break;
    case BEHAVIOUR_WANDER: wander(cell); break;
    case BEHAVIOUR_STAND_OFF: standOff(cell); break;
    default: break;  // drift
  }
}

// The ring just outside the membrane is sampled, then a hole a little wider
// than the cell (wider still when it is fast) removes it.
void biteTerrain(GameObject* cell) {
  world.eatingCell = cell;
  do_circle(world.terrainMask, (int)cell->x, (int)cell->y, cell->radius + 2, 0, eatTerrainPixel);
  world.eatingCell = nullptr;
  float speed = std::sqrt(cell->velX * cell->velX + cell->velY * cell->velY);
  carveHole((int)cell->x, (int)cell->y, cell->radius + (int)std::fmax(speed, 4.0f));
  cell->eatTimer = cell->eatPeriod;
}

void applyVelocity(GameObject* cell) {
  cell->originX = cell->x;
  cell->originY = cell->y;
  cell->velX = clampTo(cell->velX, cell->topSpeed);
  cell->velY = clampTo(cell->velY, cell->topSpeed);
  cell->x += cell->velX;
  cell->y += cell->velY;
  cell->velX *= cell->drag;
  cell->velY *= cell->drag;
}

// A cell exactly on the first or last row or column is moved one pixel in.
void fixEdges(GameObject* cell) {
  float lastX = (float)(world.terrainMask->w - 1), lastY = (float)(world.terrainMask->h - 1);
  if (cell->x == 0) cell->x = 1;
  else if (cell->x == lastX) cell->x = lastX - 1;
  if (cell->y == 0) cell->y = 1;
  else if (cell->y == lastY) cell->y = lastY - 1;
}

// A type-7 cell's bite sends an ice crack through the wall 50 pixels to one
// side of the bitten pixel, heading across the cell's line to it.
void crackWallAside(const GameObject* cell, int px, int py) {
  double a = std::atan2(py - cell->y, px - cell->x);
  a += randomInt(100) < 50 ? -1.570795 : 1.570795;
  spawnIceCrack((int)(px + 50 * std::cos(a)), (int)(py + 50 * std::sin(a)),
                (float)(a * RADIANS_TO_DEGREES), 3);
}

}  // namespace

void thrustAlongAngle(GameObject* cell, float scale) {
  float a = cell->angle * DEGREES_TO_RADIANS_F;
  cell->velX += scale * cell->thrust * std::cos(a);
  cell->velY += scale * cell->thrust * std::sin(a);
}

bool shipInPlay() { return world.playerShip && world.playerShip->inPlay; }

void shipCentre(float& cx, float& cy) {
  cx = world.playerShip->x + halfWidth(world.playerShip);
  cy = world.playerShip->y + halfHeight(world.playerShip);
}

void moveCell(GameObject* cell) {
  applyVelocity(cell);
  fixEdges(cell);
}

void updateCell(GameObject* cell) {
  if (cell == world.finalCell) {
    updateFinalCell(cell);
    return;
  }
  if (cell->dead) return;
  if (cell->x < 0 || cell->x >= world.terrainMask->w || cell->y < 0 || cell->y >= world.terrainMask->h) {
    world.cellCount--;
    cell->dead = 1;
    return;
  }
  countDown(cell->frozenTicks);
  countDown(cell->eatFlash);
  countDown(cell->splitTimer);
  if (cell->splitTimer == 0)
    divideCell(cell);
  else if (cell->splitTimer == 25)
    playAt(assets.stretchSound, (int)cell->x, (int)cell->y);

  if (cell->frozenTicks == 0) {
    stepMembrane(cell, 0.99f);
    bool touched = jostle(cell);
    int steering = cell->behaviour;
    if (!shipInPlay()) steering = BEHAVIOUR_WANDER;
    if (touched) steering = BEHAVIOUR_DRIFT;
    steer(cell, steering);
  }
  collideMembraneWithWalls(cell);
  if (cell->eatTimer <= 0) biteTerrain(cell);
  cell->eatTimer--;
  moveCell(cell);
}

void divideCell(GameObject* cell) {
  if (cell->generations <= 0) return;
  int dy = randomInt(8);
  int dx = randomInt(8);
  GameObject* child =
      createCell(cell, (int)(cell->x + dx - 4), (int)(cell->y + dy - 4), cell->cellType);
  if (!child) {
    cell->splitTimer = 25000;  // the arena is full: try again much later
    return;
  }
  playPopAt((int)cell->x, (int)cell->y);
  child->splitTimer = cell->splitPeriod;
  pushMembrane(cell, 8.0f, 10.0f, (int)child->x, (int)child->y);
  pushMembrane(child, 8.0f, 10.0f, (int)cell->x, (int)cell->y);
  cell->splitTimer = (world.cellCount / 100 + 1) * cell->splitPeriod;
  cell->health = (int)(0.75 * cell->health);
  spawnFragments(4, (int)cell->x, (int)cell->y, 0.0f, 359.0f, 0.7f, 0.71f, 7, cell->red,
                 cell->green, cell->blue);
  spawnBubbles(4 + randomInt(2), (int)cell->x, (int)cell->y, 16, 4.5f, 12);
}

// Crumbs of a bite in the eating cell's colour, darkening to half.
const ParticleStyle biteCrumbs = {
    .count = 4, .scatter = 1,
    .startRed = 255, .startGreen = 255, .startBlue = 255, .startAlpha = 255,
    .endRed = 255, .endGreen = 255, .endBlue = 255, .endAlpha = 0,
    .minDirection = 0, .maxDirection = 359,
    .minSpeed = 0.2f, .maxSpeed = 0.3f, .drag = 0.997f,
    .life = 32, .toMainList = 1, .blendMode = BLEND_TRANSLUCENT};

void eatTerrainPixel(BITMAP* bitmap, int px, int py, int unused) {
  if (randomInt(20) != 0) return;
  GameObject* cell = world.eatingCell;
  if (!cell || getpixel(bitmap, px, py) == maskColour()) return;
  cell->eatFlash = 10;
  ParticleStyle crumbs = biteCrumbs;
  crumbs.startRed = cell->red;
  crumbs.startGreen = cell->green;
  crumbs.startBlue = cell->blue;
  crumbs.endRed = cell->red / 2;
  crumbs.endGreen = cell->green / 2;
  crumbs.endBlue = cell->blue / 2;
  emitParticles(crumbs, (float)px, (float)py);
  if (cell->cellType == 7) crackWallAside(cell, px, py);
  if (cell == world.finalCell) return;  // the giant cell neither grows nor heals by eating
  if (randomInt(17) == 1 && 1.3 * cellTypes[cell->cellType].baseRadius > cell->radius)
    resizeMembrane(cell, cell->radius + 1);
  if (randomInt(12) == 1 && 1.4 * cell->maxHealth > cell->health) cell->health += 1;
}
