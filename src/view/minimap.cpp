// The minimap: the whole world shrunk to 150 x 150 pixels in a corner of the
// screen, with the walls, the objects of the main list as dots and the laser.
#include "view/minimap.h"

#include <allegro.h>

#include "base/objects.h"
#include "base/screen.h"
#include "sim/camera.h"
#include "sim/final_cell.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "view/frame.h"
#include "view/primitives.h"

namespace {

// Each channel of the backdrop's tint doubled, so dim tints give clear walls.
int wallColour() {
  int c[3];
  for (int i = 0; i < 3; i++) c[i] = backdropTint[i] >= 128 ? 255 : 2 * backdropTint[i];
  return makecol(c[0], c[1], c[2]);
}

// The dot colour of a kind, or -1 for kinds the map does not show as dots.
int dotColour(int kind) {
  switch (kind) {
    case KIND_SHIP: return makecol(255, 255, 255);
    case KIND_BULLET: return makecol(96, 96, 96);
    case KIND_BLASTER_BOLT: return makecol(0, 255, 160);
    case KIND_MISSILE: return makecol(255, 255, 0);
    case KIND_BOMB_PELLET: return makecol(0, 128, 255);
    case KIND_CELL: return makecol(255, 0, 0);
    case KIND_CELL_BOLT: return makecol(0, 255, 255);
    case KIND_SWARM_MISSILE: return makecol(200, 200, 0);
    default: return -1;
  }
}

// Walls shrunk into the map, every pixel of them in the wall colour. A pure
// black texel of the organ stays black and reads as open space.
void drawWalls(BITMAP* map) {
  masked_stretch_blit(terrainMask, map, 0, 0, terrainMask->w, terrainMask->h, 0, 0, MINIMAP_SIZE,
                      MINIMAP_SIZE);
  int black = makecol(0, 0, 0), wall = wallColour();
  for (int y = 0; y < MINIMAP_SIZE; y++)
    for (int x = 0; x < MINIMAP_SIZE; x++)
      if (getpixel(map, x, y) != black) putpixel(map, x, y, wall);
}

// A cell's dot grows with the cell; one about to divide shows yellow, one that
// has just bitten the terrain white. The final cell is a large plain dot.
void drawCellDot(BITMAP* map, GameObject* cell, int x, int y) {
  if (cell == finalCell) {
    circlefill(map, x, y, 6, makecol(255, 0, 0));
    return;
  }
  int colour = makecol(255, 0, 0);
  if (cell->splitTimer >= 1 && cell->splitTimer <= 20) colour = makecol(255, 255, 0);
  if (cell->eatFlash != 0) colour = makecol(255, 255, 255);
  circlefill(map, x, y, cell->radius / 20, colour);
}

void drawObjectsOnMap(BITMAP* map) {
  double sx = (double)MINIMAP_SIZE / terrainMask->w;
  double sy = (double)MINIMAP_SIZE / terrainMask->h;
  for (GameObject* o = mainList; o; o = o->next) {
    if (o->dead) continue;
    int x = (int)(sx * o->x), y = (int)(sy * o->y);
    int colour = dotColour(o->kind);
    if (o->kind == KIND_CELL) {
      drawCellDot(map, o, x, y);
    } else if (colour != -1) {
      circlefill(map, x, y, 1, colour);
    } else if (o->kind == KIND_LASER_BEAM) {
      float fx = (float)sx, fy = (float)sy;
      line(map, (int)(fx * o->beamStartX), (int)(fy * o->beamStartY), (int)(fx * o->beamEndX),
           (int)(fy * o->beamEndY), makecol(180, 0, 0));
    }
  }
}

}  // namespace

void minimapPlace(int& x, int& y) {
  if (cameraX == terrainMask->w - screenWidth) {
    x = 2;
    y = 32;
  } else {
    x = screenWidth - 152;
    y = 0;
  }
}

void drawMinimap() {
  BITMAP* map = create_bitmap(MINIMAP_SIZE, MINIMAP_SIZE);
  clear_to_color(map, makecol(0, 0, 0));
  drawWalls(map);
  drawObjectsOnMap(map);
  int px, py;
  minimapPlace(px, py);
  blit(map, backBuffer, 0, 0, px, py, MINIMAP_SIZE, MINIMAP_SIZE);
  destroy_bitmap(map);
  chamferedFrame(backBuffer, px - 2, py - 2, 154, 154, makecol(230, 230, 230));
  chamferedFrame(backBuffer, px - 1, py - 1, 152, 152, makecol(180, 180, 180));
  chamferedFrame(backBuffer, px, py, 150, 150, makecol(130, 130, 130));
}
