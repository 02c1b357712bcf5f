// The world's picture: the backdrop scrolled at a slower pace behind the walls,
// the walls' shadow and the walls themselves; in one pass where they cover the
// whole picture.
#include <allegro.h>

#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "view/frame.h"

namespace {

// Where the backdrop's top-left corner sits for the camera as drawn.
void backdropPlace(int& sx, int& sy) {
  sx = ((int)(viewX() * 0.6f) % world.backdrop->w) / 2;
  sy = ((int)(viewY() * 0.6f) % world.backdrop->h) / 2;
}

}  // namespace

bool drawWholeWorld() {
  BITMAP* picture = session.backBuffer;
  if (picture->w != session.screenWidth || picture->h != session.screenHeight) return false;
  int sx, sy;
  backdropPlace(sx, sy);
  return stackedCopy(picture, {world.backdrop, sx, sy}, {world.terrainImage, viewX() - 7, viewY() - 7},
                     {world.terrainMask, viewX(), viewY()});
}

void drawWorld() {
  int sx, sy;
  backdropPlace(sx, sy);
  blit(world.backdrop, session.backBuffer, sx, sy, 0, 0, session.screenWidth, session.screenHeight);
  maskedCopy(world.terrainImage, session.backBuffer, viewX() - 7, viewY() - 7, 0, 0, session.screenWidth, session.screenHeight);
  maskedCopy(world.terrainMask, session.backBuffer, viewX(), viewY(), 0, 0, session.screenWidth, session.screenHeight);
}
