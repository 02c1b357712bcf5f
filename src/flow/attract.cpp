// The attract world behind the menus.
#include "flow/attract.h"

#include <allegro.h>

#include "base/menu_items.h"
#include "base/objects.h"
#include "base/session.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"

// The organ map loaded at start-up is used as it is, not reloaded.
void buildAttractWorld() { buildWorld(nullptr, 0, 0, 70); }

void setUpAttractWorld() {
  createPlayerShip();
  buildAttractWorld();
  world.currentWeapon = 0;
  world.level = -1;
  world.wave = 0;
  scatterRoamingCells();
  world.driftAngle = 45;
  world.cameraX = randomInt(world.terrainMask->w);
  world.cameraY = randomInt(world.terrainMask->h);
  session.menuColour = makecol(170, 120, 0);
}
