// Bombs and ice cracks: a bomb releases a ring of 180 pellets (kind 6) that
// freeze or burn what they meet, and freeze pellets striking walls start ice
// cracks (kind 7) that grow, branch and paint themselves into the walls.
#include "sim/bombs.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "base/angles.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "base/sound.h"
#include "sim/camera.h"
#include "sim/cell_damage.h"
#include "sim/cell_types.h"
#include "sim/explosions.h"
#include "sim/final_cell.h"
#include "sim/listener.h"
#include "sim/membrane.h"
#include "sim/object_geometry.h"
#include "sim/particles.h"
#include "sim/projectiles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/world.h"

namespace {

constexpr int PELLET_SPEED = 4;
constexpr int PELLET_LIFE = 200;

bool isFirePellet(const GameObject* pellet) { return pellet->angle == FIRE_PELLET; }

// Pellets measure with the square root of the sum, shots with hypot (see
// projectiles.cpp): the two round differently, and every recorded game
// depends on each staying as it is.
float sqrtDistance(float x1, float y1, float x2, float y2) {
  float dx = x2 - x1, dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

// Blue sparks just behind a pellet, drifting slowly in the background.
const ParticleStyle frost = {
    .count = 4, .scatter = 2,
    .startRed = 16, .startGreen = 16, .startBlue = 255, .startAlpha = 255,
    .endRed = 8, .endGreen = 8, .endBlue = 200, .endAlpha = 32,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.01f, .maxSpeed = 0.05f, .drag = 0.99f,
    .life = 48, .toMainList = 0, .blendMode = BLEND_TRANSLUCENT};

void emitFrost(const GameObject* pellet, int endRed, int endGreen, int endBlue) {
  ParticleStyle sparks = frost;
  sparks.endRed = endRed;
  sparks.endGreen = endGreen;
  sparks.endBlue = endBlue;
  emitParticles(sparks, pellet->x - 2 * pellet->velX, pellet->y - 2 * pellet->velY);
}
void emitFrost(const GameObject* pellet) { emitFrost(pellet, 8, 8, 200); }

// What a freeze pellet does to the cell it strikes, by cell type: type 7
// feeds on the cold, type 6 turns bluer and stops, every other type is hurt,
// frozen and kept from dividing for a while. The final cell never divides:
// its splitTimer names the cell type its spawning phase throws, and ten times
// its children so far would index past the type table.
void chillCell(GameObject* pellet, GameObject* cell) {
  if (cell->cellType == 7) {
    if (randomInt(4) == 1 && cell->radius < 2 * cellTypes[7].baseRadius)
      resizeMembrane(cell, cell->radius + 1);
  } else if (cell->cellType == 6) {
    cell->red = std::max(0, cell->red - 2);
    cell->green = std::max(0, cell->green - 2);
    cell->blue = std::min(255, cell->blue + 2);
    cell->frozenTicks = 30;
    cell->velX = cell->velY = 0;
  } else {
    pushMembrane(cell, 0.5f, 5, (int)pellet->x, (int)pellet->y);
    damageCell(cell, 1);
    cell->frozenTicks += 100;
    if (cell != world.finalCell) cell->splitTimer = 10 * cell->splitPeriod;
  }
}

// The ship's pellet against the cell it touches; true when the pellet has
// ended (a fire pellet's end effects follow).
bool strikeCell(GameObject* pellet, GameObject* cell) {
  pellet->life = -1;
  cell->velX *= 0.7f;
  cell->velY *= 0.7f;
  if (isFirePellet(pellet)) {
    damageCell(cell, 3);
    return true;
  }
  emitFrost(pellet);
  chillCell(pellet, cell);
  return false;
}

// A missile hanging still for 60 ticks, which makes it burst where it hangs.
void freezeMissile(GameObject* pellet, GameObject* missile) {
  missile->velX = missile->velY = 0;
  missile->frozenTicks = 60;
  pellet->life = -1;
}

// The main list in order, stopping at the first cell struck or missile
// frozen. Cells' pellets pass through cells; fire pellets ignore missiles.
// The cells are the list's leading run and the missile index holds the
// missiles in list order, so this meets them just as a walk of the list would.
bool scanMainListForPellet(GameObject* pellet) {
  int px = (int)pellet->x, py = (int)pellet->y;
  if (pellet->cellType != OWNER_HOSTILE)
    for (GameObject* o = world.mainList; o && o->kind == KIND_CELL; o = o->next)
      if (membraneContact(o, px, py)) return strikeCell(pellet, o);
  if (isFirePellet(pellet)) return false;
  for (GameObject* o : mainListMissiles(world)) {
    if (sqrtDistance(centreX(o), centreY(o), pellet->x, pellet->y) <= 6) {
      freezeMissile(pellet, o);
      return false;
    }
  }
  return false;
}

// A cell's pellet reaching the ship freezes it a little longer and hurts it.
void hitShip(GameObject* pellet) {
  GameObject* ship = world.playerShip;
  if (pellet->cellType != OWNER_HOSTILE || !ship) return;
  if (sqrtDistance(centreX(ship), centreY(ship), pellet->x, pellet->y) > 10) return;
  emitFrost(pellet);
  ship->frozenTicks += 50;
  pellet->life = -1;
  damageShip(1);
}

// A freeze pellet may leave frost; a fire pellet four times in ten bursts
// into a small blast that bites a hole. Now and then a pellet tinkles.
void endPellet(GameObject* pellet) {
  if (!isFirePellet(pellet)) {
    if (randomInt(100) < 30) emitFrost(pellet);
  } else if (randomInt(100) < 40) {
    emitFrost(pellet, 200, 8, 8);
    spawnExplosion(pellet->x, pellet->y, 13, 1);
    carveHole((int)pellet->x, (int)pellet->y, 16);
  }
  pellet->life = -1;
  if (randomInt(100) > 90) {
    SAMPLE* sound = randomInt(100) < 50 ? assets.freezeSounds[0] : assets.freezeSounds[1];
    playAt(sound, (int)pellet->x, (int)pellet->y);
  }
}

// The ice colour painted over a wall pixel; open pixels stay open.
void paintIce(int x, int y, int alpha) {
  if (isOpen(x, y)) return;
  translucentPixel(world.terrainMask, x, y, makecol(0, 140, 230), alpha);
}

}  // namespace

// The puff of blue where the ship's bomb goes off.
const ParticleStyle bombRelease = {
    .count = 15, .scatter = 8,
    .startRed = 16, .startGreen = 16, .startBlue = 255, .startAlpha = 255,
    .endRed = 200, .endGreen = 8, .endBlue = 8, .endAlpha = 32,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.5f, .maxSpeed = 0.6f, .drag = 0.99f,
    .life = 64, .toMainList = 1, .blendMode = BLEND_TRANSLUCENT};

void dropBomb(GameObject* owner) {
  if (!owner) return;
  bool fromShip = owner->kind == KIND_SHIP;
  bool fire = fromShip && shipModelOf(owner).bomb == FIRE_BOMB;
  int cx = (int)(fromShip ? centreX(owner) : owner->x);
  int cy = (int)(fromShip ? centreY(owner) : owner->y);
  spawnRing(cx, cy, 4, 64, fire ? makecol(255, 32, 32) : makecol(32, 128, 255), 2.25f);
  for (int heading = 0; heading < 360; heading += 2) {
    GameObject* pellet = newObject(KIND_BOMB_PELLET);
    pellet->x = (float)cx;
    pellet->y = (float)cy;
    pellet->angle = (float)heading;
    pellet->velX = PELLET_SPEED * std::cos(heading * DEGREES_TO_RADIANS_F);
    pellet->velY = PELLET_SPEED * std::sin(heading * DEGREES_TO_RADIANS_F);
    pellet->life = PELLET_LIFE;
    pellet->cellType = fromShip ? OWNER_SHIP : OWNER_HOSTILE;
    if (fire) pellet->angle = FIRE_PELLET;
    addObject(world, pellet);
  }
  if (fromShip)
    emitParticles(bombRelease, (float)cx, (float)cy);
  playAt(assets.fbombSound, (int)owner->x, (int)owner->y);
}

void spawnIceCrack(int x, int y, float heading, int budget) {
  GameObject* crack = newObject(KIND_ICE_CRACK);
  crack->x = (float)x;
  crack->y = (float)y;
  crack->angle = heading;
  crack->life = budget;
  addObject(world, crack);
}

// A pellet's life only runs down in open space; striking a wall ends it, and
// a freeze pellet then starts an ice crack about three times in ten.
void updateBombPellet(GameObject* pellet) {
  pellet->x += pellet->velX;
  pellet->y += pellet->velY;
  bool ended = false;
  int px = (int)pellet->x, py = (int)pellet->y;
  if (!isOpen(px, py)) {
    ended = true;
    if (!isFirePellet(pellet) && randomInt(100) > 70) spawnIceCrack(px, py, pellet->angle, 3);
  } else if (--pellet->life <= 0) {
    ended = true;
  }
  if (scanMainListForPellet(pellet)) ended = true;
  hitShip(pellet);
  if (ended) endPellet(pellet);
}

// A crack creeps one pixel a tick while it is inside a wall, now and then
// splits off a branch about 55 degrees to one side, and leaves a blue line
// with softer edges in the wall.
void updateIceCrack(GameObject* crack) {
  float a = crack->angle * DEGREES_TO_RADIANS_F;
  crack->x += std::cos(a);
  crack->y += std::sin(a);
  int cx = (int)crack->x, cy = (int)crack->y;
  if (isOpen(cx, cy)) {
    crack->life = 0;
    return;
  }
  if (randomInt(10) == 0) {
    float turn = randomInt(100) < 50 ? crack->angle - 55 + randomInt(20)
                                     : crack->angle + 55 + randomInt(20);
    spawnIceCrack(cx, cy, (float)(int)(turn - 10), crack->life - 1);
    crack->life--;
  }
  paintIce(cx, cy, 170);
  for (int side : {90, -90}) {
    float s = (crack->angle + side) * DEGREES_TO_RADIANS_F;
    paintIce((int)(crack->x + std::cos(s)), (int)(crack->y + std::sin(s)), 70);
  }
}
