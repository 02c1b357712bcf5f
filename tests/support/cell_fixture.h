// Helpers for the cell tests and benchmarks: a headless world with four flat
// cell textures, the settings the cells read put back to their defaults, a
// bare ship object, counting objects on a list, and the stomach world the
// benchmarks fight in.
#pragma once

#include <allegro.h>

#include <cstdlib>

#include "base/assets.h"
#include "base/objects.h"
#include "base/settings.h"
#include "flow/survival.h"
#include "sim/camera.h"
#include "sim/cell_behaviour.h"
#include "sim/cell_types.h"
#include "sim/final_cell.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/test_world.h"

// Flat texture colours, one per cell texture.
constexpr int kTextureColours[4][3] = {{40, 80, 120}, {120, 40, 80}, {80, 120, 40}, {60, 60, 60}};

struct CellWorld : TestWorld {
  explicit CellWorld(int depth = 32, bool solid = false) : TestWorld(depth, solid) {
    for (int i = 0; i < 4; i++) {
      assetStore.cellTextures[i] = create_bitmap(128, 128);
      const int* c = kTextureColours[i];
      clear_to_color(assetStore.cellTextures[i], makecol(c[0], c[1], c[2]));
    }
    resetCellSettings();
  }
  ~CellWorld() {
    freeAllObjects(world);
    world.playerShip = nullptr;
    world.finalCell = nullptr;
    world.eatingCell = nullptr;
    world.activeBeam = nullptr;  // freed with the objects; the next test must not see it
    for (BITMAP*& texture : assetStore.cellTextures) {
      destroy_bitmap(texture);
      texture = nullptr;
    }
    resetCellSettings();
  }
  static void resetCellSettings() {
    settings.difficulty = 2;
    settings.showMembranes = 1;
    settings.particleBlending = 1;
    world.survivalMode = false;
    world.finalCellTimer = 0;
  }
};

// A ship object with no sprite (its centre is its position), on mainList.
inline GameObject* placeShip(float x, float y, bool inPlay) {
  GameObject* ship = newObject(KIND_SHIP);
  ship->x = ship->originX = x;
  ship->y = ship->originY = y;
  ship->inPlay = inPlay;
  ship->shipModel = 1;
  addObject(world, ship);
  world.playerShip = ship;
  return ship;
}

// The stomach map tiled over the world, and its tunnels carved.
inline void tileStomachWithTunnels() {
  BITMAP* map = loadDataBitmap("stomach.bmp");
  tileLevelMap(map);
  destroy_bitmap(map);
  carveTunnels();
}

// The benchmarks' arena: an empty stomach world from seed 7 with a clearing
// at its middle and the view on it.
inline void buildStomachClearing() {
  freeAllObjects(world);
  world.activeBeam = nullptr;
  world.cellCount = 0;
  seedRandom(7);
  tileStomachWithTunnels();
  world.cameraX = 1280 - 320;
  world.cameraY = 960 - 240;
  carveHole(1280, 960, 260);
}
