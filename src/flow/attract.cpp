// The attract world behind the menus.
#include "flow/attract.h"

#include <allegro.h>

#include "base/menu_items.h"
#include "base/objects.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"

// The organ map loaded at start-up is used as it is, not reloaded.
void buildAttractWorld() { buildWorld(nullptr, 0, 0, 70); }

void setUpAttractWorld() {
  createPlayerShip();
  buildAttractWorld();
  currentWeapon = 0;
  level = -1;
  wave = 0;
  scatterRoamingCells();
  driftAngle = 45;
  cameraX = randomInt(terrainMask->w);
  cameraY = randomInt(terrainMask->h);
  menuColour = makecol(170, 120, 0);
}
