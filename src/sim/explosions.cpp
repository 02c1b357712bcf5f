// Blasts: one call makes the sound, the fiery ring, the flame and smoke puffs,
// the bubbles, and shoves and hurts the ship and every cell in reach. The
// puffs (kinds 12 and 13) are the only part of a blast that lives on.
#include "sim/explosions.h"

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
#include "sim/listener.h"
#include "sim/membrane.h"
#include "sim/object_geometry.h"
#include "sim/particles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/world.h"

namespace {

constexpr int PUFF_SIZE = 24;

// A puff m x size away from (x, y) in a random direction, m drawn first; its
// life spreads with m over the extra ticks a stronger blast flares for.
void spawnPuff(uint8_t kind, float x, float y, int size, int intensity, int baseLife) {
  float m = (float)(randomInt(100) * 0.01);
  float direction = randomInt(360) * DEGREES_TO_RADIANS_F;
  GameObject* puff = newObject(kind);
  puff->x = x + std::cos(direction) * m * size - PUFF_SIZE / 2;
  puff->y = y + std::sin(direction) * m * size - PUFF_SIZE / 2;
  puff->life = (int)(m * (intensity * 10 - 10) + baseLife);
  addObject(world, puff);
}

// The ship is thrown out by |48 - d| and hurt through the screen shake; a
// blast of 16 or less sets no shake, so it only hurts through one running.
void shoveShip(float x, float y, int size) {
  GameObject* ship = world.playerShip;
  if (!ship) return;
  float cx = ship->x + halfWidth(ship);
  float cy = ship->y + halfHeight(ship);
  float dx = cx - x, dy = cy - y;
  float d = std::sqrt(dx * dx + dy * dy);
  if (!(d <= size * 1.5f)) return;
  float k = std::fabs(48 - d);
  if (size > 16) world.shakeAmount = 2 * k;
  damageShip((int)(0.15f * world.shakeAmount));
  double a = std::atan2(dy, dx);
  ship->velX += (float)(k * std::cos(a));
  ship->velY += (float)(k * std::sin(a));
}

// Every cell within 5 x size is dented, thrown and hurt in proportion to how
// near it is: f runs from 1 at the centre to 0 at the edge of the reach.
void shoveCells(float x, float y, int size) {
  float reach = 5.0f * size;
  if (!(reach > 0)) return;  // a blast of no size reaches nothing (and d / reach has no value)
  int ix = (int)x, iy = (int)y;
  for (GameObject* cell = world.mainList; cell && cell->kind == KIND_CELL; cell = cell->next) {
    float dx = cell->x - x, dy = cell->y - y;
    float d = std::sqrt(dx * dx + dy * dy);
    if (!(d <= reach)) continue;
    float f = 1 - d / reach;
    pushMembrane(cell, 0.2f * f, 9 * f, ix, iy);
    double a = std::atan2(dy, dx);
    cell->velX += (float)(64 * f * std::cos(a));
    cell->velY += (float)(64 * f * std::sin(a));
    damageCell(cell, (int)(64 * f * 0.3f));
  }
}

}  // namespace

void spawnExplosion(float x, float y, int size, int intensity) {
  int ix = (int)x, iy = (int)y;
  // Intensity is 1 to 4 everywhere; the divisions below must never see 0.
  int divisor = std::max(1, intensity);
  playAt(assets.boomSound, ix, iy);
  spawnRing(ix, iy, 5, (int)(size * 1.5f), makecol(255, 128, 0),
            (size * 1.35f) / (divisor * 15));
  for (int pair = 0; pair < (size / 3) * intensity; pair++) {
    spawnPuff(KIND_FLAME_PUFF, x, y, size, intensity, 20);
    spawnPuff(KIND_SMOKE_PUFF, x, y, size, intensity, 30);
  }
  spawnBubbles(std::max(0, size / 14), ix, iy, size / divisor, (float)((size * 4) / divisor), 16);
  shoveShip(x, y, size);
  shoveCells(x, y, size);
}
