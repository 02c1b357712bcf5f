/*
 * Builds a walled test world and checks that carving opens it.
 */
#include <gtest/gtest.h>

#include "sim/terrain.h"
#include "support/test_world.h"

TEST(Smoke, FixtureBuildsAWorld) {
  TestWorld world(16, true);
  EXPECT_FALSE(isOpen(100, 100));
  carveHole(100, 100, 5);
  EXPECT_TRUE(isOpen(100, 100));
}
