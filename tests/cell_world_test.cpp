// The attract world's cells over 2000 ticks: the same seed gives the same
// objects field for field, no NaN ever enters a ring or a velocity, the count
// of cells stays right, and the cells roam and burrow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "app/tick.h"
#include "base/assets.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/session.h"
#include "flow/attract.h"
#include "front/menu.h"
#include "sim/membrane.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "support/cell_fixture.h"

namespace {

// Everything of one object but its links; the texture as its index.
struct ObjectRecord {
  GameObject fields;
  int texture;
  std::vector<MembranePoint> ring;
};

int textureIndex(const BITMAP* sprite) {
  for (int i = 0; i < 4; i++)
    if (sprite == assetStore.cellTextures[i]) return i;
  return sprite ? -2 : -1;
}

std::vector<ObjectRecord> snapshot() {
  std::vector<ObjectRecord> records;
  for (GameObject* list : {world.backList, world.mainList, world.overlayList}) {
    for (GameObject* o = list; o; o = o->next) {
      ObjectRecord r;
      std::memcpy(&r.fields, o, sizeof(GameObject));
      r.fields.next = nullptr;
      r.fields.membrane = nullptr;
      r.fields.sprite = nullptr;
      r.texture = textureIndex(o->sprite);
      if (o->membrane) r.ring.assign(o->membrane, o->membrane + o->radius);
      records.push_back(std::move(r));
    }
  }
  return records;
}

// A mottled organ map tiled over the world, then the tunnels and the six
// roaming groups, as the game builds the world behind its menus.
void buildAttractWorld(CellWorld& arena) {
  BITMAP* map = create_bitmap(200, 150);
  for (int y = 0; y < map->h; y++)
    for (int x = 0; x < map->w; x++)
      putpixel(map, x, y, makecol(120 + (x * 7 + y * 3) % 60, 40 + (x ^ y) % 40, 50));
  tileLevelMap(map);
  destroy_bitmap(map);
  carveTunnels();
  scatterRoamingCells();
  session.currentMenu = MENU_MAIN;  // the camera drifts as it does behind the main menu
}

int liveCells() {
  int n = 0;
  for (GameObject* o = world.mainList; o; o = o->next) n += o->kind == KIND_CELL && !o->dead;
  return n;
}

void expectSane(int tick) {
  for (GameObject* o = world.mainList; o && o->kind == KIND_CELL; o = o->next) {
    ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << "tick " << tick;
    ASSERT_TRUE(std::isfinite(o->velX) && std::isfinite(o->velY)) << "tick " << tick;
    for (int i = 0; i < o->radius; i++)
      ASSERT_TRUE(std::isfinite(o->membrane[i].distance) &&
                  std::isfinite(o->membrane[i].radialVelocity))
          << "tick " << tick << " point " << i;
  }
  ASSERT_EQ(world.cellCount, liveCells()) << "tick " << tick;
}

struct WorldRun {
  std::vector<ObjectRecord> start, end;
  int openBefore = 0, openAfter = 0;
};

int openPixels() {
  int n = 0;
  for (int y = 0; y < world.terrainMask->h; y += 4)
    for (int x = 0; x < world.terrainMask->w; x += 4) n += isOpen(x, y);
  return n;
}

WorldRun runAttractWorld(unsigned seed, int ticks) {
  WorldRun run;
  CellWorld arena(16, true);
  seedRandom(seed);
  buildAttractWorld(arena);
  run.start = snapshot();
  run.openBefore = openPixels();
  for (int tick = 0; tick < ticks; tick++) {
    tickCounter = 1;
    logicTick(world.tickInput);
    expectSane(tick);
    if (testing::Test::HasFatalFailure()) break;
  }
  run.end = snapshot();
  run.openAfter = openPixels();
  session.currentMenu = MENU_NONE;
  return run;
}

}  // namespace

TEST(AttractWorld, SameSeedGivesTheSameObjectsFieldForField) {
  WorldRun first = runAttractWorld(4242, 2000);
  WorldRun second = runAttractWorld(4242, 2000);
  ASSERT_EQ(first.end.size(), second.end.size());
  for (size_t i = 0; i < first.end.size(); i++) {
    const ObjectRecord& a = first.end[i];
    const ObjectRecord& b = second.end[i];
    const unsigned char* pa = reinterpret_cast<const unsigned char*>(&a.fields);
    const unsigned char* pb = reinterpret_cast<const unsigned char*>(&b.fields);
    size_t offset = 0;
    while (offset < sizeof(GameObject) && pa[offset] == pb[offset]) offset++;
    EXPECT_EQ(offset, sizeof(GameObject)) << "object " << i << " differs at byte " << offset;
    EXPECT_EQ(a.texture, b.texture) << "object " << i;
    ASSERT_EQ(a.ring.size(), b.ring.size()) << "object " << i;
    if (!a.ring.empty()) {
      EXPECT_EQ(0, std::memcmp(a.ring.data(), b.ring.data(), a.ring.size() * sizeof(MembranePoint)))
          << "object " << i;
    }
  }
}

// At the end most cells are on the move, their rings wobble, and the walls
// have holes bitten into them.
TEST(AttractWorld, CellsRoamAndBurrowBehindTheMenus) {
  WorldRun run = runAttractWorld(99, 1500);
  int cells = 0, moving = 0, wobbling = 0;
  for (const ObjectRecord& r : run.end) {
    if (r.fields.kind != KIND_CELL) continue;
    cells++;
    moving += std::hypot(r.fields.velX, r.fields.velY) > 0.05;
    float dent = 0;
    for (const MembranePoint& p : r.ring) dent = std::fmax(dent, std::fabs(p.distance - r.fields.radius));
    wobbling += dent > 0.3f;
  }
  EXPECT_GE(cells, 6);
  EXPECT_GE(moving, cells * 3 / 4);
  EXPECT_GE(wobbling, cells / 2);
  EXPECT_GT(run.openAfter, run.openBefore);
}
