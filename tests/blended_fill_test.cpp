// Translucent and additive discs and rectangles blended on the bitmap's rows
// against circlefill and rectfill in DRAW_MODE_TRANS, pieces of pictures
// blended against the pixel-by-pixel loop the puffs used, and the effects
// drawn against their drawing before (kept here as the reference), at 15, 16,
// 24 and 32 bits: at the bitmap's edges, inside a clipping rectangle, with
// clipping off, at alpha 0 and 255.
#include <gtest/gtest.h>

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <random>

#include "base/assets.h"
#include "base/objects.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/camera.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "support/noise_pixels.h"
#include "view/frame.h"
#include "view/object_draw.h"

namespace {

// Runs each comparison at the colour depth given as the parameter. The tests draw the same thing
// twice, once by a plain reference and once by the code under test, on bitmaps that start out
// equal, and demand that no pixel differs.
class BlendedFill : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // system_driver stays null until Allegro is installed, so this happens once however many tests
    // run. SYSTEM_NONE needs no display.
    if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
    // Must come before a test makes bitmaps or colours, since both take the depth in force at that
    // moment.
    set_color_depth(GetParam());
  }
};

// Random discs and rectangles, inside, across every edge and wholly outside,
// under both blenders with every alpha in turn, three ways of clipping.
TEST_P(BlendedFill, DiscsAndRectanglesMatchAllegro) {
  // A fixed seed for each depth makes a failing round come out the same on the next run.
  std::mt19937 rng(GetParam());
  BITMAP* before = create_bitmap(67, 45);
  BITMAP* expected = create_bitmap(67, 45);
  BITMAP* actual = create_bitmap(67, 45);
  paintNoise(before, rng);
  for (int round = 0; round < 4000; round++) {
    // The round number picks the case: round 300 has alpha 44, the additive blender, no special
    // clipping and a rectangle. The blender changes every 256 rounds, after a full run of alphas.
    int alpha = round % 256;
    bool additive = round / 256 % 2;
    int clipping = round % 3;  // whole bitmap, a rectangle, off
    int colour = makecol(rng() % 256, rng() % 256, rng() % 256);
    // x runs from -20 to 89 on a bitmap 67 wide and y from -20 to 69 on one 45 high, so shapes
    // fall across the edges and beyond them. Every fifth radius may be as large as 59.
    int x = (int)(rng() % 110) - 20, y = (int)(rng() % 90) - 20;
    int radius = round % 5 == 0 ? (int)(rng() % 60) : (int)(rng() % 12);
    int x2 = (int)(rng() % 110) - 20, y2 = (int)(rng() % 90) - 20;
    for (BITMAP* bitmap : {expected, actual}) {
      // Both bitmaps start each round from the same noise, so a difference belongs to this round
      // alone.
      blit(before, bitmap, 0, 0, 0, 0, before->w, before->h);
      if (clipping == 1)
        set_clip_rect(bitmap, 4, 3, 55, 38);
      else
        set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
      // With clipping off Allegro draws unclipped: keep to the bitmap then.
      set_clip_state(bitmap, clipping != 2);
    }
    if (clipping == 2) {
      // Shrinks the disc to the nearest edge: at (60, 20) a radius of 30 becomes 6. A centre
      // outside gives a negative radius and the round is skipped, which also keeps a rectangle's
      // first corner inside; the next line clamps its other corner.
      radius = std::min({radius, x, y, before->w - 1 - x, before->h - 1 - y});
      if (radius < 0) continue;
      x2 = std::max(0, std::min(x2, before->w - 1)), y2 = std::max(0, std::min(y2, before->h - 1));
    }
    // The fills take their blending from this global mode and blender, so both are set before
    // either shape is drawn.
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    if (additive)
      set_add_blender(255, 255, 255, alpha);
    else
      set_trans_blender(rng() % 256, rng() % 256, rng() % 256, alpha);
    if (round % 2) {
      circlefill(expected, x, y, radius, colour);
      blendedCircleFill(actual, x, y, radius, colour);
    } else {
      rectfill(expected, x, y, x2, y2, colour);
      blendedRectFill(actual, x, y, x2, y2, colour);
    }
    // The fill under test must leave the mode as it found it. Solid mode is restored only after
    // this check.
    ASSERT_EQ(_drawing_mode, DRAW_MODE_TRANS);
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    ASSERT_EQ(firstDifference(expected, actual), -1)
        << "round " << round << (additive ? " additive" : " translucent") << " clipping "
        << clipping;
  }
  // In solid mode the fills are Allegro's own.
  blendedCircleFill(actual, 30, 20, 15, makecol(1, 2, 3));
  circlefill(expected, 30, 20, 15, makecol(1, 2, 3));
  EXPECT_EQ(firstDifference(expected, actual), -1);
  destroy_bitmap(before);
  destroy_bitmap(expected);
  destroy_bitmap(actual);
}

// The puffs' blend before it moved onto the rows, pixel for pixel.
void referencePiece(BITMAP* picture, int sx, int sy, int w, int h, BITMAP* dest, int dx, int dy,
                    int mask, bool additive, int alpha) {
  for (int v = 0; v < h; v++)
    for (int u = 0; u < w; u++) {
      // The mask is compared with the raw pixel, so it has to be in the picture's own format.
      int colour = readPixel(picture, sx + u, sy + v);
      if (colour == mask) continue;
      if (additive)
        additivePixelGeneric(dest, dx + u, dy + v, colour, alpha);
      else
        translucentPixelGeneric(dest, dx + u, dy + v, colour, alpha);
    }
}

// Pictures with a third of their pixels the mask colour, pieces of them
// blended all over (and past) a bitmap, clipped or not, every alpha; pieces
// reaching out of the picture itself too.
TEST_P(BlendedFill, PicturePiecesMatchThePixelLoop) {
  // The offset gives this test other random numbers than the one above.
  std::mt19937 rng(GetParam() + 100);
  BITMAP* picture = create_bitmap(48, 24);
  paintNoise(picture, rng);
  int mask = bitmap_mask_color(picture);
  // 400 hits on 48 x 24 = 1152 pixels, repeats allowed, so at most about a third become mask.
  for (int i = 0; i < 400; i++) putpixel(picture, rng() % 48, rng() % 24, mask);
  BITMAP* before = create_bitmap(41, 33);
  BITMAP* expected = create_bitmap(41, 33);
  BITMAP* actual = create_bitmap(41, 33);
  paintNoise(before, rng);
  for (int round = 0; round < 1500; round++) {
    int alpha = round % 256;
    bool additive = round % 2;
    bool clipped = round % 3 == 0;
    // Every seventh round may start up to 8 columns left of the picture. On the other side, 29 +
    // 25 passes its width of 48 and 9 + 25 its height of 24. A width or height of 0 is an empty
    // piece, which must draw nothing.
    int sx = (int)(rng() % 30) - (round % 7 == 0 ? 8 : 0), sy = (int)(rng() % 10);
    int w = (int)(rng() % 26), h = (int)(rng() % 26);
    // The ranges -24 to 45 and -24 to 35 let a piece cross any edge of the 41 x 33 bitmap or miss
    // it altogether.
    int dx = (int)(rng() % 70) - 24, dy = (int)(rng() % 60) - 24;
    for (BITMAP* bitmap : {expected, actual}) {
      blit(before, bitmap, 0, 0, 0, 0, before->w, before->h);
      if (clipped)
        set_clip_rect(bitmap, 5, 2, 30, 25);
      else
        set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
    }
    referencePiece(picture, sx, sy, w, h, expected, dx, dy, mask, additive, alpha);
    blendPicturePiece(picture, sx, sy, w, h, actual, dx, dy, mask, additive, alpha);
    ASSERT_EQ(firstDifference(expected, actual), -1) << "round " << round;
  }
  destroy_bitmap(picture);
  destroy_bitmap(before);
  destroy_bitmap(expected);
  destroy_bitmap(actual);
}

// The effects' drawing before their fills moved onto the rows, word for word.
void referenceRing(const GameObject* ring, int sx, int sy) {
  // A ring keeps its radius in velX, its final radius in velY and its growth in thrust.
  float radius = ring->velX, finalRadius = ring->velY, growth = ring->thrust;
  // Stops one growth step short of the end; the test for 0 guards the division below.
  if (finalRadius - growth <= radius || finalRadius == 0) return;
  int r = (int)radius;
  // The ring fades as it grows: radius 10 of a final 40 gives 0.75 * 96 = 72.
  int alpha = (int)((1 - radius / finalRadius) * 96);
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  set_add_blender(255, 255, 255, alpha);
  // The discs overlap, so light is added once at the rim, twice further in and three times in the
  // middle. For r = 10 the radii are 15, 12 and 10.
  circlefill(session.backBuffer, sx, sy, (int)(r * 1.5), ring->colour);
  circlefill(session.backBuffer, sx, sy, (int)(r * 1.25), ring->colour);
  circlefill(session.backBuffer, sx, sy, r, ring->colour);
  drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

void referenceBubble(const GameObject* bubble, int sx, int sy) {
  // The radius is kept in angle. Unlike a ring's, the place given is the top-left corner of the
  // bubble's square, so the centre lies r further right and down.
  int r = (int)bubble->angle;
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  set_trans_blender(255, 255, 255, 32);
  circlefill(session.backBuffer, sx + r, sy + r, r, makecol(255, 255, 255));
  // Solid mode returns before the picture and the rim, which are drawn opaque over the pale disc.
  drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
  stretch_sprite(session.backBuffer, assetStore.bubblePicture, sx, sy, 2 * r, 2 * r);
  circle(session.backBuffer, sx + r, sy + r, r, makecol(0, 0, 0));
}

void referencePuffFrame(BITMAP* strip, int frame, int sx, int sy, bool additive, int alpha) {
  int frames = strip->w / 24;
  // Frames lie side by side, 24 pixels wide, so a strip of 144 has frames 0 to 5 and a number past
  // either end takes the nearest one.
  frame = std::max(0, std::min(frame, frames - 1));
  int left = frame * 24, mask = maskColour();
  // Cuts the frame to the back buffer: sx = -10 starts at column 10 of the frame. Wholly outside,
  // the start is not below the end and the loops do nothing.
  int u0 = std::max(0, -sx), u1 = std::min(24, session.backBuffer->w - sx);
  int v0 = std::max(0, -sy), v1 = std::min(24, session.backBuffer->h - sy);
  for (int v = v0; v < v1; v++)
    for (int u = u0; u < u1; u++) {
      int colour = readPixel(strip, left + u, v);
      if (colour == mask) continue;
      if (additive)
        additivePixel(session.backBuffer, sx + u, sy + v, colour, alpha);
      else
        translucentPixel(session.backBuffer, sx + u, sy + v, colour, alpha);
    }
}

void referenceFragment(const GameObject* f) {
  float r = f->radius * f->fade;
  // Four discs are drawn, the last 3 smaller than the first, so r must exceed 3 for the innermost
  // to keep a radius of at least 0.
  if (!(r > 3)) return;
  int sx = (int)(f->x - viewX()), sy = (int)(f->y - viewY());
  if (settings.particleBlending) {
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(f->red, f->green, f->blue, 64);
  }
  // Darkest first: the largest disc gets 0.7 of the colour and the smallest all of it, which
  // leaves a dark rim. When blending, the middle is covered four times and so comes out denser.
  static const float shades[4] = {0.7f, 0.8f, 0.9f, 1.0f};
  for (int ring = 0; ring < 4; ring++) {
    float k = shades[ring];
    circlefill(session.backBuffer, sx, sy, (int)(r - ring),
               makecol((int)(f->red * k), (int)(f->green * k), (int)(f->blue * k)));
  }
  if (settings.particleBlending) drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

// Rings, bubbles, flame and smoke puffs and fragments of every size and age,
// all over the view and out past its edges, blending on or off, one after
// another over noise: the back buffer must equal the reference drawing's.
TEST_P(BlendedFill, EffectsDrawAsBefore) {
  CellWorld arena(GetParam());
  std::mt19937 rng(200 + GetParam());
  BITMAP* strips[2] = {create_bitmap(6 * 24, 24), create_bitmap(7 * 24, 24)};
  BITMAP* bubble = create_bitmap(32, 32);
  int mask = bitmap_mask_color(bubble);
  for (BITMAP* b : {strips[0], strips[1], bubble}) {
    paintNoise(b, rng);
    for (int i = 0; i < b->w * b->h / 3; i++) putpixel(b, rng() % b->w, rng() % b->h, mask);
  }
  // The store's pictures are set aside and put back at the end, in this same order.
  BITMAP* kept[3] = {assetStore.flamePuffStrip, assetStore.smokePuffStrip, assetStore.bubblePicture};
  assetStore.flamePuffStrip = strips[0], assetStore.smokePuffStrip = strips[1], assetStore.bubblePicture = bubble;
  BITMAP* expected = create_bitmap(session.backBuffer->w, session.backBuffer->h);
  // The noise is laid once and copied, then both buffers gather all the effects. As the check
  // follows each round and ends the test, the round it names is the first that differs.
  paintNoise(session.backBuffer, rng);
  blit(session.backBuffer, expected, 0, 0, 0, 0, session.backBuffer->w, session.backBuffer->h);
  world.cameraX = 300, world.cameraY = 200;
  for (int round = 0; round < 600; round++) {
    GameObject o{};
    int sx = (int)(rng() % (session.backBuffer->w + 160)) - 80;
    int sy = (int)(rng() % (session.backBuffer->h + 160)) - 80;
    int kind = round % 5;
    settings.particleBlending = rng() % 6 != 0;
    // The final radius is 0 to 59.9 above the current one and the growth 1 to 4, so some rings are
    // past their end and must draw nothing.
    o.velX = (float)(rng() % 900) / 10, o.thrust = 1 + rng() % 4;
    o.velY = o.velX + (float)(rng() % 600) / 10;
    o.colour = makecol(rng() % 256, rng() % 256, rng() % 256);
    o.angle = (float)(rng() % 40);
    o.life = (int)(rng() % 34);
    o.radius = (int)(rng() % 60), o.fade = (float)(rng() % 101) / 100;
    o.red = rng() % 256, o.green = rng() % 256, o.blue = rng() % 256;
    // Adds the view's corner that the fragment's drawing takes away again, so it lands near (sx,
    // sy) like the other kinds. The fraction on x tests the rounding.
    o.x = (float)(sx + viewX()) + (float)(rng() % 100) / 100, o.y = (float)(sy + viewY());
    BITMAP* shown = session.backBuffer;
    for (bool before : {true, false}) {
      // The drawing functions write to session.backBuffer, so the reference pass points it at the
      // expected bitmap. It is set back after each pass, before the new drawing and the comparison
      // use it.
      if (before) session.backBuffer = expected;
      switch (kind) {
        case 0: before ? referenceRing(&o, sx, sy) : drawRing(&o, sx, sy); break;
        case 1: before ? referenceBubble(&o, sx, sy) : drawBubble(&o, sx, sy); break;
        case 2:
          // Lives above 20 are left out, as they would give a negative frame. Life 20 to 17 shows
          // frame 0, 16 frame 1 and 0 frame 5, the last of six.
          if (o.life <= 20) {
            if (before)
              referencePuffFrame(strips[0], (20 - o.life) / 4, sx, sy, true, 255);
            else
              drawFlamePuff(&o, sx, sy);
          }
          break;
        case 3:
          // Smoke changes frame every 5 steps of life: 30 shows frame 0, 25 frame 1 and 0 frame 6,
          // the last of seven.
          if (o.life <= 30) {
            if (before)
              referencePuffFrame(strips[1], (30 - o.life) / 5, sx, sy, false, 160);
            else
              drawSmokePuff(&o, sx, sy);
          }
          break;
        default: before ? referenceFragment(&o) : drawFragment(&o); break;
      }
      session.backBuffer = shown;
    }
    ASSERT_EQ(firstDifference(expected, session.backBuffer), -1)
        << "round " << round << " kind " << kind << " at " << sx << "," << sy;
  }
  // The store must let go of the test's pictures before they are destroyed.
  assetStore.flamePuffStrip = kept[0], assetStore.smokePuffStrip = kept[1], assetStore.bubblePicture = kept[2];
  for (BITMAP* b : {strips[0], strips[1], bubble, expected}) destroy_bitmap(b);
}

INSTANTIATE_TEST_SUITE_P(Depths, BlendedFill, ::testing::Values(15, 16, 24, 32));

}  // namespace
