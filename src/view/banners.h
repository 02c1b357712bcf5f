// Level and wave banners, digit lettering, ship previews and stat bars.
#pragma once

struct BITMAP;

// The decimal digits of value lettered with the digit pictures, 28 pixels
// apart from x on; a minus sign is not drawn but keeps its place.
void drawNumber(int value, int x, int y, int red, int green, int blue);
// The word picture of a letter: 'W' wave, 'L' level, 'F' final; any other
// letter draws nothing.
void drawBannerWord(char letter, int x, int y, int red, int green, int blue);
// The level and wave banners for the current bannerTimer: they slide in,
// hold and slide out over the banner's 200 ticks.
void drawBanners();

// Where the banners stand at banner time T (1 to 200): the wave banner's
// anchor x and the level banner's top y.
struct BannerPlace {
  int waveX;
  int levelY;
};
BannerPlace bannerPlace(int timer);

// What draw_gouraud_sprite does, for the depth (32 bits) where that call is
// broken: each pixel of the sprite that is not the mask colour is mixed with
// the colour of the translucency blender (set_trans_blender) by a light level
// interpolated between the corner values c1 (top left), c2 (top right), c3
// (bottom right) and c4 (bottom left): at 255 it keeps its own colour, at 0 it
// takes the blender's colour.
void gouraudLitSprite(BITMAP* bitmap, BITMAP* sprite, int x, int y, int c1, int c2, int c3,
                      int c4);

// A new 170 x 160 bitmap: the model's ship turning on a green ground, as a
// black silhouette when the model is locked, optionally with scan lines. The
// caller draws it and releases it.
BITMAP* makeShipPreview(int model, bool scanLines);
// Five rating segments into the back buffer, the first `rating` of them lit.
void drawStatBar(int x, int y, int rating);
