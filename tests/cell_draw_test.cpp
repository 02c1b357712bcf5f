// Drawing a cell at 16 and 32 bits, read back pixel by pixel: the lit
// texture inside, the rim that thins with health, the blue rim of a frozen
// cell, the dimming before division or a bomb, and the solid outline.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/tick.h"
#include "base/assets.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/camera.h"
#include "sim/membrane.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "view/frame.h"
#include "view/object_draw.h"

namespace {

enum Look { INTERIOR, DIM_INTERIOR, RIM, FROZEN_RIM, SOLID_RIM };

struct DrawCase {
  const char* name;
  int type;
  float health;  // fraction of maxHealth
  int frozenTicks, splitTimer, showMembranes;
  Look centre, outer, inner;  // at the centre, 2 and 5 pixels inside the outline
};

// Half of the tint over half of the flat texture (light 128 of 256).
Rgb lit(int red, int green, int blue) {
  const int* t = kTextureColours[0];
  return {(red + t[0]) / 2, (green + t[1]) / 2, (blue + t[2]) / 2};
}

Rgb expected(Look look, const CellType& type) {
  int r = (int)(0.7 * type.red), g = (int)(0.7 * type.green), b = (int)(0.7 * type.blue);
  switch (look) {
    case INTERIOR: return lit(type.red, type.green, type.blue);
    case DIM_INTERIOR: return lit(type.red / 2, type.green / 2, type.blue / 2);
    case RIM: return {r / 2, g / 2, b / 2};  // half over the black background
    case FROZEN_RIM: return {0, 0, 100};
    case SOLID_RIM: return {r, g, b};
  }
  return {};
}

void expectNear(Rgb actual, Rgb wanted, const std::string& where) {
  const int tolerance = 9;  // 16 bits keeps 5 or 6 bits a channel
  EXPECT_NEAR(actual.r, wanted.r, tolerance) << where << " " << actual << " vs " << wanted;
  EXPECT_NEAR(actual.g, wanted.g, tolerance) << where << " " << actual << " vs " << wanted;
  EXPECT_NEAR(actual.b, wanted.b, tolerance) << where << " " << actual << " vs " << wanted;
}

}  // namespace

TEST(CellDrawing, HealthyWoundedFrozenAndDividingCells) {
  const DrawCase cases[] = {
      {"healthy", 1, 1.0f, 0, 1000, 1, INTERIOR, RIM, RIM},
      {"half health", 1, 0.5f, 0, 1000, 1, INTERIOR, RIM, INTERIOR},
      {"no health", 1, 0.0f, 0, 1000, 1, INTERIOR, INTERIOR, INTERIOR},
      {"frozen", 1, 1.0f, 5, 1000, 1, INTERIOR, FROZEN_RIM, FROZEN_RIM},
      {"about to divide", 1, 1.0f, 0, 20, 1, DIM_INTERIOR, RIM, RIM},
      {"divided long ago", 1, 1.0f, 0, 31, 1, INTERIOR, RIM, RIM},
      {"bomb coming", 7, 1.0f, 0, 1000, 1, DIM_INTERIOR, RIM, RIM},
      {"membranes solid", 1, 1.0f, 0, 1000, 0, INTERIOR, SOLID_RIM, SOLID_RIM},
  };
  for (int depth : {16, 32}) {
    for (const DrawCase& c : cases) {
      CellWorld arena(depth);
      GameObject* cell = createCell(nullptr, 1000, 800, c.type);
      cell->sprite = assetStore.cellTextures[0];
      cell->health = (int)(c.health * cell->maxHealth);
      cell->frozenTicks = c.frozenTicks;
      cell->splitTimer = c.splitTimer;
      settings.showMembranes = c.showMembranes;
      world.cameraX = 1000 - 320;
      world.cameraY = 800 - 240;
      drawCell(cell);
      int n = cell->radius;
      std::string where = std::string(c.name) + " at " + std::to_string(depth) + " bits,";
      const CellType& type = cellTypes[c.type];
      expectNear(pixelAt(session.backBuffer, 320, 240), expected(c.centre, type), where + " centre");
      expectNear(pixelAt(session.backBuffer, 320 + n - 2, 240), expected(c.outer, type), where + " outer");
      expectNear(pixelAt(session.backBuffer, 320 + n - 5, 240), expected(c.inner, type), where + " inner");
      EXPECT_EQ(pixelAt(session.backBuffer, 320 + n + 2, 240), rgbOf(0)) << where << " outside";
      EXPECT_EQ(pixelAt(session.backBuffer, 320, 240 - n - 2), rgbOf(0)) << where << " outside";
    }
  }
}

// A dent drawn: pushed in on the right, the outline there lies further in.
TEST(CellDrawing, TheOutlineFollowsTheMembrane) {
  CellWorld arena(32);
  GameObject* cell = createCell(nullptr, 320, 240, 1);
  cell->sprite = assetStore.cellTextures[0];
  int n = cell->radius;
  for (int i = 0; i < n; i++) cell->membrane[i].distance = n;
  for (int i : {0, 1, 2, n - 1, n - 2, n - 3}) cell->membrane[i].distance = n - 10;
  drawCell(cell);
  EXPECT_EQ(pixelAt(session.backBuffer, 320 + n - 5, 240), rgbOf(0));
  EXPECT_FALSE(pixelAt(session.backBuffer, 320 - n + 5, 240) == rgbOf(0));
  cell->dead = 1;
  clear_bitmap(session.backBuffer);
  drawCell(cell);
  EXPECT_EQ(pixelAt(session.backBuffer, 320, 240), rgbOf(0));
}
