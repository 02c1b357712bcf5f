// The drawing of a cell: its membrane outline, translucent when membranes are
// shown, and its texture lit in the cell's colour inside the rim.
#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/assets.h"
#include "base/objects.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/membrane.h"
#include "view/frame.h"
#include "view/object_draw.h"

// The ring is laid out over this turn when drawn (a hair short of 2 pi).
constexpr double kDrawnTurn = 6.2831807;

namespace {

// Point of the ring drawn at vertex i: the first and last vertices borrow
// their inner neighbours' distances.
int drawnPoint(int i, int n) {
  if (i == n - 1) return n - 2;
  if (i == 0) return 1;
  return i;
}

// The first two textures are sampled over a wider circle than the others.
int textureReach(const BITMAP* sprite) {
  return sprite == assets.cellTextures[0] || sprite == assets.cellTextures[1] ? 96 : 64;
}

// About to divide, or a type-7 cell about to drop its bomb: the texture dims.
bool dimmed(const GameObject* cell) {
  return (cell->splitTimer >= 1 && cell->splitTimer <= 30) ||
         (cell->cellType == 7 && cell->life <= 30);
}

// The rows' spans the texture polygon is sure to paint over, so the
// translucent membrane under them need not be blended first. Every inner
// vertex lies at least rMin from the centre on its own ray, so the inner ring
// holds the disc of rMin times the cosine of half the widest gap between
// rays; the spans keep clear of that disc's edge and of the clipping
// rectangle's by a few pixels, whatever pixel centres the texture fill uses.
// polygon3d_f fills only convex polygons faithfully (a dented ring can come
// out with holes), so a ring that turns the wrong way anywhere skips nothing.
void spansUnderTexture(int sx, int sy, float rMin, const std::vector<V3D_f>& ring,
                              SkippedSpans& skip) {
  skip.left.clear();
  skip.right.clear();
  int n = (int)ring.size();
  for (int i = 0; i < n; i++) {
    const V3D_f &a = ring[i], &b = ring[(i + 1) % n], &c = ring[(i + 2) % n];
    double turn = (double)(b.x - a.x) * (c.y - b.y) - (double)(b.y - a.y) * (c.x - b.x);
    if (turn < 0) return;
  }
  double widestGap = 2 * M_PI - (double)(n - 1) / n * kDrawnTurn;
  double r = rMin * std::cos(widestGap / 2) - 1;
  const BITMAP* b = session.backBuffer;
  if (n < 3 || r < 4 || !b->clip) return;
  int top = std::max(sy - (int)r, b->ct + 2), bottom = std::min(sy + (int)r, b->cb - 3);
  int leftmost = b->cl + 2, rightmost = b->cr - 3;
  skip.top = top;
  for (int y = top; y <= bottom; y++) {
    double dy = std::abs(y - sy) + 2;
    double w = r * r - dy * dy;
    int half = w > 0 ? (int)std::sqrt(w) - 2 : -1;
    int left = std::max(sx - half, leftmost), right = std::min(sx + half, rightmost);
    skip.left.push_back(half >= 0 ? left : 1);
    skip.right.push_back(half >= 0 ? right : 0);
  }
}

}  // namespace

void drawCell(const GameObject* cell) {
  if (cell->dead) return;
  static std::vector<int> outline;
  static std::vector<V3D_f> vertices;
  static std::vector<V3D_f*> vertexList;
  static SkippedSpans underTexture;
  int sx = (int)(cell->x - viewX()), sy = (int)(cell->y - viewY());
  int n = cell->radius;
  float h = (float)cell->health / cell->maxHealth;
  outline.resize(2 * n);
  vertices.resize(n);
  vertexList.resize(n);

  int reach = textureReach(cell->sprite);
  int t = n - cell->membraneThickness < reach ? n - cell->membraneThickness : reach;
  float rimDepth = cell->membraneThickness * h;
  float rMin = 1e30f;
  for (int i = 0; i < n; i++) {
    double a = (double)i / n * kDrawnTurn;
    float c = (float)std::cos(a), s = (float)std::sin(a);
    float d = cell->membrane[drawnPoint(i, n)].distance;
    outline[2 * i] = (int)(sx + c * d);
    outline[2 * i + 1] = (int)(sy + s * d);
    float rho = d - rimDepth;
    rMin = std::min(rMin, rho);
    vertices[i] = {sx + c * rho, sy + s * rho, 0, 64 + t * c, 64 + t * s, 128};
    vertexList[i] = &vertices[i];
  }

  int red = (int)(0.7 * cell->red), green = (int)(0.7 * cell->green), blue = (int)(0.7 * cell->blue);
  if (cell->frozenTicks > 0) red = 0, green = 0, blue = 200;
  if (settings.showMembranes) {
    // Translucent: only the ring the lit texture (opaque, whatever lies
    // under it) leaves showing is blended.
    if (cell->sprite)
      spansUnderTexture(sx, sy, rMin, vertices, underTexture);
    else
      underTexture.left.clear(), underTexture.right.clear();
    translucentPolygonSkipping(session.backBuffer, n, outline.data(), makecol(red, green, blue), 128,
                               underTexture);
    set_trans_blender(red, green, blue, 128);  // the blender as the plain drawing left it
  } else {
    polygon(session.backBuffer, n, outline.data(), makecol(red, green, blue));
  }

  if (!cell->sprite) return;  // every cell the game makes has a texture
  red = cell->red, green = cell->green, blue = cell->blue;
  if (dimmed(cell)) red /= 2, green /= 2, blue /= 2;
  set_trans_blender(red, green, blue, 128);
  polygon3d_f(session.backBuffer, POLYTYPE_ATEX_LIT, cell->sprite, n, vertexList.data());
}

