// The three effect emitters and their objects: random-draw order, the
// nearness band, particle colours and blending, rings and bubbles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/tick.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/camera.h"
#include "sim/particles.h"
#include "sim/state.h"
#include "sim/update.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "support/tick_harness.h"
#include "view/frame.h"

namespace {

int countAll() {
  return countKind(world.backList, KIND_PARTICLE) + countKind(world.mainList, KIND_PARTICLE) +
         countKind(world.mainList, KIND_BUBBLE) + countKind(world.overlayList, KIND_RING);
}

// Angle of a vector in whole degrees 0..359, rounded.
int degreesOf(float x, float y) {
  int d = (int)std::lround(std::atan2(y, x) * 180 / 3.14159);
  return (d + 360) % 360;
}

class EffectsTest : public ::testing::Test {
 protected:
  TestWorld arena{32};
  TestPictures pictures;
  SavedShipState saved;

  // A single particle at (320, 240) of the screen, camera at the origin.
  GameObject* spawnOne(int startRed, int startGreen, int startBlue, int startAlpha, int endRed,
                       int endGreen, int endBlue, int endAlpha, int life, int blendMode) {
    spawnParticles(1, 320, 240, 0, startRed, startGreen, startBlue, startAlpha, endRed, endGreen,
                   endBlue, endAlpha, 0, 0, 0, 0, 1.0f, life, 1, blendMode);
    return world.mainTail;
  }
};

// Per particle: start direction, start distance, flight direction, speed.
TEST_F(EffectsTest, ParticlesDrawTheirRandomNumbersInOrder) {
  seedRandom(11);
  spawnParticles(4, 500, 400, 30, 255, 255, 255, 255, 0, 0, 0, 0, 100, 140, 0.2f, 0.7f, 0.99f, 50,
                 1, BLEND_ADDITIVE);
  seedRandom(11);
  GameObject* p = world.mainList;
  for (int i = 0; i < 4; i++, p = p->next) {
    ASSERT_NE(p, nullptr);
    int startDirection = nextRandom(world.random) % 360, distance = nextRandom(world.random) % 30;
    int direction = 100 + nextRandom(world.random) % 40;
    float speed = (2000 + nextRandom(world.random) % 5000) * 0.0001f;
    float dx = p->x - 500, dy = p->y - 400;
    EXPECT_NEAR(std::hypot(dx, dy), distance, 1e-3) << i;
    if (distance > 0) {
      EXPECT_EQ(degreesOf(dx, dy), startDirection) << i;
    }
    EXPECT_EQ(degreesOf(p->velX, p->velY), direction) << i;
    EXPECT_NEAR(std::hypot(p->velX, p->velY), speed, 1e-5) << i;
    EXPECT_EQ(p->life, 50);
    EXPECT_EQ(p->initialLife, 50);
  }
  EXPECT_EQ(p, nullptr);
}

// Per bubble: placement direction and distance, flight direction, speed,
// radius, phase, life; then one more number for the pop, even for none.
TEST_F(EffectsTest, BubblesDrawTheirRandomNumbersInOrder) {
  seedRandom(3);
  spawnBubbles(3, 500, 400, 20, 1.5f, 10);
  int afterwards = nextRandom(world.random);
  seedRandom(3);
  GameObject* b = world.mainList;
  for (int i = 0; i < 3; i++, b = b->next) {
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->kind, KIND_BUBBLE);
    int placement = nextRandom(world.random) % 360, distance = nextRandom(world.random) % 20;
    int heading = nextRandom(world.random) % 360;
    float speed = (nextRandom(world.random) % 15000) * 0.0001f + 0.2f;
    float dx = b->x - 500, dy = b->y - 400;
    EXPECT_NEAR(std::hypot(dx, dy), distance, 1e-3) << i;
    if (distance > 0) {
      EXPECT_EQ(degreesOf(dx, dy), placement) << i;
    }
    EXPECT_EQ(degreesOf(b->velX, b->velY), heading) << i;
    EXPECT_NEAR(std::hypot(b->velX, b->velY), speed, 1e-5) << i;
    EXPECT_EQ(b->angle, 5 + nextRandom(world.random) % 5) << "radius";
    EXPECT_EQ(b->thrust, nextRandom(world.random) % 32000) << "phase";
    EXPECT_EQ(b->life, 440 + nextRandom(world.random) % 60);
  }
  nextRandom(world.random);  // the pop
  EXPECT_EQ(nextRandom(world.random), afterwards);

  seedRandom(3);
  int first = nextRandom(world.random), second = nextRandom(world.random);
  seedRandom(3);
  spawnBubbles(0, 500, 400, 20, 1.5f, 10);
  EXPECT_EQ(nextRandom(world.random), second) << "the pop is drawn for no bubbles too";
  seedRandom(3);
  spawnBubbles(0, 500, 4000, 20, 1.5f, 10);
  EXPECT_EQ(nextRandom(world.random), first) << "far away: no draws at all";
}

// The band is measured from the camera corner: 1.5 screens either way.
TEST_F(EffectsTest, EmittersOnlyWorkNearTheView) {
  world.cameraX = world.cameraY = 1000;
  struct Case {
    int x, y;
    bool near;
  } cases[] = {{300, 1000, true},   {1700, 1000, true},  {41, 1000, true},   {40, 1000, false},
               {0, 1000, false},    {2000, 1000, false}, {1000, 281, true},  {1000, 280, false},
               {1000, 1719, true},  {1000, 1720, false}, {1959, 1719, true}, {1960, 1000, false}};
  for (const Case& c : cases) {
    freeAllObjects(world);
    spawnParticles(3, c.x, c.y, 0, 255, 255, 255, 255, 0, 0, 0, 0, 0, 360, 1, 1, 1, 10, 0, 2);
    spawnRing(c.x, c.y, 2, 20, makecol(255, 255, 255), 1.0f);
    spawnBubbles(2, c.x, c.y, 0, 1.0f, 6);
    EXPECT_EQ(countAll(), c.near ? 6 : 0) << c.x << ", " << c.y;
  }
}

TEST_F(EffectsTest, NoRingsWithoutLightFlashes) {
  settings.lightFlashes = 0;
  spawnRing(320, 240, 2, 20, makecol(255, 255, 255), 1.0f);
  EXPECT_EQ(world.overlayList, nullptr);
  settings.lightFlashes = 1;
  spawnRing(320, 240, 2, 20, makecol(255, 255, 255), 1.0f);
  EXPECT_NE(world.overlayList, nullptr);
}

TEST_F(EffectsTest, ParticleColourRunsFromStartToEnd) {
  GameObject* p = spawnOne(200, 100, 0, 255, 0, 100, 200, 255, 10, BLEND_SOLID);
  struct Case {
    int life;
    Rgb colour;
  } cases[] = {{10, {200, 100, 0}}, {5, {100, 100, 100}}, {1, {20, 100, 180}}};
  for (const Case& c : cases) {
    p->life = c.life;
    clear_bitmap(session.backBuffer);
    drawObjects();
    EXPECT_EQ(pixelAt(session.backBuffer, 320, 240), c.colour) << c.life;
  }
  // A 3 x 3 block around the position.
  EXPECT_EQ(pixelAt(session.backBuffer, 319, 239), cases[2].colour);
  EXPECT_EQ(pixelAt(session.backBuffer, 321, 241), cases[2].colour);
  EXPECT_EQ(pixelAt(session.backBuffer, 322, 240), (Rgb{0, 0, 0}));

  // Opacity runs the same way: half faded over black is half bright.
  freeAllObjects(world);
  p = spawnOne(255, 255, 255, 255, 255, 255, 255, 0, 10, BLEND_TRANSLUCENT);
  p->life = 5;
  clear_bitmap(session.backBuffer);
  drawObjects();
  EXPECT_NEAR(pixelAt(session.backBuffer, 320, 240).r, 127, 1);
}

TEST_F(EffectsTest, ParticleBornWithoutLifeIsDrawnInItsStartColour) {
  spawnParticles(1, 320, 240, 0, 10, 20, 30, 255, 200, 200, 200, 255, 0, 0, 0, 0, 1, 0, 0, 0);
  clear_bitmap(session.backBuffer);
  drawObjects();
  EXPECT_EQ(pixelAt(session.backBuffer, 320, 240), (Rgb{10, 20, 30}));
}

// Drawing never changes the particle: with blending off it is drawn solid, and
// back on before any tick has run it blends as it was made to.
TEST_F(EffectsTest, BlendingOffDrawsAParticleSolidWithoutChangingIt) {
  GameObject* p = spawnOne(50, 0, 0, 255, 50, 0, 0, 255, 100, BLEND_ADDITIVE);
  clear_to_color(session.backBuffer, makecol(100, 100, 100));
  drawObjects();
  EXPECT_EQ(pixelAt(session.backBuffer, 320, 240), (Rgb{150, 100, 100})) << "additive";

  settings.particleBlending = 0;
  clear_to_color(session.backBuffer, makecol(100, 100, 100));
  drawObjects();
  EXPECT_EQ(pixelAt(session.backBuffer, 320, 240), (Rgb{50, 0, 0}));
  EXPECT_EQ(p->blendMode, BLEND_ADDITIVE);

  settings.particleBlending = 1;
  clear_to_color(session.backBuffer, makecol(100, 100, 100));
  drawObjects();
  EXPECT_EQ(pixelAt(session.backBuffer, 320, 240), (Rgb{150, 100, 100})) << "additive again";
}

// A particle alive through a tick with blending off stays solid for the rest
// of its life, blending on again or not; one made after it blends.
TEST_F(EffectsTest, AParticleLivedThroughWithBlendingOffStaysSolid) {
  GameObject* early = spawnOne(50, 0, 0, 255, 50, 0, 0, 255, 100, BLEND_ADDITIVE);
  settings.particleBlending = 0;
  tickCounter = 1;
  logicTick(world.tickInput);
  settings.particleBlending = 1;
  GameObject* late = spawnOne(50, 0, 0, 255, 50, 0, 0, 255, 100, BLEND_ADDITIVE);
  tickCounter = 1;
  logicTick(world.tickInput);
  EXPECT_EQ(early->blendMode, BLEND_SOLID);
  EXPECT_EQ(late->blendMode, BLEND_ADDITIVE);
  clear_to_color(session.backBuffer, makecol(100, 100, 100));
  early->x = late->x - 20;
  drawObjects();
  EXPECT_EQ(pixelAt(session.backBuffer, (int)early->x - world.cameraX + 1, (int)early->y - world.cameraY + 1),
            (Rgb{50, 0, 0}));
}

// Radius 10 growing by 4 towards 20: drawn at 10 and 14, not at 18 (within
// one step of the end), gone in the tick it reaches 22.
TEST_F(EffectsTest, RingGrowsSkipsItsLastStepAndDies) {
  spawnRing(320, 240, 10, 20, makecol(255, 255, 255), 4.0f);
  GameObject* ring = world.overlayList;
  struct Step {
    float radius;
    bool drawn;
  } steps[] = {{10, true}, {14, true}, {18, false}};
  for (const Step& s : steps) {
    ASSERT_EQ(world.overlayList, ring);
    EXPECT_FLOAT_EQ(ring->velX, s.radius);
    clear_bitmap(session.backBuffer);
    drawObjects();
    EXPECT_EQ(!(pixelAt(session.backBuffer, 320, 240) == Rgb{0, 0, 0}), s.drawn) << s.radius;
    updateObjects();
  }
  EXPECT_EQ(world.overlayList, nullptr);
}

// Three additive discs of 1.5, 1.25 and 1 times the radius: the middle has
// three layers of glow, the rim one.
TEST_F(EffectsTest, RingGlowIsBrightestInTheMiddle) {
  spawnRing(320, 240, 20, 100, makecol(255, 255, 255), 1.0f);
  clear_bitmap(session.backBuffer);
  drawObjects();
  int centre = pixelAt(session.backBuffer, 320, 240).g;
  int middle = pixelAt(session.backBuffer, 320 + 22, 240).g;
  int rim = pixelAt(session.backBuffer, 320 + 28, 240).g;
  int outside = pixelAt(session.backBuffer, 320 + 31, 240).g;
  EXPECT_GT(centre, middle);
  EXPECT_GT(middle, rim);
  EXPECT_GT(rim, 0);
  EXPECT_EQ(outside, 0);
  EXPECT_NEAR(centre, 3 * rim, 3);
}

// A bubble of radius 8 or more bursts into trunc(radius) bubbles of size
// trunc(radius * 0.45) around its centre; a smaller one just vanishes.
TEST_F(EffectsTest, BubbleBurstSizes) {
  struct Case {
    float radius;
    int children, minRadius, maxRadius;
  } cases[] = {{7.9f, 0, 0, 0}, {8, 8, 1, 1}, {10, 10, 2, 3}, {20.5f, 20, 4, 7}};
  for (const Case& c : cases) {
    freeAllObjects(world);
    spawnBubbles(1, 300, 300, 0, 0, 2);
    GameObject* b = world.mainList;
    b->angle = c.radius;
    b->life = 1;
    b->velX = b->velY = 0;
    float cx = b->x + c.radius, cy = b->y + c.radius;
    updateObjects();
    EXPECT_EQ(countKind(world.mainList, KIND_BUBBLE), c.children) << c.radius;
    for (GameObject* o = world.mainList; o; o = o->next) {
      EXPECT_GE(o->angle, c.minRadius);
      EXPECT_LE(o->angle, c.maxRadius);
      EXPECT_GE(o->life, 440 - 1) << "the new bubbles are updated in the same pass";
      EXPECT_LT(std::hypot(o->x - cx, o->y - cy), 3 + 6) << "around the centre";
    }
  }
}

// Left alone a bubble rises towards 2 pixels per tick; one thrown upwards
// faster (a burst) is held to 2.5.
TEST_F(EffectsTest, BubbleLivesItsLifeRisingAtMostTwoAndAHalf) {
  spawnBubbles(1, 300, 600, 0, 0, 4);
  GameObject* b = world.mainList;
  b->velY = -5;
  updateObjects();
  EXPECT_FLOAT_EQ(b->velY, -2.5f);
  b->velY = 0;
  b->life++;
  int life = b->life;
  ASSERT_GE(life, 440);
  ASSERT_LT(life, 500);
  for (int i = 1; i < life; i++) {
    world.gameTicks++;
    updateObjects();
  }
  ASSERT_EQ(world.mainList, b);
  EXPECT_NEAR(b->velY, -2.0f, 0.05f);
  EXPECT_LT(std::fabs(b->velX), 0.0099f / (1 - 0.99f) + 1e-3);
  updateObjects();
  EXPECT_EQ(world.mainList, nullptr) << "small bubbles vanish without bursting";
}

TEST_F(EffectsTest, BubbleIsADiscAPictureAndARim) {
  spawnBubbles(1, 300, 200, 0, 0, 20);
  GameObject* b = world.mainList;
  b->angle = 16;
  b->x = 300;
  b->y = 200;
  clear_bitmap(session.backBuffer);
  drawObjects();
  EXPECT_EQ(pixelAt(session.backBuffer, 300 + 32, 216), (Rgb{0, 0, 0})) << "black rim";
  Rgb disc = pixelAt(session.backBuffer, 316 + 5, 216 + 5);
  EXPECT_GT(disc.r, 20) << "faint white disc";
  EXPECT_LT(disc.r, 50);
  // The picture's highlight, stretched from 32 x 32 to 32 x 32 at the corner.
  EXPECT_EQ(pixelAt(session.backBuffer, 300 + 10, 200 + 10), (Rgb{255, 255, 255}));
}

}  // namespace
