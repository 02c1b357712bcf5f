// Walls against open space in the generated Data: each organ map tiled into
// the world with the tunnels carved, behind it each backdrop picture lit
// towards the story level's tint and towards survival's random tints at
// their extremes, drawn as a frame. The walls' mean luminance must stand at
// least 3:1 over that of open space in every one.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>

#include "base/assets.h"
#include "base/screen.h"
#include "base/session.h"
#include "sim/camera.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "view/frame.h"
#include "world_contrast.h"

namespace {

TEST(WorldContrast, WallsStandThreeToOneOverOpenSpaceInEveryLevelAndTint) {
  TestWorld arena(32, false);
  struct Map {
    const char* file;
    int levelTint[3];
  } maps[] = {{"brain.bmp", {0, 0, 70}}, {"stomach.bmp", {0, 70, 0}}, {"heart.bmp", {70, 0, 0}}};
  // Survival draws each channel from 0..255: the corners of that cube, the
  // garish magenta among them, and a middle grey.
  const int survivalTints[][3] = {{255, 0, 255}, {255, 255, 255}, {0, 0, 0},     {255, 0, 0},
                                  {0, 255, 0},   {0, 0, 255},     {255, 255, 0}, {0, 255, 255},
                                  {128, 128, 128}};
  BITMAP* pictures[3] = {loadDataBitmap("bg1.bmp"), loadDataBitmap("bg2.bmp"),
                         loadDataBitmap("bg3.bmp")};
  OwnedBitmap savedBackdrop(world.backdrop.release());
  double worst = 100;
  for (const Map& map : maps) {
    BITMAP* organ = loadDataBitmap(map.file);
    seedRandom(23);
    tileLevelMap(organ);
    carveTunnels();
    carveHole(1280, 960, 260);  // a hall in view besides the tunnels
    world.cameraX = 960, world.cameraY = 840;
    auto check = [&](const int tint[3], int picture) {
      world.backdrop = makeBackdrop(pictures[picture], tint[0], tint[1], tint[2]);
      drawWorld();
      WallSpaceLuminance l = measureWallSpace(session.backBuffer, viewX(), viewY(), 640, 480);
      worst = std::min(worst, l.ratio());
      EXPECT_GE(l.ratio(), 3.0) << map.file << " bg" << picture + 1 << " tint " << tint[0] << ","
                                << tint[1] << "," << tint[2] << ": wall " << l.wall << ", space "
                                << l.space;
    };
    for (int picture = 0; picture < 3; picture++) {
      check(map.levelTint, picture);
      for (const auto& tint : survivalTints) check(tint, picture);
    }
    destroy_bitmap(organ);
  }
  world.backdrop = std::move(savedBackdrop);
  for (BITMAP* p : pictures) destroy_bitmap(p);
  RecordProperty("worst_contrast", std::to_string(worst));
}

}  // namespace
