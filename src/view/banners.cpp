// Level and wave banners, digit lettering, ship previews and stat bars.
#include "view/banners.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cstdio>

#include "base/assets.h"
#include "base/screen.h"
#include "base/session.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "view/primitives.h"

namespace {

// The translucency blender of the bitmap's depth and its colour, as
// set_trans_blender left them.
void currentBlender(BITMAP* bitmap, BLENDER_FUNC* blend, int* colour) {
  switch (bitmap_color_depth(bitmap)) {
    case 15: *blend = _blender_func15; *colour = _blender_col_15; break;
    case 16: *blend = _blender_func16; *colour = _blender_col_16; break;
    case 24: *blend = _blender_func24; *colour = _blender_col_24; break;
    default: *blend = _blender_func32; *colour = _blender_col_32; break;
  }
}

}  // namespace

// The light runs down each side from top to bottom and across each row from
// left to right in 16.16 fixed point, as Allegro's own routine steps it; it
// is the strength of the sprite's own colour over the blender's colour.
void gouraudLitSprite(BITMAP* bitmap, BITMAP* sprite, int x, int y, int c1, int c2, int c3,
                      int c4) {
  BLENDER_FUNC blend;
  int colour;
  currentBlender(bitmap, &blend, &colour);
  int mask = bitmap_mask_color(sprite);
  fixed leftStep = itofix(c4 - c1) / sprite->h;
  fixed rightStep = itofix(c3 - c2) / sprite->h;
  fixed left = itofix(c1), right = itofix(c2);
  for (int j = 0; j < sprite->h; j++) {
    fixed step = (right - left) / sprite->w;
    fixed light = left;
    for (int i = 0; i < sprite->w; i++, light += step) {
      int pixel = getpixel(sprite, i, j);
      if (pixel == mask) continue;
      putpixel(bitmap, x + i, y + j, (int)blend(pixel, colour, fixtoi(light)));
    }
    left += leftStep;
    right += rightStep;
  }
}

namespace {

// A digit or word picture lit by the colour: its own colours along its top
// edge, half way to the colour along its bottom edge. draw_gouraud_sprite is
// broken at 32 bits, so that depth draws the same effect itself.
void letterPicture(BITMAP* picture, int x, int y) {
  if (!picture) return;
  if (bitmap_color_depth(session.backBuffer) == 32)
    gouraudLitSprite(session.backBuffer, picture, x, y, 255, 255, 128, 128);
  else
    draw_gouraud_sprite(session.backBuffer, picture, x, y, 255, 255, 128, 128);
}

void letterWord(BITMAP* word, int x, int y, int red, int green, int blue) {
  set_trans_blender(red, green, blue, 255);
  letterPicture(word, x, y);
}

}  // namespace

void drawNumber(int value, int x, int y, int red, int green, int blue) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  set_trans_blender(red, green, blue, 255);
  for (int i = 0; text[i]; i++)
    if (text[i] >= '0' && text[i] <= '9')
      letterPicture(assets.digitPictures[text[i] - '0'], x + 28 * i, y);
}

namespace {

BITMAP* wordPicture(char letter) {
  switch (letter) {
    case 'W': return assets.waveWord;
    case 'L': return assets.levelWord;
    case 'F': return assets.finalWord;
    default: return nullptr;
  }
}

}  // namespace

void drawBannerWord(char letter, int x, int y, int red, int green, int blue) {
  set_trans_blender(red, green, blue, 255);
  letterPicture(wordPicture(letter), x, y);
}

// 41 ticks sliding in, a hold, 40 ticks sliding out. The wave banner ends its
// slide at 340 and holds at 380, so it steps right when the hold begins.
BannerPlace bannerPlace(int timer) {
  if (timer >= 160) {
    float t = 1 - (timer - 160) * 0.025f;
    return {(int)(t * 480 - 140), (int)(t * 240 - 100)};
  }
  if (timer >= 41) return {380, 140};
  float u = timer * 0.025f;
  return {(int)((1 - u) * 480 + 380), (int)(u * 240 - 100)};
}

void drawBanners() {
  if (world.bannerTimer <= 0) return;
  BannerPlace place = bannerPlace(world.bannerTimer);
  int x = place.waveX, y = place.levelY;
  if (world.survivalMode) {
    drawBannerWord('W', x - 140, 280, 0, 255, 255);
    drawNumber(world.wave, x, 280, 0, 255, 255);
    return;
  }
  // The last wave of a story level is announced in dark blue.
  bool lastWave = world.wave == LAST_WAVE;
  int waveGreen = lastWave ? 0 : 255;
  if (world.wave == 1) {
    if (world.level == FINAL_LEVEL) {
      letterWord(assets.finalWord, 220, y, 255, 0, 0);
      letterWord(assets.levelWord, 330, y, 255, 0, 0);
    } else {
      letterWord(assets.levelWord, 300 - assets.levelWord->w / 2, y, 255, 0, 0);
      drawNumber(world.level, 380, y, 255, 0, 0);
    }
  }
  if (world.level == FINAL_LEVEL) return;
  if (lastWave) {
    letterWord(assets.finalWord, x - 170, 280, 0, waveGreen, 255);
    drawBannerWord('W', x - 60, 280, 0, waveGreen, 255);
  } else {
    drawBannerWord('W', x - 140, 280, 0, waveGreen, 255);
    drawNumber(world.wave, x, 280, 0, waveGreen, 255);
  }
}

namespace {

// The sprite's shape in black on the mask colour.
BITMAP* makeSilhouette(BITMAP* sprite) {
  BITMAP* silhouette = create_bitmap(sprite->w, sprite->h);
  int mask = maskColour();
  clear_to_color(silhouette, mask);
  for (int y = 0; y < sprite->h; y++)
    for (int x = 0; x < sprite->w; x++)
      if (getpixel(sprite, x, y) != mask) putpixel(silhouette, x, y, 0);
  return silhouette;
}

}  // namespace

BITMAP* makeShipPreview(int model, bool scanLines) {
  BITMAP* preview = create_bitmap(170, 160);
  int ground = makecol(0, 64, 0);
  gradientRect(preview, 0, 0, 170, 160, ground, makecol(0, 160, 0), ground, ground);
  BITMAP* sprite = assets.shipSprites[model - 1];
  int k = (3 * sprite->w) / 2;
  // One 256th of a turn per tick; the angle is taken modulo a full turn so
  // that the fixed-point value cannot overflow in a long session.
  fixed angle = itofix(world.uiTicks % 256);
  if (world.shipUnlocked[model - 1]) {
    rotate_scaled_sprite(preview, sprite, 85 - k, 80 - k, angle, itofix(3));
  } else {
    BITMAP* silhouette = makeSilhouette(sprite);
    rotate_scaled_sprite(preview, silhouette, 85 - k, 80 - k, angle, itofix(3));
    destroy_bitmap(silhouette);
  }
  if (scanLines)
    for (int i = 0; i <= 158; i += 2) line(preview, 0, i, 170, i, makecol(0, 40, 0));
  return preview;
}

void drawStatBar(int x, int y, int rating) {
  int glow = makecol(0, 255, 0);
  for (int k = 0; k < 5; k++) {
    int xk = x + 20 * k;
    if (k < rating) {
      gradientRect(session.backBuffer, xk, y, xk + 12, y + 28, makecol(200, 0, 0), makecol(160, 70, 0),
                   makecol(32, 200, 0), makecol(60, 200, 0));
      static const int ringAlphas[5] = {255, 128, 64, 32, 16};
      for (int ring = 1; ring <= 5; ring++)
        additiveOutline(xk - ring, y - ring, xk + 12 + ring, y + 28 + ring, glow,
                        ringAlphas[ring - 1]);
    } else {
      rect(session.backBuffer, xk, y, xk + 12, y + 28, makecol(128, 128, 128));
      gradientRect(session.backBuffer, xk + 1, y + 1, xk + 12, y + 28, makecol(200, 200, 200),
                   makecol(160, 160, 160), makecol(64, 64, 64), makecol(100, 100, 100));
    }
  }
}
