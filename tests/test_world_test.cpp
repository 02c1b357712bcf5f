// The headless arena the tests build on: a fixture world, walls and all.
#include <gtest/gtest.h>

#include "sim/terrain.h"
#include "sim/world.h"
#include "support/test_world.h"

TEST(HeadlessArena, FixtureBuildsAWorldWhoseWallsCanBeCarved) {
  TestWorld arena(16, true);
  EXPECT_FALSE(isOpen(100, 100));
  carveHole(100, 100, 5);
  EXPECT_TRUE(isOpen(100, 100));
}
