// Level and wave banners, digit lettering, ship previews and stat bars.
#include "render/banners.h"

#include <allegro.h>

#include "core/assets.h"
#include "core/shell.h"
#include "render/primitives.h"
#include "render/terrain.h"
#include "ship/ship.h"

int bannerTimer = 0;

// The sprite's shape in black on the mask colour.
static BITMAP* makeSilhouette(BITMAP* sprite) {
  BITMAP* silhouette = create_bitmap(sprite->w, sprite->h);
  int mask = maskColour();
  clear_to_color(silhouette, mask);
  for (int y = 0; y < sprite->h; y++)
    for (int x = 0; x < sprite->w; x++)
      if (getpixel(sprite, x, y) != mask) putpixel(silhouette, x, y, 0);
  return silhouette;
}

BITMAP* makeShipPreview(int model, bool scanLines) {
  BITMAP* preview = create_bitmap(170, 160);
  int ground = makecol(0, 64, 0);
  gradientRect(preview, 0, 0, 170, 160, ground, makecol(0, 160, 0), ground, ground);
  BITMAP* sprite = shipSprites[model - 1];
  int k = (3 * sprite->w) / 2;
  // One 256th of a turn per tick; the angle is taken modulo a full turn so
  // that the fixed-point value cannot overflow in a long session.
  fixed angle = itofix(uiTicks % 256);
  if (shipTable[model - 1].unlocked) {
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
      gradientRect(backBuffer, xk, y, xk + 12, y + 28, makecol(200, 0, 0), makecol(160, 70, 0),
                   makecol(32, 200, 0), makecol(60, 200, 0));
      static const int ringAlphas[5] = {255, 128, 64, 32, 16};
      for (int ring = 1; ring <= 5; ring++)
        additiveOutline(xk - ring, y - ring, xk + 12 + ring, y + 28 + ring, glow,
                        ringAlphas[ring - 1]);
    } else {
      rect(backBuffer, xk, y, xk + 12, y + 28, makecol(128, 128, 128));
      gradientRect(backBuffer, xk + 1, y + 1, xk + 12, y + 28, makecol(200, 200, 200),
                   makecol(160, 160, 160), makecol(64, 64, 64), makecol(100, 100, 100));
    }
  }
}
