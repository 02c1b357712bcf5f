// The translucent membrane fill that leaves out the rows' spans the cell's
// texture paints over: polygon() with spans skipped against set_trans_blender, DRAW_MODE_TRANS and polygon()
// on random polygons, and whole cells drawn against the plain drawing (kept
// here as the reference), pixel for pixel at 15, 16, 24 and 32 bits.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/assets.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/camera.h"
#include "sim/membrane.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "support/noise_pixels.h"
#include "view/frame.h"
#include "view/object_draw.h"

namespace {

// The cell drawing before the membrane fill skipped anything, word for word.
constexpr double kDrawnTurn = 6.2831807;
int drawnPoint(int i, int n) { return i == n - 1 ? n - 2 : i == 0 ? 1 : i; }

void referenceDrawCell(const GameObject* cell) {
  if (cell->dead) return;
  std::vector<int> outline;
  std::vector<V3D_f> vertices;
  std::vector<V3D_f*> vertexList;
  int sx = (int)(cell->x - viewX()), sy = (int)(cell->y - viewY());
  int n = cell->radius;
  float h = (float)cell->health / cell->maxHealth;
  outline.resize(2 * n);
  vertices.resize(n);
  vertexList.resize(n);
  int reach = cell->sprite == assetStore.cellTextures[0] || cell->sprite == assetStore.cellTextures[1] ? 96 : 64;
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
  if (settings.showMembranes) {
    set_trans_blender(red, green, blue, 128);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  }
  polygon(session.backBuffer, n, outline.data(), makecol(red, green, blue));
  if (settings.showMembranes) drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
  if (!cell->sprite) return;
  red = cell->red, green = cell->green, blue = cell->blue;
  bool dim = (cell->splitTimer >= 1 && cell->splitTimer <= 30) ||
             (cell->cellType == 7 && cell->life <= 30);
  if (dim) red /= 2, green /= 2, blue /= 2;
  set_trans_blender(red, green, blue, 128);
  polygon3d_f(session.backBuffer, POLYTYPE_ATEX_LIT, cell->sprite, n, vertexList.data());
}

class MembraneFill : public ::testing::TestWithParam<int> {};

// Random polygons (convex, concave, self-crossing, tiny, huge, with repeated
// points and flat edges, out past every edge) filled translucently over
// noise, with random spans skipped: every pixel outside the spans must come
// out as polygon() leaves it and every pixel inside as it was.
TEST_P(MembraneFill, SkippingSpansLeavesPolygonsCoverageAndBlend) {
  if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(GetParam());
  std::mt19937 rng(GetParam());
  BITMAP* before = create_bitmap(61, 47);
  BITMAP* expected = create_bitmap(61, 47);
  BITMAP* actual = create_bitmap(61, 47);
  paintNoise(before, rng);
  for (int round = 0; round < 3000; round++) {
    int n = 3 + rng() % (round % 3 == 0 ? 40 : 6);
    int reach = round % 4 == 0 ? 200 : round % 4 == 1 ? 8 : 70;
    std::vector<int> points(2 * n);
    for (int i = 0; i < n; i++) {
      if (i > 0 && rng() % 6 == 0) {  // a repeated point or a flat edge
        points[2 * i] = rng() % 2 ? points[2 * i - 2] : (int)(rng() % reach) - reach / 3;
        points[2 * i + 1] = points[2 * i - 1];
        continue;
      }
      points[2 * i] = (int)(rng() % reach) - reach / 3;
      points[2 * i + 1] = (int)(rng() % reach) - reach / 3;
    }
    SkippedSpans skip;
    skip.top = (int)(rng() % 60) - 10;
    for (int row = 0; row < (int)(rng() % 50); row++) {
      int left = (int)(rng() % 80) - 10;
      skip.left.push_back(left);
      skip.right.push_back(rng() % 5 == 0 ? left - 1 : left + (int)(rng() % 50));
    }
    int r = rng() % 256, g = rng() % 256, b = rng() % 256, alpha = round % 256;
    bool clipped = round % 2;
    for (BITMAP* bitmap : {expected, actual}) {
      blit(before, bitmap, 0, 0, 0, 0, before->w, before->h);
      if (clipped)
        set_clip_rect(bitmap, 3, 5, 50, 40);
      else
        set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
    }
    set_trans_blender(r, g, b, alpha);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    polygon(expected, n, points.data(), makecol(r, g, b));
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    translucentPolygonSkipping(actual, n, points.data(), makecol(r, g, b), alpha, skip);
    for (int i = 0; i < (int)skip.left.size(); i++)
      for (int x = skip.left[i]; x <= skip.right[i]; x++) {
        int y = skip.top + i;
        if (x >= 0 && x < before->w && y >= 0 && y < before->h)
          putpixel(expected, x, y, getpixel(before, x, y));
      }
    ASSERT_EQ(firstDifference(expected, actual), -1) << "round " << round;
  }
  destroy_bitmap(before);
  destroy_bitmap(expected);
  destroy_bitmap(actual);
}

// Random cells over a noisy background with noisy textures: sizes, dents and
// bulges, positions out past every edge of the view, health, frozen, dimmed,
// membranes shown or solid. The frame must equal the reference drawing's.
TEST_P(MembraneFill, CellsDrawAsBefore) {
  CellWorld arena(GetParam());
  std::mt19937 rng(100 + GetParam());
  for (BITMAP* texture : assetStore.cellTextures) paintNoise(texture, rng);
  BITMAP* background = create_bitmap(session.backBuffer->w, session.backBuffer->h);
  BITMAP* expected = create_bitmap(session.backBuffer->w, session.backBuffer->h);
  paintNoise(background, rng);
  world.cameraX = world.cameraY = 0;
  int compared = 0;
  for (int round = 0; round < 400; round++) {
    int x = (int)(rng() % (session.backBuffer->w + 200)) - 100 + viewX();
    int y = (int)(rng() % (session.backBuffer->h + 200)) - 100 + viewY();
    GameObject* cell = createCell(nullptr, x, y, rng() % 12);
    cell->x += (rng() % 100) / 100.0f;
    cell->sprite = assetStore.cellTextures[rng() % 4];
    int n = cell->radius;
    // Round, gently and smoothly squashed (still convex), a dent as a blow
    // leaves, jagged, wildly jagged.
    int shape = rng() % 5;
    float lobes = 1 + rng() % 3, phase = (float)(rng() % 628) / 100;
    for (int i = 0; i < n; i++) {
      float a = (float)i / n * 6.2831853f;
      float jag = (float)(rng() % 100) / 50 - 1;
      float d = shape == 0   ? 1
                : shape == 1 ? 1 + 0.04f * std::sin(lobes * a + phase)
                : shape == 2 ? 1 - 0.3f * std::max(0.0f, std::cos(a - phase) - 0.7f)
                : shape == 3 ? 1 + 0.15f * jag
                             : 0.9f + 0.5f * jag;
      cell->membrane[i].distance = n * d;
    }
    cell->membraneThickness = rng() % 3 == 0 ? (int)(rng() % (n + 1)) : cell->membraneThickness;
    cell->health = (int)(rng() % (cell->maxHealth + 1));
    cell->frozenTicks = rng() % 4 == 0 ? 5 : 0;
    cell->splitTimer = rng() % 4 == 0 ? 20 : 1000;
    settings.showMembranes = rng() % 5 != 0;
    blit(background, expected, 0, 0, 0, 0, background->w, background->h);
    blit(background, session.backBuffer, 0, 0, 0, 0, background->w, background->h);
    BITMAP* shown = session.backBuffer;
    session.backBuffer = expected;
    referenceDrawCell(cell);
    session.backBuffer = shown;
    drawCell(cell);
    std::string what = "round " + std::to_string(round) + " radius " + std::to_string(n) +
                       " shape " + std::to_string(shape) + " at " + std::to_string(x - viewX()) +
                       "," + std::to_string(y - viewY()) + " thick " +
                       std::to_string(cell->membraneThickness) + " health " +
                       std::to_string(cell->health) + "/" + std::to_string(cell->maxHealth) +
                       " shown " + std::to_string(settings.showMembranes);
    ASSERT_EQ(firstDifference(expected, session.backBuffer), -1) << what;
    compared++;
    freeAllObjects(world);
    world.cellCount = 0;
  }
  EXPECT_EQ(compared, 400);
  destroy_bitmap(background);
  destroy_bitmap(expected);
}

INSTANTIATE_TEST_SUITE_P(Depths, MembraneFill, ::testing::Values(15, 16, 24, 32));

}  // namespace
