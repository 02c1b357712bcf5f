// The drawing of a cell: its membrane outline, translucent when membranes are
// shown, and its texture lit in the cell's colour inside the rim.
#include <allegro.h>

#include <cmath>
#include <vector>

#include "base/assets.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/settings.h"
#include "sim/membrane.h"
#include "view/frame.h"
#include "view/object_draw.h"

// The ring is laid out over this turn when drawn (a hair short of 2 pi).
constexpr double kDrawnTurn = 6.2831807;

// Point of the ring drawn at vertex i: the first and last vertices borrow
// their inner neighbours' distances.
static int drawnPoint(int i, int n) {
  if (i == n - 1) return n - 2;
  if (i == 0) return 1;
  return i;
}

// The first two textures are sampled over a wider circle than the others.
static int textureReach(const BITMAP* sprite) {
  return sprite == cellTextures[0] || sprite == cellTextures[1] ? 96 : 64;
}

// About to divide, or a type-7 cell about to drop its bomb: the texture dims.
static bool dimmed(const GameObject* cell) {
  return (cell->splitTimer >= 1 && cell->splitTimer <= 30) ||
         (cell->cellType == 7 && cell->life <= 30);
}

void drawCell(const GameObject* cell) {
  if (cell->dead) return;
  static std::vector<int> outline;
  static std::vector<V3D_f> vertices;
  static std::vector<V3D_f*> vertexList;
  int sx = (int)(cell->x - viewX()), sy = (int)(cell->y - viewY());
  int n = cell->radius;
  float h = (float)cell->health / cell->maxHealth;
  outline.resize(2 * n);
  vertices.resize(n);
  vertexList.resize(n);

  int reach = textureReach(cell->sprite);
  int t = n - cell->membraneThickness < reach ? n - cell->membraneThickness : reach;
  float rimDepth = cell->membraneThickness * h;
  for (int i = 0; i < n; i++) {
    double a = (double)i / n * kDrawnTurn;
    float c = (float)std::cos(a), s = (float)std::sin(a);
    float d = cell->membrane[drawnPoint(i, n)].distance;
    outline[2 * i] = (int)(sx + c * d);
    outline[2 * i + 1] = (int)(sy + s * d);
    float rho = d - rimDepth;
    vertices[i] = {sx + c * rho, sy + s * rho, 0, 64 + t * c, 64 + t * s, 128};
    vertexList[i] = &vertices[i];
  }

  int red = (int)(0.7 * cell->red), green = (int)(0.7 * cell->green), blue = (int)(0.7 * cell->blue);
  if (cell->frozenTicks > 0) red = 0, green = 0, blue = 200;
  if (showMembranes) {
    set_trans_blender(red, green, blue, 128);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  }
  polygon(backBuffer, n, outline.data(), makecol(red, green, blue));
  if (showMembranes) drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);

  if (!cell->sprite) return;  // every cell the game makes has a texture
  red = cell->red, green = cell->green, blue = cell->blue;
  if (dimmed(cell)) red /= 2, green /= 2, blue /= 2;
  set_trans_blender(red, green, blue, 128);
  polygon3d_f(backBuffer, POLYTYPE_ATEX_LIT, cell->sprite, n, vertexList.data());
}

