// The five weapon slots, fireWeapon that turns a trigger pull into shots, the
// launchers the cells share with the ship, and the hit-scan laser with the
// beam it leaves.
#include "sim/weapons.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "base/angles.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "base/sound.h"
#include "sim/bombs.h"
#include "sim/camera.h"
#include "sim/cell_damage.h"
#include "sim/listener.h"
#include "sim/membrane.h"
#include "sim/object_geometry.h"
#include "sim/object_sizes.h"
#include "sim/particles.h"
#include "sim/projectiles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/world.h"

// clang-format off
const WeaponSlots startingWeaponSlots = {{
//  available, ammo, maxAmmo, fireInterval, cooldown, regenInterval, regenTimer, index
    {        1,   -1,      -1,           25,        0,             0,          0,     0},  // blaster
    {        0, 1000,    1000,            3,        0,            30,          0,     1},  // machine guns
    {        0,   25,      25,           60,        0,           800,          0,     2},  // missiles
    {        0, 2000,    2000,            0,        0,            15,          0,     3},  // laser
    {        0,    5,       5,          120,        0,          3600,          0,     4},  // bombs
}};

namespace {

// Muzzle effects.
const ParticleStyle blasterMuzzle = {
    .count = 6, .scatter = 3,
    .startRed = 0, .startGreen = 255, .startBlue = 255, .startAlpha = 255,
    .endRed = 0, .endGreen = 255, .endBlue = 0, .endAlpha = 32,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.5f, .maxSpeed = 0.6f, .drag = 0.99f,
    .life = 8, .toMainList = 1, .blendMode = BLEND_TRANSLUCENT};
// The guns' sparks; each shot sets their directions.
const ParticleStyle gunMuzzle = {
    .count = 4, .scatter = 1,
    .startRed = 255, .startGreen = 255, .startBlue = 16, .startAlpha = 255,
    .endRed = 255, .endGreen = 16, .endBlue = 16, .endAlpha = 64,
    .minDirection = 0, .maxDirection = 0,
    .minSpeed = 0.5f, .maxSpeed = 0.6f, .drag = 0.99f,
    .life = 8, .toMainList = 1, .blendMode = BLEND_ADDITIVE};
const ParticleStyle missileLaunch = {
    .count = 6, .scatter = 3,
    .startRed = 255, .startGreen = 255, .startBlue = 0, .startAlpha = 255,
    .endRed = 255, .endGreen = 0, .endBlue = 0, .endAlpha = 32,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.5f, .maxSpeed = 0.6f, .drag = 0.99f,
    .life = 8, .toMainList = 1, .blendMode = BLEND_TRANSLUCENT};
// The laser's glow on a heated black cell (scatter: the cell's radius) and
// where the beam ends.
const ParticleStyle laserHeat = {
    .count = 10, .scatter = 0,
    .startRed = 255, .startGreen = 32, .startBlue = 32, .startAlpha = 255,
    .endRed = 200, .endGreen = 200, .endBlue = 32, .endAlpha = 255,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.4f, .maxSpeed = 0.6f, .drag = 0.99f,
    .life = 48, .toMainList = 0, .blendMode = BLEND_ADDITIVE};
const ParticleStyle laserSpot = {
    .count = 3, .scatter = 3,
    .startRed = 255, .startGreen = 32, .startBlue = 32, .startAlpha = 255,
    .endRed = 200, .endGreen = 200, .endBlue = 32, .endAlpha = 255,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.2f, .maxSpeed = 0.3f, .drag = 0.99f,
    .life = 48, .toMainList = 0, .blendMode = BLEND_ADDITIVE};

GameObject* newShot(uint8_t kind, float x, float y, double headingDegrees, double speed) {
  GameObject* shot = newObject(kind);
  shot->x = x;
  shot->y = y;
  shot->angle = (float)headingDegrees;
  shot->velX = (float)(speed * std::cos(degreesToRadians(headingDegrees)));
  shot->velY = (float)(speed * std::sin(degreesToRadians(headingDegrees)));
  shot->life = 0;
  return shot;
}

void fireBlaster(const GameObject* ship, float cx, float cy) {
  GameObject* bolt = newShot(KIND_BLASTER_BOLT, cx, cy, ship->angle, 2);
  addObject(world, bolt);
  emitParticles(blasterMuzzle, bolt->x, bolt->y);
  playAt(assets.blasterSound, (int)bolt->x, (int)bolt->y);
  spawnRing((int)bolt->x, (int)bolt->y, 2, 8, makecol(64, 255, 64), 0.45f);
}

// One bullet heading `spread` whole degrees wide, from `-low` degrees off the
// facing; sparks and a ring at the muzzle.
GameObject* fireBullet(const GameObject* ship, float x, float y, int spread, int low) {
  double heading = ship->angle + randomInt(spread) - low;
  GameObject* bullet = newShot(KIND_BULLET, x, y, heading, 2);
  addObject(world, bullet);
  ParticleStyle sparks = gunMuzzle;
  sparks.minDirection = (int)(ship->angle - 15);
  sparks.maxDirection = (int)(ship->angle + 15);
  emitParticles(sparks, bullet->x, bullet->y);
  spawnRing((int)bullet->x, (int)bullet->y, 2, 6, makecol(255, 255, 64), 0.4f);
  return bullet;
}

// Two guns 6 pixels either side of the nose, or a single minigun with a wider
// spread; one rattle per trigger pull.
void fireMachineGuns(const GameObject* ship, float cx, float cy) {
  GameObject* last;
  if (shipModelOf(ship).guns == SINGLE_MINIGUN) {
    last = fireBullet(ship, cx, cy, 9, 4);  // -4 .. +4 degrees
  } else {
    double right = degreesToRadians(ship->angle + 90), left = degreesToRadians(ship->angle - 90);
    // -2 .. +3 degrees each
    fireBullet(ship, (float)(cx + 6 * std::cos(right)), (float)(cy + 6 * std::sin(right)), 6, 2);
    last =
        fireBullet(ship, (float)(cx + 6 * std::cos(left)), (float)(cy + 6 * std::sin(left)), 6, 2);
  }
  playAt(assets.mgSound, (int)last->x, (int)last->y);
}

bool firedByShip(const GameObject* owner) { return owner->kind == KIND_SHIP; }

// A missile sprite centred on the launcher (the ship's centre, a cell's
// position), truncated to whole pixels; a swarm missile from the ship is then
// staggered along the line of fire.
GameObject* placeMissile(GameObject* owner, uint8_t kind, BITMAP* sprite) {
  GameObject* missile = newObject(kind);
  missile->sprite = sprite;
  float ox = owner->x, oy = owner->y;
  if (firedByShip(owner)) playerShipCentre(ox, oy);
  ObjectSize size = kind == KIND_SWARM_MISSILE ? SWARM_MISSILE_SIZE : MISSILE_SIZE;
  missile->halfW = size.w / 2;
  missile->halfH = size.h / 2;
  missile->x = (float)((int)ox - missile->halfW);
  missile->y = (float)((int)oy - missile->halfH);
  if (kind == KIND_SWARM_MISSILE && firedByShip(owner)) {
    int shift = randomInt(16) - 8;
    double a = degreesToRadians(owner->angle);
    missile->x += (float)(shift * std::cos(a));
    missile->y += (float)(shift * std::sin(a));
  }
  return missile;
}

// Heading in radians and in degrees, and speed: the ship's facing at 4, or
// from a cell at 4.5 towards where the ship will be after a forty-fifth of the
// distance in ticks. The ship's facing is kept as it is in degrees: a trip
// through radians and back would nudge it (45 would come back a hair above,
// and the sprite would be drawn one rotation step further round).
void aimMissile(const GameObject* owner, double& heading, float& degrees, float& speed) {
  if (firedByShip(owner)) {
    heading = degreesToRadians(owner->angle);
    degrees = owner->angle;
    speed = 4.0f;
    return;
  }
  const GameObject* ship = world.playerShip;
  float t = 0.022222223f * std::hypot(owner->x - ship->x, owner->y - ship->y);
  float aimX = ship->x + halfWidth(ship) + t * ship->velX;
  float aimY = ship->y + halfHeight(ship) + t * ship->velY;
  heading = std::atan2(aimY - owner->y, aimX - owner->x);
  degrees = (float)(heading * RADIANS_TO_DEGREES);
  speed = 4.5f;
}

// Everything a single and a swarm missile share; the velocity follows the
// unscattered heading.
GameObject* launchMissile(GameObject* owner, uint8_t kind, BITMAP* sprite) {
  GameObject* missile = placeMissile(owner, kind, sprite);
  emitParticles(missileLaunch, missile->x, missile->y);
  double heading;
  float degrees, speed;
  aimMissile(owner, heading, degrees, speed);
  missile->velX = (float)(speed * std::cos(heading));
  missile->velY = (float)(speed * std::sin(heading));
  missile->angle = degrees;
  missile->life = 0;
  missile->frozenTicks = 0;
  missile->cellType = firedByShip(owner) ? OWNER_SHIP : OWNER_HOSTILE;
  return missile;
}

// Hit-scan: what the beam does to the first cell it touches.
void burnCell(GameObject* cell, int px, int py, bool purple, int beamColour) {
  pushMembrane(cell, 0.3f, 10, px, py);
  if (purple) {
    cell->velX = cell->velY = 0;
    int reach = (int)std::min(cell->radius * 1.5, 60.0);
    spawnRing((int)cell->x, (int)cell->y, 1, reach, beamColour, 7.0f);
  }
  if (cell->cellType == 8) {
    // The black cell soaks the beam up: it only warms, reddening as it does.
    if (randomInt(3) == 2) {
      ParticleStyle heat = laserHeat;
      heat.scatter = cell->radius;
      emitParticles(heat, cell->x, cell->y);
      cell->red = std::min(255, cell->red + 1);
      cell->green = std::max(0, cell->green - 1);
      cell->blue = std::max(0, cell->blue - 1);
      damageCell(cell, 1);
    }
    cell->velX *= 0.9f;
    cell->velY *= 0.9f;
  } else if (randomInt(2) == 0) {
    damageCell(cell, purple ? 3 : 2);
  }
}

// Steps of 2 pixels from the ship's centre until a cell or a wall; outside
// the arena is wall, so the trace always ends. Gives the last point.
void traceBeam(float sx, float sy, double heading, bool purple, int beamColour, int& ex, int& ey) {
  float stepX = (float)(2 * std::cos(heading)), stepY = (float)(2 * std::sin(heading));
  float x = sx, y = sy;
  for (;;) {
    x += stepX;
    y += stepY;
    ex = (int)x;
    ey = (int)y;
    bool wall = !isOpen(ex, ey);
    for (GameObject* cell = world.mainList; cell && cell->kind == KIND_CELL; cell = cell->next) {
      if (!membraneContact(cell, ex, ey)) continue;
      burnCell(cell, ex, ey, purple, beamColour);
      return;
    }
    if (wall) return;
  }
}

}  // namespace

bool playerShipCentre(float& x, float& y) {
  if (!world.playerShip) return false;
  x = world.playerShip->x + halfWidth(world.playerShip);
  y = world.playerShip->y + halfHeight(world.playerShip);
  return true;
}

void fireWeapon(int slot) {
  GameObject* ship = world.playerShip;
  float cx, cy;
  if (!playerShipCentre(cx, cy)) return;
  switch (slot) {
    case 0:
      fireBlaster(ship, cx, cy);
      break;
    case 1:
      fireMachineGuns(ship, cx, cy);
      break;
    case 2:
      if (shipModelOf(ship).missileSwarm)
        fireMissileSwarm(ship);
      else
        fireMissile(ship);
      break;
    case 3:
      fireLaser();
      break;
    case 4:
      dropBomb(ship);
      break;
    default:
      break;
  }
}

void fireMissile(GameObject* owner) {
  if (!world.playerShip) return;  // a cell's aim needs the ship
  GameObject* missile = launchMissile(owner, KIND_MISSILE, assets.missileSprite);
  addObject(world, missile);
  playAt(assets.rocketSound, (int)missile->x, (int)missile->y);
}

void fireMissileSwarm(GameObject* owner) {
  if (!world.playerShip) return;
  for (int i = 0; i < 5; i++) {
    GameObject* missile = launchMissile(owner, KIND_SWARM_MISSILE, assets.swarmMissileSprite);
    missile->angle += randomInt(30) - 15;
    missile->topSpeed = randomInt(50000);  // wobble phase
    addObject(world, missile);
  }
  playAt(assets.rocketSound, (int)owner->x, (int)owner->y);
}

// Ordinary cells' bolts carry the ship's owner mark: cyan trails and no blast
// of their own, so a stand-off cell's shots neither burn the cells around
// their target nor look like the final cell's fiery fans.
void fireCellBolt(GameObject* cell) {
  GameObject* bolt = newShot(KIND_CELL_BOLT, cell->x, cell->y, cell->angle, 2);
  bolt->cellType = OWNER_SHIP;
  addObject(world, bolt);
  cell->shotTimer = cell->shotPeriod;
  playAt(assets.blasterSound, (int)cell->x, (int)cell->y);
}

void fireLaser() {
  GameObject* ship = world.playerShip;
  float sx, sy;
  if (!playerShipCentre(sx, sy)) return;
  bool purple = shipModelOf(ship).laser == PURPLE_LASER;
  int beamColour = purple ? makecol(128, 32, 255) : makecol(255, 32, 32);
  spawnRing((int)sx, (int)sy, 1, 12, beamColour, 0.8f);
  int ex, ey;
  traceBeam(sx, sy, degreesToRadians(ship->angle), purple, beamColour, ex, ey);
  carveHole(ex, ey, purple ? 4 : 3);
  emitParticles(laserSpot, ex, ey);
  spawnRing(ex, ey, 1, 12, beamColour, 0.8f);

  GameObject* beam = newObject(KIND_LASER_BEAM);
  beam->x = ship->x;
  beam->y = ship->y;
  beam->beamStartX = (int)sx;
  beam->beamStartY = (int)sy;
  beam->beamEndX = ex;
  beam->beamEndY = ey;
  beam->life = 16;
  addObject(world, beam);
  world.activeBeam = beam;
  if (world.laserSoundTimer <= 0) {
    playAt(assets.laserSound, (int)ship->x, (int)ship->y);
    world.laserSoundTimer = 30;
  }
}

void updateLaserBeam(GameObject* beam) {
  beam->life--;
  if (beam->life <= 0) beam->dead = 1;
  if (beam->dead && beam == world.activeBeam) world.activeBeam = nullptr;
}
