// The world's picture: the backdrop scrolled at a slower pace behind the walls,
// the walls' shadow and the walls themselves.
#include <allegro.h>

#include "base/pixels.h"
#include "base/screen.h"
#include "sim/terrain.h"
#include "view/frame.h"

void drawWorld() {
  int sx = ((int)(viewX() * 0.6f) % backdrop->w) / 2;
  int sy = ((int)(viewY() * 0.6f) % backdrop->h) / 2;
  blit(backdrop, backBuffer, sx, sy, 0, 0, screenWidth, screenHeight);
  maskedCopy(terrainImage, backBuffer, viewX() - 7, viewY() - 7, 0, 0, screenWidth, screenHeight);
  maskedCopy(terrainMask, backBuffer, viewX(), viewY(), 0, 0, screenWidth, screenHeight);
}

