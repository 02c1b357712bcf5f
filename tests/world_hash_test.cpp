// The world hash and the world record: a packed colour is hashed as its
// channels cut to five bits, the same at every depth the game runs at; and
// the record, its copy and its hash all follow its one field list.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "base/objects.h"
#include "flow/world.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "support/test_world.h"

namespace {

// Every colour of the 8-bit cube at each depth: the top five bits of each
// channel survive makecol and getr/getg/getb, and nothing of one channel
// leaks into another.
TEST(WorldHashColours, EveryMakecolColourIsTheSameAtEveryDepth) {
  if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
  int before = get_color_depth();
  for (int depth : {15, 16, 24, 32}) {
    set_color_depth(depth);
    int wrong = 0, firstWrong = -1;
    for (int r = 0; r < 256; r++)
      for (int g = 0; g < 256; g++)
        for (int b = 0; b < 256; b++) {
          int expected = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
          if (depthFreeColour(makecol(r, g, b)) != expected && wrong++ == 0)
            firstWrong = r << 16 | g << 8 | b;
        }
    EXPECT_EQ(wrong, 0) << depth << " bits, first at 0x" << std::hex << firstWrong;
  }
  set_color_depth(before);
}

}  // namespace

// --- The field list: the record, its copy and its hash from one list --------

namespace {

// The world record holds exactly the fields of its list: a field written
// into the record by hand, outside the list, would be neither copied through
// the list nor hashed, and makes this fail.
struct ListedFieldsOnly : ObjectLists {
  WORLD_FIELDS(WORLD_DECLARE_FIELD, WORLD_NOTHING)
};
static_assert(sizeof(World) == sizeof(ListedFieldsOnly),
              "every field of World belongs in WORLD_FIELDS (sim/world.h)");

// Changes `field` so that it reads differently.
template <HashAs how, typename T>
void disturb(T& field) {
  if constexpr (how == HASH_OBJECT) {
    field = field ? nullptr : world.mainList;
  } else if constexpr (how == HASH_COLOUR) {
    field = field == makecol(255, 255, 255) ? makecol(0, 0, 0) : makecol(255, 255, 255);
  } else if constexpr (how == HASH_TERRAIN) {
    putpixel(field, 5, 5, getpixel(field, 5, 5) == maskColour() ? makecol(90, 40, 40) : maskColour());
  } else if constexpr (how == HASH_PLAIN) {
    reinterpret_cast<unsigned char*>(&field)[0] ^= 1;
  }
}

// Every field the list says is hashed moves the hash, alone; every other
// field leaves it where it was.
TEST(WorldFields, EachHashedFieldMovesTheHashAndTheOthersDoNot) {
  TestWorld arena(16, true);
  arena.addShip(300, 300);
  GameObject* spark = newObject(KIND_PARTICLE);
  addObject(world, spark);
  uint64_t before = worldHash();
  int hashed = 0;
#define WORLD_TRY_FIELD(type, name, start, how)                                      \
  {                                                                                  \
    World kept = world;                                                              \
    disturb<how>(world.name);                                                        \
    if (how == HASH_NONE) {                                                          \
      EXPECT_EQ(worldHash(), before) << #name " is not hashed";                      \
    } else {                                                                         \
      EXPECT_NE(worldHash(), before) << #name " does not reach the hash";            \
      hashed++;                                                                      \
    }                                                                                \
    world = kept;                                                                    \
    EXPECT_EQ(worldHash(), before) << "putting back " #name;                         \
  }
  WORLD_FIELDS(WORLD_TRY_FIELD, WORLD_NOTHING)
#undef WORLD_TRY_FIELD
  EXPECT_GT(hashed, 40);
}

// A copy has objects of its own, in the same order, and the object pointers
// of the copy point at the copy's objects.
TEST(WorldFields, ACopyOwnsItsObjectsAndItsPointersFollowThem) {
  TestWorld arena(16, true);
  GameObject* ship = arena.addShip(300, 300);
  GameObject* beam = newObject(KIND_LASER_BEAM);
  addObject(world, beam);
  world.activeBeam = beam;
  GameObject* cell = newObject(KIND_CELL);
  cell->radius = 12;
  cell->membrane = static_cast<MembranePoint*>(calloc(12, sizeof(MembranePoint)));
  cell->membrane[3].distance = 7;
  addObject(world, cell);
  world.eatingCell = cell;

  World copy = world;
  EXPECT_NE(copy.playerShip, ship);
  EXPECT_EQ(copy.playerShip, sameObjectIn(world, copy, ship));
  EXPECT_EQ(copy.playerShip->x, 300);
  EXPECT_EQ(copy.activeBeam->kind, KIND_LASER_BEAM);
  EXPECT_NE(copy.activeBeam, beam);
  ASSERT_EQ(copy.eatingCell, copy.mainList);  // cells lead the list
  EXPECT_NE(copy.eatingCell->membrane, cell->membrane);
  EXPECT_EQ(copy.eatingCell->membrane[3].distance, 7);
  EXPECT_NE(copy.terrainMask.get(), world.terrainMask.get());
  EXPECT_EQ(getpixel(copy.terrainMask, 10, 10), getpixel(world.terrainMask, 10, 10));

  // Changing the original leaves the copy as it was.
  cell->membrane[3].distance = 9;
  putpixel(world.terrainMask, 10, 10, maskColour());
  EXPECT_EQ(copy.eatingCell->membrane[3].distance, 7);
  EXPECT_NE(getpixel(copy.terrainMask, 10, 10), maskColour());

  uint64_t changed = worldHash();
  World kept = world;
  world = copy;
  EXPECT_NE(worldHash(), changed);
  world = kept;
  EXPECT_EQ(worldHash(), changed);
}

}  // namespace
