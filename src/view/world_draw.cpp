// The world's picture: the backdrop scrolled at a slower pace behind the walls,
// the walls' shadow and the walls themselves.
#include <allegro.h>

#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "view/frame.h"

void drawWorld() {
  int sx = ((int)(viewX() * 0.6f) % world.backdrop->w) / 2;
  int sy = ((int)(viewY() * 0.6f) % world.backdrop->h) / 2;
  blit(world.backdrop, session.backBuffer, sx, sy, 0, 0, session.screenWidth, session.screenHeight);
  maskedCopy(world.terrainImage, session.backBuffer, viewX() - 7, viewY() - 7, 0, 0, session.screenWidth, session.screenHeight);
  maskedCopy(world.terrainMask, session.backBuffer, viewX(), viewY(), 0, 0, session.screenWidth, session.screenHeight);
}

