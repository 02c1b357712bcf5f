// How every shot flies, what it hits and how it ends: bullets, blaster bolts,
// missiles and swarm missiles, and the cells' bolts.
#include "sim/projectiles.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "base/angles.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/sound.h"
#include "sim/cell_damage.h"
#include "sim/explosions.h"
#include "sim/listener.h"
#include "sim/membrane.h"
#include "sim/object_geometry.h"
#include "sim/particles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"

namespace {

// The particle bursts of the shots in flight.
const ParticleStyle bulletSparks = {
    .count = 6, .scatter = 2,
    .startRed = 255, .startGreen = 255, .startBlue = 16, .startAlpha = 255,
    .endRed = 255, .endGreen = 16, .endBlue = 16, .endAlpha = 0,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.2f, .maxSpeed = 0.3f, .drag = 0.99f,
    .life = 16, .toMainList = 0, .blendMode = BLEND_ADDITIVE};
const ParticleStyle boltTrail = {
    .count = 3, .scatter = 3,
    .startRed = 0, .startGreen = 255, .startBlue = 255, .startAlpha = 160,
    .endRed = 0, .endGreen = 255, .endBlue = 32, .endAlpha = 16,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.5f, .maxSpeed = 0.6f, .drag = 0.99f,
    .life = 8, .toMainList = 0, .blendMode = BLEND_ADDITIVE};
const ParticleStyle boltBurst = {
    .count = 25, .scatter = 15,
    .startRed = 255, .startGreen = 255, .startBlue = 255, .startAlpha = 255,
    .endRed = 32, .endGreen = 200, .endBlue = 32, .endAlpha = 64,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.2f, .maxSpeed = 0.25f, .drag = 0.99f,
    .life = 24, .toMainList = 0, .blendMode = BLEND_ADDITIVE};
const ParticleStyle missileFlame = {
    .count = 5, .scatter = 3,
    .startRed = 255, .startGreen = 255, .startBlue = 16, .startAlpha = 255,
    .endRed = 128, .endGreen = 128, .endBlue = 128, .endAlpha = 64,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.5f, .maxSpeed = 0.6f, .drag = 0.99f,
    .life = 6, .toMainList = 0, .blendMode = BLEND_ADDITIVE};
const ParticleStyle swarmSmoke = {
    .count = 4, .scatter = 5,
    .startRed = 140, .startGreen = 140, .startBlue = 140, .startAlpha = 255,
    .endRed = 140, .endGreen = 140, .endBlue = 140, .endAlpha = 64,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.2f, .maxSpeed = 0.3f, .drag = 0.99f,
    .life = 48, .toMainList = 0, .blendMode = BLEND_TRANSLUCENT};
const ParticleStyle missileSmoke = {
    .count = 10, .scatter = 5,
    .startRed = 140, .startGreen = 140, .startBlue = 140, .startAlpha = 255,
    .endRed = 140, .endGreen = 140, .endBlue = 140, .endAlpha = 64,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.2f, .maxSpeed = 0.3f, .drag = 0.99f,
    .life = 48, .toMainList = 0, .blendMode = BLEND_TRANSLUCENT};
// Hostile bolts trail from green to orange, the others from cyan to blue.
const ParticleStyle hostileBoltTrail = {
    .count = 1, .scatter = 3,
    .startRed = 16, .startGreen = 255, .startBlue = 128, .startAlpha = 128,
    .endRed = 255, .endGreen = 190, .endBlue = 0, .endAlpha = 64,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.5f, .maxSpeed = 0.6f, .drag = 0.99f,
    .life = 8, .toMainList = 0, .blendMode = BLEND_ADDITIVE};
const ParticleStyle cellBoltTrail = {
    .count = 1, .scatter = 3,
    .startRed = 16, .startGreen = 255, .startBlue = 255, .startAlpha = 255,
    .endRed = 16, .endGreen = 16, .endBlue = 255, .endAlpha = 64,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.5f, .maxSpeed = 0.6f, .drag = 0.99f,
    .life = 8, .toMainList = 0, .blendMode = BLEND_ADDITIVE};
const ParticleStyle cellBoltHit = {
    .count = 10, .scatter = 10,
    .startRed = 255, .startGreen = 16, .startBlue = 16, .startAlpha = 255,
    .endRed = 255, .endGreen = 255, .endBlue = 16, .endAlpha = 32,
    .minDirection = 0, .maxDirection = 359,
    .minSpeed = 0.4f, .maxSpeed = 0.6f, .drag = 1.0f,
    .life = 32, .toMainList = 1, .blendMode = BLEND_ADDITIVE};
const ParticleStyle cellBoltBurst = {
    .count = 25, .scatter = 10,
    .startRed = 255, .startGreen = 16, .startBlue = 16, .startAlpha = 255,
    .endRed = 255, .endGreen = 255, .endBlue = 16, .endAlpha = 32,
    .minDirection = 0, .maxDirection = 359,
    .minSpeed = 0.4f, .maxSpeed = 0.6f, .drag = 1.0f,
    .life = 32, .toMainList = 1, .blendMode = BLEND_ADDITIVE};

}  // namespace

bool isCellBoltTrail(const GameObject* p) {
  for (const ParticleStyle* b : {&hostileBoltTrail, &cellBoltTrail})
    if (p->startRed == b->startRed && p->startGreen == b->startGreen &&
        p->startBlue == b->startBlue && p->endRed == b->endRed && p->endGreen == b->endGreen &&
        p->endBlue == b->endBlue && p->initialLife == b->life && p->blendMode == b->blendMode)
      return true;
  return false;
}

namespace {

// Shots measure with hypot, pellets and membranes with the square root of the
// sum (bombs.cpp, membrane.cpp); they round differently, and every recorded
// game depends on each staying as it is.
float hypotDistance(float x1, float y1, float x2, float y2) {
  return std::hypot(x1 - x2, y1 - y2);
}

float hypotSpeed(const GameObject* o) { return std::hypot(o->velX, o->velY); }

void moveShot(GameObject* shot) {
  shot->x += shot->velX;
  shot->y += shot->velY;
}

// The first live cell at the head of mainList whose outline (px, py) touches.
GameObject* firstCellTouching(int px, int py) {
  for (GameObject* cell = world.mainList; cell && cell->kind == KIND_CELL; cell = cell->next)
    if (membraneContact(cell, px, py)) return cell;
  return nullptr;
}

// Within `reach` of the ship's centre; never while there is no ship.
bool nearShip(float x, float y, float reach) {
  float cx, cy;
  return playerShipCentre(cx, cy) && hypotDistance(x, y, cx, cy) <= reach;
}

void endBullet(GameObject* bullet) {
  emitParticles(bulletSparks, bullet->x, bullet->y);
  carveHole((int)bullet->x, (int)bullet->y, 3);
  bullet->life = -1;
}

// An armoured (type 6) cell throws the bullet off radially at its own speed.
void deflect(GameObject* bullet, const GameObject* cell) {
  float speed = hypotSpeed(bullet);
  double heading = std::atan2(bullet->y - cell->y, bullet->x - cell->x);
  bullet->velX = (float)(speed * std::cos(heading));
  bullet->velY = (float)(speed * std::sin(heading));
  bullet->angle = (float)(heading * 180 / PI_ROUNDED);
  emitParticles(bulletSparks, bullet->x, bullet->y);
}

void endBlasterBolt(GameObject* bolt) {
  emitParticles(boltBurst, bolt->x, bolt->y);
  carveHole((int)bolt->x, (int)bolt->y, 15);
  bolt->life = -1;
  playAt(assets.boomSound, (int)bolt->x, (int)bolt->y);
}

bool isSwarm(const GameObject* missile) { return missile->kind == KIND_SWARM_MISSILE; }

// Flame and smoke from the tail; a swarm missile also weaves about its base
// heading. Reports whether the missile flew into a wall.
bool burnFuel(GameObject* missile) {
  float cx = centreX(missile), cy = centreY(missile);
  double back = (missile->angle - 180) * DEGREES_TO_RADIANS;
  float exhaustX = (float)(cx + 8 * std::cos(back)), exhaustY = (float)(cy + 8 * std::sin(back));
  emitParticles(missileFlame, exhaustX, exhaustY);
  if (isSwarm(missile)) {
    double weave = 30 * std::sin(0.1 * (world.gameTicks + missile->topSpeed));
    double course = (missile->angle + weave) * DEGREES_TO_RADIANS;
    missile->velX = (float)(4.25 * std::cos(course));
    missile->velY = (float)(4.25 * std::sin(course));
    if (world.gameTicks % 3 == 0) emitParticles(swarmSmoke, exhaustX, exhaustY);
  } else if (world.gameTicks % 5 == 0) {
    emitParticles(missileSmoke, exhaustX, exhaustY);
  }
  return !isOpen((int)cx, (int)cy);
}

enum class ScanResult { FlyOn, Explode, Vanished };

// A black (type 8) cell senses a powered missile: on contact it sends a single
// missile back at twice its speed, now hostile, and swallows a swarm missile;
// nearer than 300 pixels it flinches.
ScanResult meetBlackCell(GameObject* missile, GameObject* cell, bool& sensed) {
  int px = (int)missile->x, py = (int)missile->y;
  float cx = centreX(missile), cy = centreY(missile);
  sensed = false;
  if (membraneContact(cell, px, py)) {
    sensed = true;
    spawnBubbles(15, px, py, 10, 10, 5);
    if (isSwarm(missile)) {
      missile->life = -1;
      return ScanResult::Vanished;
    }
    missile->cellType = OWNER_HOSTILE;
    missile->velX *= -2;
    missile->velY *= -2;
    missile->angle -= 180;
    return ScanResult::FlyOn;
  }
  if (hypotDistance(cx, cy, cell->x, cell->y) <= 300) {
    pushMembrane(cell, 0.5f, 5, (int)cx, (int)cy);
    cell->velX *= 0.8f;
    cell->velY *= 0.8f;
  }
  return ScanResult::FlyOn;
}

void hitCell(GameObject* missile, GameObject* cell) {
  int px = (int)missile->x, py = (int)missile->y;
  if (isSwarm(missile)) {
    pushMembrane(cell, 4, 10, px, py);
    damageCell(cell, 30);
  } else {
    pushMembrane(cell, 8, 15, px, py);
    damageCell(cell, 100);
  }
}

// One pass over mainList in order; the first cell touched or single missile
// met ends the scan. A missile already ended this tick is no longer there.
// The cells lead the list and the missile index keeps the rest of the list's
// missiles in order, the only other objects the pass reacts to.
ScanResult scanMainListForMissile(GameObject* missile) {
  int px = (int)missile->x, py = (int)missile->y;
  bool powered = missile->frozenTicks == 0;
  for (GameObject* o = world.mainList; o && o->kind == KIND_CELL; o = o->next) {
    if (o->dead) continue;
    if (o->cellType == 8 && powered) {
      bool touched;
      ScanResult result = meetBlackCell(missile, o, touched);
      if (touched) return result;
      continue;
    }
    if (missile->cellType == OWNER_HOSTILE && o->cellType == 6) continue;
    if (!membraneContact(o, px, py)) continue;
    hitCell(missile, o);
    return ScanResult::Explode;
  }
  for (GameObject* o : mainListMissiles(world)) {
    if (o == missile || o->dead || o->life == -1) continue;
    if (hypotDistance(centreX(missile), centreY(missile), centreX(o), centreY(o)) <= 13) {
      spawnExplosion(o->x, o->y, 24, 1);
      o->life = -1;
      return ScanResult::Explode;
    }
  }
  return ScanResult::FlyOn;
}

// A single missile's blast also shoves and hurts the first cell within 50
// pixels of the missile, pushing it the less the nearer it is.
void explodeMissile(GameObject* missile) {
  if (isSwarm(missile)) {
    spawnExplosion(centreX(missile), centreY(missile), 20, 2);
  } else {
    spawnExplosion(centreX(missile), centreY(missile), 40, 2);
    for (GameObject* cell = world.mainList; cell && cell->kind == KIND_CELL; cell = cell->next) {
      float d = hypotDistance(missile->x, missile->y, cell->x, cell->y);
      if (d > 50) continue;
      float f = 0.02f * d;
      pushMembrane(cell, 4 * f, 10 * f, (int)missile->x, (int)missile->y);
      damageCell(cell, 25);
      break;
    }
  }
  missile->life = -1;
}

void endCellBolt(GameObject* bolt) {
  if (bolt->cellType == OWNER_HOSTILE) spawnExplosion(bolt->x, bolt->y, 16, 1);
  emitParticles(cellBoltBurst, bolt->x, bolt->y);
  carveHole((int)bolt->x, (int)bolt->y, 15);
  bolt->life = -1;
  playAt(assets.boomSound, (int)bolt->x, (int)bolt->y);
}

// A shot ended earlier in the tick (a missile set off by another) only waits
// for the dispatcher to take it away.
bool ended(const GameObject* shot) { return shot->life == -1; }

}  // namespace

void stepBullet(GameObject* bullet) {
  if (ended(bullet)) return;
  moveShot(bullet);
  int px = (int)bullet->x, py = (int)bullet->y;
  bool wall = !isOpen(px, py);
  GameObject* cell = firstCellTouching(px, py);
  if (cell && cell->cellType == 6) {
    deflect(bullet, cell);
    if (wall) endBullet(bullet);
    return;
  }
  if (cell) {
    pushMembrane(cell, 0.5f, 5, px, py);
    damageCell(cell, 1 + randomInt(2));
    endBullet(bullet);
    return;
  }
  if (wall) endBullet(bullet);
}

// A blaster bolt flies until it meets a cell or a wall; the arena's edge is
// wall, so it always ends.
void stepBlasterBolt(GameObject* bolt) {
  if (ended(bolt)) return;
  moveShot(bolt);
  emitParticles(boltTrail, bolt->x, bolt->y);
  int px = (int)bolt->x, py = (int)bolt->y;
  if (GameObject* cell = firstCellTouching(px, py)) {
    pushMembrane(cell, 3.5f, 8, px, py);
    damageCell(cell, 10);
    endBlasterBolt(bolt);
  } else if (!isOpen(px, py)) {
    endBlasterBolt(bolt);
  }
}

// A frozen missile hangs where it is and bursts as its freeze is about to run
// out; a powered one burns, weaves (swarm) and bursts on walls.
void stepMissile(GameObject* missile) {
  if (ended(missile)) return;
  moveShot(missile);
  missile->frozenTicks = std::max(0, missile->frozenTicks - 1);
  bool explode = missile->frozenTicks == 1;
  if (missile->frozenTicks == 0 && burnFuel(missile)) explode = true;
  ScanResult scan = scanMainListForMissile(missile);
  if (scan == ScanResult::Vanished) return;
  if (scan == ScanResult::Explode) explode = true;
  if (missile->cellType == OWNER_HOSTILE &&
      nearShip(centreX(missile), centreY(missile), 15)) {
    damageShip(10);
    explode = true;
  }
  if (explode) explodeMissile(missile);
}

// Cell bolts pass through cells; they hurt the ship by the closing speed and
// hand it their own velocity.
void stepCellBolt(GameObject* bolt) {
  if (ended(bolt)) return;
  moveShot(bolt);
  emitParticles(bolt->cellType == OWNER_HOSTILE ? hostileBoltTrail : cellBoltTrail, bolt->x,
            bolt->y);
  bool wall = !isOpen((int)bolt->x, (int)bolt->y);
  if (nearShip(bolt->x, bolt->y, 10)) {
    damageShip((int)(4 * (hypotSpeed(world.playerShip) + hypotSpeed(bolt))));
    world.playerShip->velX = bolt->velX;
    world.playerShip->velY = bolt->velY;
    emitParticles(cellBoltHit, bolt->x, bolt->y);
    endCellBolt(bolt);
  } else if (wall) {
    endCellBolt(bolt);
  }
}
