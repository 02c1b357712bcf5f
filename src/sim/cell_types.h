// The cell type table and the spawning of cells: ordinary cells, the final
// level's giant cell, survival arrivals and the roaming groups behind the
// menus; and the count of live cells.
#pragma once

#include "sim/world.h"

#include <cstdint>

struct GameObject;

// One row of the cell type table.
struct CellType {
  int32_t red, green, blue;
  int32_t baseRadius;   // before a +-5 % spread; growth stops at 1.3 x this
  int32_t baseHealth;   // maxHealth before a +-5 % spread
  int32_t eatPeriod;    // ticks between terrain bites
  int32_t shotPeriod;   // ticks between cell bolts while standing off
  int32_t splitPeriod;  // ticks between divisions
  float pushFactor;     // multiplier of a membrane push's kick
  float thrustFactor;   // acceleration = difficulty x this x 0.02
  float topSpeed;       // speed limit = difficulty x this
  int32_t driftWeight, seekWeight, wanderWeight1, wanderWeight2;  // percent chances
  int32_t standOffWeight;  // the remainder to 100; never read
  int32_t generations;     // divisions left to the type and its offspring
  int32_t firstWave;       // story mode: first overall wave the type may appear in
  int32_t spawnCost;       // points of a wave's budget
  int32_t groupSize;       // story mode: typical group size
};

constexpr int CELL_TYPES = 12;
constexpr int MAX_CELLS = 100;
extern const CellType cellTypes[CELL_TYPES];

// Steering behaviours of an ordinary cell (2 and 5 belong to the final cell).
enum CellBehaviour { BEHAVIOUR_DRIFT = 0, BEHAVIOUR_SEEK = 1, BEHAVIOUR_WANDER = 3,
                     BEHAVIOUR_STAND_OFF = 4 };

// The behaviour a roll r of 1 to 100 gives against the type's weights. The
// first band holds one value fewer than its weight (r starts at 1) and stand-off
// takes what is left.
int behaviourForRoll(const CellType& type, int r);

// A new cell of `type` at (x, y), or none while MAX_CELLS cells live. A child
// of a division passes its parent, whose generations it inherits less one.
GameObject* createCell(GameObject* parent, int x, int y, int type);
// The final level's giant cell; made whatever the count of cells.
void createFinalCell(int x, int y);
// A survival arrival: a burst of fragments and a pop, then the cell, which
// mostly seeks the ship.
GameObject* spawnCellWithBurst(int x, int y, int type);
// Six small groups of cells of random types scattered over the world, so the
// world behind the menus is alive.
void scatterRoamingCells();
