// The minimap: the whole world shrunk to 150 x 150 pixels in a corner of the
// screen, on a dark ground through which the world shows faintly, with the
// walls in a light tone of the level's colour, the objects of the main list
// as outlined dots and the laser.
#include "view/minimap.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>

#include "base/objects.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"
#include "sim/camera.h"
#include "sim/final_cell.h"
#include "sim/projectiles.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "view/frame.h"
#include "view/primitives.h"

namespace {

// How much of the world's light the map's dark ground lets through: the
// world under it shows faintly, as through smoked glass.
constexpr int GROUND_OPACITY = 225;

// The level's colour (the backdrop's tint) as a light tone: its hue at full
// strength lifted towards white, no channel above 230, so a dim tint and a
// glaring one alike give walls well clear of the dark ground and of the dark
// outlines of the markers (at least 3:1 against both).
int wallColour() {
  int top = std::max({world.backdropTint[0], world.backdropTint[1], world.backdropTint[2]});
  int c[3];
  for (int i = 0; i < 3; i++) c[i] = top > 0 ? 120 + 110 * world.backdropTint[i] / top : 200;
  return makecol(c[0], c[1], c[2]);
}

int outlineColour() { return makecol(0, 0, 0); }

// The dot colour of a kind, or -1 for kinds the map does not show as dots:
// the player's shots in cool and light colours, the cells and their fire in
// reds and oranges.
int dotColour(const GameObject* o) {
  switch (o->kind) {
    case KIND_SHIP: return makecol(255, 255, 255);
    case KIND_BULLET: return makecol(200, 200, 200);
    case KIND_BLASTER_BOLT: return makecol(80, 255, 230);
    case KIND_MISSILE:
      return o->cellType == OWNER_HOSTILE ? makecol(255, 140, 40) : makecol(255, 255, 120);
    case KIND_BOMB_PELLET: return makecol(120, 190, 255);
    case KIND_CELL_BOLT: return makecol(255, 140, 40);
    case KIND_SWARM_MISSILE: return makecol(230, 230, 90);
    default: return -1;
  }
}

// A marker: a filled disc in its colour inside a one-pixel dark ring, so it
// reads on the light walls as on the dark ground.
void marker(BITMAP* map, int x, int y, int radius, int colour) {
  circlefill(map, x, y, radius + 1, outlineColour());
  circlefill(map, x, y, radius, colour);
}

// Every map pixel whose sample of the walls is not the mask colour takes the
// wall colour: what masked_stretch_blit onto a bitmap of the mask colour and
// a copy of its non-mask pixels give, read straight from the walls' rows.
// Allegro's stretch samples column x * w / size of a source w wide for
// pixel x (and rows alike), which the tests check against it.
template <typename Pixel>
void markWalls(BITMAP* map, BITMAP* walls, int wall) {
  int columns[MINIMAP_SIZE];
  for (int x = 0; x < MINIMAP_SIZE; x++) columns[x] = x * walls->w / MINIMAP_SIZE;
  Pixel open = (Pixel)bitmap_mask_color(walls);
  for (int y = 0; y < MINIMAP_SIZE; y++) {
    const Pixel* from = (const Pixel*)walls->line[y * walls->h / MINIMAP_SIZE];
    Pixel* to = (Pixel*)map->line[y];
    for (int x = 0; x < MINIMAP_SIZE; x++)
      if (from[columns[x]] != open) to[x] = (Pixel)wall;
  }
}

void markWallsStretched(BITMAP* map, BITMAP* terrain, int wall) {
  BITMAP* walls = create_bitmap(MINIMAP_SIZE, MINIMAP_SIZE);
  int open = maskColour();
  clear_to_color(walls, open);
  masked_stretch_blit(terrain, walls, 0, 0, terrain->w, terrain->h, 0, 0, MINIMAP_SIZE, MINIMAP_SIZE);
  for (int y = 0; y < MINIMAP_SIZE; y++)
    for (int x = 0; x < MINIMAP_SIZE; x++)
      if (getpixel(walls, x, y) != open) putpixel(map, x, y, wall);
  destroy_bitmap(walls);
}

// The world under the map, darkened, then the walls shrunk into it in the
// light tone. Every terrain pixel but the mask colour counts as wall.
void drawGround(BITMAP* map, int px, int py) {
  blit(session.backBuffer, map, px, py, 0, 0, MINIMAP_SIZE, MINIMAP_SIZE);
  translucentBlock(map, 0, 0, MINIMAP_SIZE, MINIMAP_SIZE, makecol(0, 0, 0), GROUND_OPACITY);
  BITMAP* terrain = world.terrainMask;
  int wall = wallColour(), depth = bitmap_color_depth(map);
  bool rows = is_memory_bitmap(terrain) && bitmap_color_depth(terrain) == depth &&
              bitmap_mask_color(terrain) == maskColour();
  switch (rows ? depth : 0) {
    case 15:
    case 16: return markWalls<uint16_t>(map, terrain, wall);
    case 32: return markWalls<uint32_t>(map, terrain, wall);
    default: return markWallsStretched(map, terrain, wall);
  }
}

// A cell's dot grows with the cell; one about to divide shows yellow, one that
// has just bitten the terrain white. The final cell is a large plain dot.
void drawCellDot(BITMAP* map, GameObject* cell, int x, int y) {
  int red = makecol(255, 70, 50);
  if (cell == world.finalCell) {
    marker(map, x, y, 6, red);
    return;
  }
  int colour = red;
  if (cell->splitTimer >= 1 && cell->splitTimer <= 20) colour = makecol(255, 230, 0);
  if (cell->eatFlash != 0) colour = makecol(255, 255, 255);
  marker(map, x, y, cell->radius / 20, colour);
}

void drawObjectsOnMap(BITMAP* map) {
  double sx = (double)MINIMAP_SIZE / world.terrainMask->w;
  double sy = (double)MINIMAP_SIZE / world.terrainMask->h;
  for (GameObject* o = world.mainList; o; o = o->next) {
    if (o->dead) continue;
    int x = (int)(sx * o->x), y = (int)(sy * o->y);
    int colour = dotColour(o);
    if (o->kind == KIND_CELL) {
      drawCellDot(map, o, x, y);
    } else if (colour != -1) {
      marker(map, x, y, o->kind == KIND_SHIP ? 2 : 1, colour);
    } else if (o->kind == KIND_LASER_BEAM) {
      float fx = (float)sx, fy = (float)sy;
      int x1 = (int)(fx * o->beamStartX), y1 = (int)(fy * o->beamStartY);
      int x2 = (int)(fx * o->beamEndX), y2 = (int)(fy * o->beamEndY);
      line(map, x1, y1 + 1, x2, y2 + 1, outlineColour());
      line(map, x1, y1, x2, y2, makecol(255, 120, 120));
    }
  }
}

}  // namespace

void minimapPlace(int& x, int& y) {
  if (world.cameraX == world.terrainMask->w - session.screenWidth) {
    x = 2;
    y = 32;
  } else {
    x = session.screenWidth - 152;
    y = 0;
  }
}

void drawMinimap() {
  BITMAP* map = create_bitmap(MINIMAP_SIZE, MINIMAP_SIZE);
  int px, py;
  minimapPlace(px, py);
  drawGround(map, px, py);
  drawObjectsOnMap(map);
  blit(map, session.backBuffer, 0, 0, px, py, MINIMAP_SIZE, MINIMAP_SIZE);
  destroy_bitmap(map);
  chamferedFrame(session.backBuffer, px - 2, py - 2, 154, 154, makecol(230, 230, 230));
  chamferedFrame(session.backBuffer, px - 1, py - 1, 152, 152, makecol(180, 180, 180));
  chamferedFrame(session.backBuffer, px, py, 150, 150, makecol(130, 130, 130));
}
