// The camera (clamp, following the ship, drift behind menus, shake), the cull
// and order of object drawing, the cursor and the layers of a frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "app/tick.h"
#include "base/assets.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "front/menu.h"
#include "sim/camera.h"
#include "sim/particles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "support/tick_harness.h"
#include "view/frame.h"

namespace {

// Checks where the camera ends up and what reaches the back buffer, by setting fields of the
// shared world and session, calling the camera or a drawing function, and reading back camera
// values or single pixels. GoogleTest builds a new fixture object for each test, and its TestWorld
// member exists before the test body touches that shared state. The tests that call the lower
// drawing functions directly clear the back buffer first, because a pixel left from earlier
// drawing would look like a result.
class Frame : public ::testing::Test {
 protected:
  TestWorld arena{32, false};
};

// --- updateCamera ----------------------------------------------------------

TEST_F(Frame, CameraIsClampedToTheWorldsSidesAnd32RowsBeyondTopAndBottom) {
  struct Case {
    int x, y, endX, endY;
  };
  // The limits fit a 640 by 480 view in a world of 2560 by 1920: 2560 - 640 = 1920 across, and
  // 1920 - 480 + 32 = 1472 down. Values exactly on a limit must stay, and those one pixel past it
  // must come back by one.
  const Case cases[] = {
      {5000, 5000, 1920, 1472}, {-50, -50, 0, -32},     {100, -10, 100, -10},
      {1920, 1472, 1920, 1472}, {1921, 1473, 1920, 1472}, {-1, -33, 0, -32},
      {0, -32, 0, -32},
  };
  for (const Case& c : cases) {
    world.cameraX = c.x;
    world.cameraY = c.y;
    updateCamera();  // no game and no menu: the camera only gets clamped
    EXPECT_EQ(world.cameraX, c.endX) << c.x << "," << c.y;
    EXPECT_EQ(world.cameraY, c.endY) << c.x << "," << c.y;
  }
}

TEST_F(Frame, CameraFollowsTheShipWithHalfItsSpriteBeyondTheViewCentre) {
  GameObject* ship = arena.addShip(0, 0);
  world.screenMode = SCREEN_PLAYING;
  struct Case {
    float x, y;
    int cameraX, cameraY;
  };
  // The ship's position loses its fraction first, then half the view and half the sprite come off,
  // and the clamp is last. For the second case 2550 - 336 = 2214 and 1900 - 256 = 1644, both cut
  // to the limits; for the last, 230 - 256 = -26 is kept because it lies above -32.
  const Case cases[] = {
      {1000.7f, 800.9f, 664, 544},  // 1000 - 320 - 16, 800 - 240 - 16
      {2550, 1900, 1920, 1472},     // right and bottom edges
      {10, 5, 0, -32},              // left and top edges
      {400, 230, 64, -26},          // within the 32 rows above the world
  };
  for (const Case& c : cases) {
    ship->x = c.x;
    ship->y = c.y;
    updateCamera();
    EXPECT_EQ(world.cameraX, c.cameraX) << c.x << "," << c.y;
    EXPECT_EQ(world.cameraY, c.cameraY) << c.x << "," << c.y;
  }
  // The half-size is the object's own, whatever its picture.
  ship->halfW = 24, ship->halfH = 10;
  ship->x = 1000;
  ship->y = 800;
  updateCamera();
  EXPECT_EQ(world.cameraX, 1000 - 320 - 24);
  EXPECT_EQ(world.cameraY, 800 - 240 - 10);
  ship->halfW = ship->halfH = 16;
}

TEST_F(Frame, MenuOverAGameDriftsTheCameraAndClosingItReturnsToTheShip) {
  arena.addShip(1000, 800);
  world.screenMode = SCREEN_PLAYING;
  session.currentMenu = MENU_MAIN;
  world.cameraX = 300;
  world.cameraY = 300;
  // At 45 both axes move by the same amount, here two pixels each. Following the ship would give
  // 664 and 544 instead, so 302 also shows that the open menu takes the camera off the ship.
  world.driftAngle = 45;
  updateCamera();
  EXPECT_EQ(world.cameraX, 302);
  EXPECT_EQ(world.cameraY, 302);
  session.currentMenu = MENU_NONE;
  updateCamera();
  EXPECT_EQ(world.cameraX, 664);
  EXPECT_EQ(world.cameraY, 544);
}

TEST_F(Frame, VictoryPictureWithoutMenuLeavesTheCameraAlone) {
  arena.addShip(1000, 800);
  world.screenMode = SCREEN_VICTORY;
  // Both values lie inside the clamp limits and away from the 664, 544 that following the ship
  // would give, so either following or drifting would show as a change.
  world.cameraX = 123;
  world.cameraY = 456;
  updateCamera();
  EXPECT_EQ(world.cameraX, 123);
  EXPECT_EQ(world.cameraY, 456);
}

// --- Shake -----------------------------------------------------------------

// The shake displaces the picture, not the camera the game plays with, and
// takes its offsets from the view's own generator, never from randomInt's.
TEST_F(Frame, ShakeDisplacesThePictureAndLeavesTheCameraAndTheGamesRandomness) {
  struct Case {
    const char* name;
    float shake;
    bool paused;
    int x, y;
  };
  const Case cases[] = {
      {"no shake", 0, false, 100, 200},
      {"paused", 4, true, 100, 200},
      {"shake 3", 3, false, 100, 200},
      {"shake 2.6", 2.6f, false, 100, 200},
      {"shake 0.3", 0.3f, false, 100, -10},
  };
  for (const Case& c : cases) {
    world.shakeAmount = c.shake;
    world.paused = c.paused;
    world.cameraX = c.x;
    world.cameraY = c.y;
    // Seeding twice with the same number gives the value the generator should yield next and then
    // rewinds it. If any of the 20 drawings took a number from it, the comparison after the loop
    // would most likely differ.
    seedRandom(5);
    int next = nextRandom(world.random);
    seedRandom(5);
    bool moved = false;
    // A single frame may happen to draw an offset of zero, so movement is gathered over 20 frames
    // and only has to occur once.
    for (int frame = 0; frame < 20; frame++) {
      drawScene();
      EXPECT_EQ(world.cameraX, c.x) << c.name;
      EXPECT_EQ(world.cameraY, c.y) << c.name;
      int dx, dy;
      lastSceneShake(dx, dy);
      bool still = c.shake == 0 || c.paused;
      // The bound is the whole part plus one: 2.6 allows 3 pixels, and 0.3 allows 1, so even a
      // shake below one pixel must be able to move the picture.
      EXPECT_LE(std::abs(dx), still ? 0 : (int)c.shake + 1) << c.name;
      EXPECT_LE(std::abs(dy), still ? 0 : (int)c.shake + 1) << c.name;
      moved |= dx != 0 || dy != 0;
    }
    EXPECT_EQ(moved, c.shake > 0 && !c.paused) << c.name;
    EXPECT_EQ(nextRandom(world.random), next) << c.name << ": drawing left the game's generator alone";
  }
}

// --- Drawing objects -------------------------------------------------------

GameObject* solidParticle(float x, float y, int red, int green, int blue) {
  // The particle is in no list yet: the caller either frees it or adds it to one of the world's
  // lists.
  GameObject* p = newObject(KIND_PARTICLE);
  p->x = x;
  p->y = y;
  // Start and end colours are equal and life is at its initial value, so the expected pixel does
  // not depend on the particle's age.
  p->life = p->initialLife = 10;
  p->startRed = p->endRed = red;
  p->startGreen = p->endGreen = green;
  p->startBlue = p->endBlue = blue;
  p->startAlpha = p->endAlpha = 255;
  p->blendMode = BLEND_SOLID;
  return p;
}

TEST_F(Frame, ObjectsAreCulledStrictlyWithinOneAndAHalfScreensOfTheCameraCorner) {
  // A ring of light far wider than the screen shows on it wherever its centre
  // lies, so the picture tells whether it was drawn.
  world.cameraX = 1500;
  world.cameraY = 1000;
  struct Case {
    float dx, dy;
    bool drawn;
  };
  // The limits are 1.5 x 640 = 960 and 1.5 x 480 = 720, and a distance equal to the limit is
  // already out. The last two cases show that being near on one axis does not make up for the
  // other.
  const Case cases[] = {
      {-900, 0, true},   {-1000, 0, false}, {-959, 0, true},  {-960, 0, false},
      {-959.5f, 0, false},  // x truncates to 540, exactly 960 away
      {959, 0, true},    {960, 0, false},   {0, -719, true},  {0, -720, false},
      {0, 719, true},    {0, 720, false},   {-959, 719, true}, {-959, 720, false},
  };
  for (const Case& c : cases) {
    GameObject* ring = newObject(KIND_RING);
    ring->x = 1500 + c.dx;
    ring->y = 1000 + c.dy;
    ring->velX = 1000;  // radius now and at the end
    ring->velY = 2000;
    ring->thrust = 1;
    ring->colour = makecol(255, 255, 255);
    clear_bitmap(session.backBuffer);
    drawObject(ring);
    EXPECT_EQ(!(pixelAt(session.backBuffer, 320, 240) == (Rgb{0, 0, 0})), c.drawn) << c.dx << "," << c.dy;
    freeObject(ring);
  }
  // Nothing is compared here; the call passes by returning.
  drawObject(nullptr);
}

TEST_F(Frame, ObjectIsDrawnAtItsTruncatedPositionMinusTheCamera) {
  world.cameraX = 0;
  world.cameraY = 0;
  clear_bitmap(session.backBuffer);
  GameObject* p = solidParticle(-0.5f, 10.9f, 255, 0, 0);  // truncates to (0, 10)
  drawObject(p);
  // The particle covers one pixel on each side of its position, so at x = 0 it reaches column 1.
  // Rounding -0.5 down to -1 would leave that column black.
  EXPECT_EQ(pixelAt(session.backBuffer, 1, 10), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 1, 11), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 2, 10), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 1, 12), (Rgb{0, 0, 0}));
  freeObject(p);

  world.cameraX = 1000;
  world.cameraY = 500;
  p = solidParticle(1100.7f, 550.2f, 0, 255, 0);
  drawObject(p);
  // 1100.7 becomes 1100, less 1000 is 100, so columns 99 to 101 are lit. Rounding up to 101 would
  // light column 102, which is checked to be black.
  EXPECT_EQ(pixelAt(session.backBuffer, 99, 49), (Rgb{0, 255, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 101, 51), (Rgb{0, 255, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 102, 50), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 100, 52), (Rgb{0, 0, 0}));
  freeObject(p);
}

TEST_F(Frame, ListsAreDrawnBackMainShipAgainThenOverlay) {
  // All four particles share one spot and are solid, so the pixel there has the colour of
  // whichever was drawn last.
  world.cameraX = world.cameraY = 0;
  GameObject* back = solidParticle(50, 50, 255, 0, 0);
  GameObject* shipLike = solidParticle(50, 50, 0, 0, 255);
  GameObject* main = solidParticle(50, 50, 0, 255, 0);
  GameObject* overlay = solidParticle(50, 50, 255, 255, 0);
  addBackground(world, back);
  addObject(world, shipLike);
  addObject(world, main);
  clear_bitmap(session.backBuffer);
  drawObjects();
  EXPECT_EQ(pixelAt(session.backBuffer, 50, 50), (Rgb{0, 255, 0})) << "main list over back list";

  world.playerShip = shipLike;  // drawn once more after the main list
  // The buffer need not be cleared again, since each pass paints over the same spot.
  drawObjects();
  EXPECT_EQ(pixelAt(session.backBuffer, 50, 50), (Rgb{0, 0, 255}));

  addOverlay(world, overlay);
  drawObjects();
  EXPECT_EQ(pixelAt(session.backBuffer, 50, 50), (Rgb{255, 255, 0})) << "overlay list last";
  world.playerShip = nullptr;
}

// --- Cursor and frame layers -----------------------------------------------

TEST_F(Frame, CursorIsAWhiteCrossWithAFiveByFiveGap) {
  // The second position pushes the upper arm and most of the left one off the buffer, to test
  // drawing at the corner.
  for (auto [mx, my] : {std::pair{100, 100}, std::pair{3, 0}}) {
    world.tickInput.pointerX = mx;
    world.tickInput.pointerY = my;
    clear_bitmap(session.backBuffer);
    drawCursor(mx, my);
    std::set<std::pair<int, int>> cross;
    // Distances 3 to 7 make arms of five pixels; the offsets -2 to 2 between them are the gap.
    for (int d = 3; d <= 7; d++) {
      cross.insert({mx - d, my});
      cross.insert({mx + d, my});
      cross.insert({mx, my - d});
      cross.insert({mx, my + d});
    }
    // The square reaches five pixels past the arm tips, so stray pixels around the cross are
    // caught too.
    for (int y = my - 12; y <= my + 12; y++)
      for (int x = mx - 12; x <= mx + 12; x++) {
        if (x < 0 || y < 0) continue;
        Rgb expected = cross.count({x, y}) ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        ASSERT_EQ(pixelAt(session.backBuffer, x, y), expected) << "at " << x << "," << y;
      }
  }
  world.tickInput.pointerX = world.tickInput.pointerY = 0;
}

TEST_F(Frame, FadeCoversVictoryPictureAndWorldWhileTitleAndCursorStayOnTop) {
  world.tickInput.pointerX = 400;
  world.tickInput.pointerY = 300;
  world.screenMode = SCREEN_VICTORY;
  session.currentMenu = MENU_MAIN;
  rectfill(assetStore.victoryPicture, 300, 200, 339, 239, makecol(200, 100, 0));
  world.fadeState = FADE_FALLING;
  world.fadeAlpha = 255;
  world.fadeColour = makecol(0, 0, 0);
  drawTestFrame();
  EXPECT_EQ(pixelAt(session.backBuffer, 320, 220), (Rgb{0, 0, 0})) << "victory picture under the fade";
  EXPECT_EQ(pixelAt(session.backBuffer, 600, 400), (Rgb{0, 0, 0})) << "world under the fade";
  EXPECT_EQ(pixelAt(session.backBuffer, 10, 10), (Rgb{200, 200, 0})) << "title at (10, 10)";
  // The title spans columns 10 to 139 and rows 10 to 61, which is 130 by 52, or 1.3 times 100 by
  // 40. The next two checks look just past its right and bottom edges.
  EXPECT_EQ(pixelAt(session.backBuffer, 139, 61), (Rgb{200, 200, 0})) << "title 1.3 times its size";
  EXPECT_EQ(pixelAt(session.backBuffer, 140, 40), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 30, 62), (Rgb{0, 0, 0}));
  // The pointer is at 400, so 395 lies five pixels out on the left arm, clear of the gap.
  EXPECT_EQ(pixelAt(session.backBuffer, 395, 300), (Rgb{255, 255, 255})) << "cursor over everything";

  world.fadeAlpha = 128;
  session.currentMenu = MENU_NONE;
  drawTestFrame();
  // Cover of 128 out of 255 leaves about half of the painted 200 and 100; the tolerance of 2
  // absorbs rounding.
  Rgb half = pixelAt(session.backBuffer, 320, 220);
  EXPECT_NEAR(half.r, 100, 2);
  EXPECT_NEAR(half.g, 50, 2);
  // This local colour hides the fixture member of the same name for the rest of the test.
  Rgb arena = pixelAt(session.backBuffer, 10, 10);
  EXPECT_EQ(arena.r, 0) << "no title without a menu";
  EXPECT_NEAR(arena.b, 30, 2) << "backdrop at half cover";
  world.tickInput.pointerX = world.tickInput.pointerY = 0;
}

}  // namespace
