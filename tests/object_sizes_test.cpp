// Start-up takes only object pictures of the sizes the simulation moves the
// objects by: a picture of another size is named with both sizes, and a
// picture that is not loaded (a headless run) is no problem.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "base/assets.h"
#include "sim/object_sizes.h"

namespace {

struct Slot {
  BITMAP** picture;
  ObjectSize size;
};

TEST(ObjectSizes, StartUpTakesOnlyPicturesOfTheObjectsOwnSizes) {
  if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(16);
  Assets kept = assetStore;
  const Slot slots[] = {
      {&assetStore.shipSprites[0], SHIP_SIZE},     {&assetStore.shipSprites[4], SHIP_SIZE},
      {&assetStore.missileSprite, MISSILE_SIZE},   {&assetStore.cellMissileSprite, MISSILE_SIZE},
      {&assetStore.swarmMissileSprite, SWARM_MISSILE_SIZE},
  };
  for (BITMAP*& p : assetStore.shipSprites) p = nullptr;
  assetStore.missileSprite = assetStore.cellMissileSprite = assetStore.swarmMissileSprite = nullptr;
  EXPECT_EQ(objectPictureProblem(), nullptr) << "no pictures at all";

  for (const Slot& s : slots) *s.picture = create_bitmap(s.size.w, s.size.h);
  EXPECT_EQ(objectPictureProblem(), nullptr) << "every picture at its object's size";

  struct Case {
    BITMAP** picture;
    int w, h;
    const char* problem;
  } cases[] = {
      // The stand-in the whole-game tests once gave the swarm missile.
      {&assetStore.swarmMissileSprite, 144, 24, "Data/missile2.bmp is 144 x 24; the game's objects are 12 x 6"},
      {&assetStore.shipSprites[4], 32, 31, "Data/ship5.bmp is 32 x 31; the game's objects are 32 x 32"},
      {&assetStore.cellMissileSprite, 12, 6, "Data/cellmissile.bmp is 12 x 6; the game's objects are 16 x 8"},
  };
  for (const Case& c : cases) {
    BITMAP* fitting = *c.picture;
    *c.picture = create_bitmap(c.w, c.h);
    const char* problem = objectPictureProblem();
    EXPECT_EQ(std::string(problem ? problem : "none"), c.problem);
    destroy_bitmap(*c.picture);
    *c.picture = fitting;
  }
  for (const Slot& s : slots) destroy_bitmap(*s.picture);
  assetStore = kept;
}

}  // namespace
