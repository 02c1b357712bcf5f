// Hurting cells and the death of an ordinary cell with its effects; membrane
// fragments (kind 9), the blobs a dying, dividing or arriving cell throws.
#include "sim/cell_damage.h"

#include <allegro.h>

#include <cmath>

#include "base/angles.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/settings.h"
#include "base/sound.h"
#include "sim/bombs.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/explosions.h"
#include "sim/final_cell.h"
#include "sim/listener.h"
#include "sim/object_geometry.h"
#include "sim/particles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/world.h"

namespace {

// The final cell takes more on "Easy" and less on the harder settings, but
// always at least 1 of a hit (a hit of 0 on "Normal" stays 0). The factors
// are doubles: 1.3f lies below 1.3, so a float product such as 90 x 1.3f
// would truncate to 116 instead of 117.
int scaleFinalCellDamage(int amount) {
  double factor;
  switch (settings.difficulty) {
    case 1: factor = 1.3; break;
    case 3: factor = 0.8; break;
    case 4: factor = 0.6; break;
    default: return amount;
  }
  double scaled = amount * factor;
  if (scaled < 1.0) scaled = 1.0;
  return (int)scaled;
}

// A hit on the final cell while the ship is inside it throws the ship out.
void knockShipOutOfFinalCell(GameObject* cell, int amount) {
  if (!world.playerShip) return;
  float cx = world.playerShip->x + halfWidth(world.playerShip);
  float cy = world.playerShip->y + halfHeight(world.playerShip);
  float dx = cx - cell->x, dy = cy - cell->y;
  if (std::sqrt(dx * dx + dy * dy) > cell->radius) return;
  double a = std::atan2(dy, dx);
  world.playerShip->velX += (float)(std::cos(a) * amount * 0.2);
  world.playerShip->velY += (float)(std::sin(a) * amount * 0.2);
}

// A dying cell's spray, white fading to its colour; as many as its radius makes.
const ParticleStyle deathSpray = {
    .count = 1, .scatter = 0,
    .startRed = 255, .startGreen = 255, .startBlue = 255, .startAlpha = 255,
    .endRed = 255, .endGreen = 255, .endBlue = 255, .endAlpha = 0,
    .minDirection = 0, .maxDirection = 359,
    .minSpeed = 0.5f, .maxSpeed = 0.6f, .drag = 0.99f,
    .life = 48, .toMainList = 1, .blendMode = BLEND_TRANSLUCENT};

void killCell(GameObject* cell) {
  int x = (int)cell->x, y = (int)cell->y;
  spawnFragments(6, x, y, 0.0f, 359.0f, 0.7f, 0.75f, cell->radius / 2, cell->red, cell->green,
                 cell->blue);
  spawnBubbles(4 + randomInt(2), x, y, 16, 4.5f, 12);
  ParticleStyle spray = deathSpray;
  spray.count = 2 * cell->radius;
  spray.scatter = cell->radius;
  spray.endRed = cell->red;
  spray.endGreen = cell->green;
  spray.endBlue = cell->blue;
  emitParticles(spray, cell->x, cell->y);
  cell->dead = 1;
  world.cellCount--;
  if (cell->cellType == 6) spawnExplosion(cell->x, cell->y, 64, 2);  // it hurts its neighbours
  if (cell->cellType == 7) dropBomb(cell);
  playPopAt(x, y);
}

}  // namespace

void damageCell(GameObject* cell, int amount) {
  if (!cell) return;
  if (world.survivalMode) amount *= 2;
  bool final = cell == world.finalCell;
  if (final) amount = scaleFinalCellDamage(amount);
  cell->health -= amount;
  if (final) knockShipOutOfFinalCell(cell, amount);
  if (cell->health > 0 || cell->dead || final) return;  // the final cell dies in its own phase
  killCell(cell);
}

// Random draws per fragment: x offset, y offset, angle, speed.
void spawnFragments(int count, int x, int y, float angleMin, float angleMax, float speedMin,
                    float speedMax, int size, int red, int green, int blue) {
  if (!isNearView((float)x, (float)y)) return;
  for (int i = 0; i < count; i++) {
    GameObject* f = newObject(KIND_FRAGMENT);
    f->x = f->originX = (float)(x - size / 2 + randomInt(size));
    f->y = f->originY = (float)(y - size / 2 + randomInt(size));
    f->red = red;
    f->green = green;
    f->blue = blue;
    f->radius = size;
    f->fade = 1.0f;
    f->drag = 0.003f;
    f->angle = angleMin + randomInt((int)(angleMax - angleMin));
    float speedUnits = speedMin * 1000;
    float speed = (speedUnits + randomInt((int)(speedMax * 1000 - speedUnits))) * 0.001f;
    f->velX = speed * std::cos(f->angle * DEGREES_TO_RADIANS_F);
    f->velY = speed * std::sin(f->angle * DEGREES_TO_RADIANS_F);
    addObject(world, f);
  }
}

// Flies straight on; once its centre has been inside a wall it fades twenty
// times as fast.
void updateFragment(GameObject* f) {
  f->x += f->velX;
  f->y += f->velY;
  if (!isOpen((int)f->x, (int)f->y)) f->drag = 0.06f;
  f->fade -= f->drag;
  if (f->fade <= 0) f->dead = 1;
}
