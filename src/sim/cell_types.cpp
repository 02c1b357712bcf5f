// The cell type table and the spawning of cells: ordinary cells, the final
// level's giant cell, survival arrivals and the roaming groups behind the
// menus; and the count of live cells.
#include "sim/cell_types.h"

#include <allegro.h>

#include <algorithm>

#include "base/assets.h"
#include "base/objects.h"
#include "base/sound.h"
#include "sim/cell_damage.h"
#include "sim/final_cell.h"
#include "sim/listener.h"
#include "sim/membrane.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/world.h"

// clang-format off
const CellType cellTypes[CELL_TYPES] = {
//  red  green blue  rad  hp  eat  shot  split  push   thrust top   drift seek w1  w2  stand gen wave cost group
  {255, 255, 255,   38,  40,  60, 200, 2500,   1.0f, 1.0f, 3.5f,  10,  25,  10, 35,  20,  3,   2,  20,  4},
  {255,  32,  16,   32,  25, 100, 200, 2500,   0.3f, 1.2f, 3.7f,   0, 100,   0,  0,   0,  2,   1,  10,  7},
  {255, 160,  64,   24,   8,  70, 280, 1800,   1.2f, 0.9f, 3.4f,  20,  25,  15, 35,   5,  5,   1,   8, 12},
  {  0, 200, 200,   48,  45,  15, 200, 6000,   0.1f, 1.1f, 3.8f,   5,   5,   5, 80,   5,  3,   2,  20,  4},
  { 80, 200,  32,   22,  25,  70,  90, 2700,   1.4f, 2.2f, 7.5f,   5,  10,   5, 10,  70,  0,   3,  30,  5},
  {128,   0, 128,   44,  45,  60, 200, 2500,  -8.0f, 1.0f, 3.5f,  30,  20,  10, 20,  20,  2,   2,  20,  4},
  {128, 128, 128,   50, 200,  10, 200, 9999,   0.1f, 1.7f, 5.0f,   0, 100,   0,  0,   0,  0,   7, 100,  1},
  {  0,   0, 255,   40, 100,   0, 200, 9999,   0.7f, 1.6f, 5.0f,   0, 100,   0,  0,   0,  0,  10, 100,  1},
  { 16,  16,  16,   35,  70,   0, 200, 9999,   0.0f, 2.8f, 6.5f,   0, 100,   0,  0,   0,  0,   7, 100,  1},
  {255,   0,   0,   40,  35,  80, 200, 2350,   0.2f, 1.4f, 3.9f,   0, 100,   0,  0,   0,  2,   5,  20,  7},
  {255, 190,   0,   32,  14,  50, 280, 1650,   1.1f, 1.1f, 3.6f,  20,  25,  15, 35,   5,  5,   4,  15, 10},
  { 32, 255,  32,   28,  30,  50,  45, 2700,   1.5f, 2.5f, 8.0f,   5,  10,   5, 10,  70,  0,   6,  35,  5},
};
// clang-format on

int behaviourForRoll(const CellType& type, int r) {
  // The weights stack into consecutive bands. For type 0 (10, 25, 10, 35) rolls below 10 drift, 10
  // to 34 seek, 35 to 79 wander, and the rest stand off; the stand-off weight itself is not read.
  int band = type.driftWeight;
  if (r < band) return BEHAVIOUR_DRIFT;
  band += type.seekWeight;
  if (r < band) return BEHAVIOUR_SEEK;
  band += type.wanderWeight1;
  if (r < band) return BEHAVIOUR_WANDER;
  band += type.wanderWeight2;
  if (r < band) return BEHAVIOUR_WANDER;
  return BEHAVIOUR_STAND_OFF;
}

namespace {

// A spread of about 10 % around base: base - s/2 + [0, s).
int spreadAround(int base, int s) { return base - s / 2 + randomInt(s); }

}  // namespace

// The random draws are made in this order: texture, radius, eat timer, split
// timer, shot timer, health, behaviour.
GameObject* createCell(GameObject* parent, int x, int y, int type) {
  // Refusing comes before any random draw or allocation, so a full arena leaves the random
  // sequence untouched here. Callers must expect null.
  if (world.cellCount >= MAX_CELLS) return nullptr;
  const CellType& t = cellTypes[type];
  float d = difficultyFactor();
  GameObject* cell = newObject(KIND_CELL);
  cell->cellType = type;
  // Type 6 has a fixed texture and skips this draw, so its later draws come one place earlier in
  // the sequence.
  cell->sprite = type == 6 ? assets.cellTextures[3] : assets.cellTextures[randomInt(3)];
  cell->x = cell->originX = (float)x;
  cell->y = cell->originY = (float)y;
  // Starting on its own target lets wander() treat the cell as arrived and pick a wall target,
  // once the spot is open.
  cell->targetX = x;
  cell->targetY = y;
  cell->red = t.red;
  cell->green = t.green;
  cell->blue = t.blue;
  // seek() decrements this before testing it, so a type 6 or 7 cell is ready to attack as soon as
  // the ship is in range.
  cell->life = -1;
  // A child has one generation fewer and divideCell stops at 0. The parent's own count is not
  // lowered by dividing.
  cell->generations = parent ? parent->generations - 1 : t.generations;

  // For base 38 the spread is 3, giving a radius of 37 to 39. Thickness and membrane depend on
  // this result, so it must be drawn first.
  cell->radius = spreadAround(t.baseRadius, (int)(0.1 * t.baseRadius));
  cell->membraneThickness = (int)(0.2 * cell->radius);

  cell->drag = 0.99f;
  cell->thrust = d * t.thrustFactor * 0.02f;
  cell->topSpeed = d * t.topSpeed;
  cell->bounce = 0.4f;

  cell->eatPeriod = t.eatPeriod;
  // Random starting points within the periods keep cells created together from biting, dividing
  // and firing in step.
  cell->eatTimer = randomInt(t.eatPeriod);
  cell->splitPeriod = t.splitPeriod;
  cell->splitTimer = randomInt(t.splitPeriod);
  cell->shotPeriod = t.shotPeriod;
  cell->shotTimer = randomInt(t.shotPeriod);

  // The floor of 2 keeps some variation in weak types: base 8 gives 7 or 8. Difficulty scales only
  // the starting health, while maxHealth stays unscaled as the basis of the healing limit in
  // eatTerrainPixel.
  cell->maxHealth = spreadAround(t.baseHealth, (int)std::max(0.1 * t.baseHealth, 2.0));
  cell->health = (int)(d * cell->maxHealth);
  cell->pushFactor = t.pushFactor;
  cell->behaviour = behaviourForRoll(t, 1 + randomInt(100));

  cell->membrane = newMembrane(cell->radius);
  // Balanced by the decrement in killCell, or in updateCell when a cell leaves the world.
  world.cellCount++;
  addObject(world, cell);
  carveHole(x, y, cell->radius + 3);
  return cell;
}

// Sets its fields directly instead of reading the type table, makes no random draws and ignores
// the MAX_CELLS limit, though the cell is still counted.
void createFinalCell(int x, int y) {
  float d = difficultyFactor();
  GameObject* cell = newObject(KIND_CELL);
  cell->cellType = 10;
  cell->sprite = assets.cellTextures[1];
  cell->x = cell->originX = (float)x;
  cell->y = cell->originY = (float)y;
  cell->targetX = x;
  cell->targetY = y;
  cell->life = 0;
  cell->red = 255;
  cell->green = 255;
  cell->blue = 32;
  cell->radius = 120;
  cell->membraneThickness = 20;
  cell->drag = 0.99f;
  cell->thrust = d * 0.3f;
  cell->topSpeed = d * 1.8f;
  cell->bounce = 0.2f;
  cell->pushFactor = 0;
  cell->eatPeriod = cell->eatTimer = 1;
  // Its spawning phase gives these two fields meanings of their own.
  cell->splitPeriod = cell->splitTimer = 1410065408;
  cell->shotPeriod = 35;
  cell->shotTimer = 120;
  cell->maxHealth = cell->health = 4000;  // difficulty scales the damage it takes instead
  // Holds a phase here, not a steering behaviour; updateCell hands this cell on before it reaches
  // steer().
  cell->behaviour = PHASE_DORMANT;
  world.finalCellTimer = 180;
  cell->membrane = newMembrane(cell->radius);
  addObject(world, cell);
  carveHole(x, y, 500);
  // updateCell and damageCell recognise the final cell by this pointer alone, not by its type,
  // which ordinary cells can share.
  world.finalCell = cell;
  world.cellCount++;
}

GameObject* spawnCellWithBurst(int x, int y, int type) {
  const CellType& t = cellTypes[type];
  // Burst and sound come before the creation attempt, so they happen even when the arena is full
  // and null is returned.
  spawnFragments(4, x, y, 0.0f, 359.0f, 1.0f, 4.0f, 10, t.red, t.green, t.blue);
  playAt(assets.popSounds[randomInt(100) > 50 ? 0 : 1], x, y);
  GameObject* cell = createCell(nullptr, x, y, type);
  if (!cell) return nullptr;
  bool heavy = type == 6 || type == 7 || type == 8;
  // Replaces the behaviour createCell rolled. The draw is made for heavy types too, which then
  // always seek; of the others about 69 in 100 seek.
  cell->behaviour = randomInt(100) > 30 || heavy ? BEHAVIOUR_SEEK : BEHAVIOUR_STAND_OFF;
  cell->velX = cell->velY = 0;
  return cell;
}

void scatterRoamingCells() {
  for (int group = 0; group < 6; group++) {
    // With the offsets of up to 99 added below, cells stay at least 50 pixels inside the world: a
    // width of 2000 gives x from 50 to 1948. The world must be wider and higher than 200.
    int gx = randomInt(world.terrainMask->w - 200) + 50;
    int gy = randomInt(world.terrainMask->h - 200) + 50;
    // One type for the whole group; 12 matches the rows of cellTypes and must change with them.
    int type = randomInt(12);
    // The limit is drawn afresh before every pass, so a group has 1 to 20 cells but tends to stop
    // early: the second pass runs 19 times in 20, the third 18 in 20.
    for (int made = 0; made < randomInt(20) + 1; made++) {
      int x = gx + randomInt(100);
      int y = gy + randomInt(100);
      createCell(nullptr, x, y, type);
    }
  }
}
