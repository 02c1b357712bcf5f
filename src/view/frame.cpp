// The picture of the game as it stands, composed into the back buffer in a
// fixed order; the pass that draws every object by kind; the title, the
// new-ship preview and the cursor that the front end lays over the menus.
#include "view/frame.h"

#include <allegro.h>

#include <cmath>

#include "base/assets.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"
#include "flow/endscreens.h"
#include "sim/camera.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"
#include "view/banners.h"
#include "view/cosmetic_random.h"
#include "view/hud.h"
#include "view/minimap.h"
#include "view/object_draw.h"
#include "view/primitives.h"

int viewX() { return world.cameraX + session.shakeX; }
int viewY() { return world.cameraY + session.shakeY; }
void lastSceneShake(int& x, int& y) {
  x = session.lastShakeX;
  y = session.lastShakeY;
}

namespace {

// The picture shakes around the camera, which itself stays where the tick put
// it: the shake is drawn, not played.
void shakeView() {
  session.shakeX = session.shakeY = 0;
  if (world.shakeAmount <= 0 || world.paused) return;
  int r = cosmeticRandom((int)(world.shakeAmount + world.shakeAmount));
  session.shakeX = (int)(r - world.shakeAmount + world.cameraX) - world.cameraX;
  r = cosmeticRandom((int)(world.shakeAmount + world.shakeAmount));
  session.shakeY = (int)(r - world.shakeAmount + world.cameraY) - world.cameraY;
}

void drawFadeOverlay() {
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  set_trans_blender(0, 0, 0, world.fadeAlpha);
  blendedRectFill(session.backBuffer, 0, 0, session.screenWidth, session.screenHeight, world.fadeColour);
  drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

}  // namespace

void drawScene() {
  shakeView();
  // Away from the world's edges the world covers the whole picture in one
  // pass; at an edge its layers go over a cleared picture.
  if (!drawWholeWorld()) {
    clear_bitmap(session.backBuffer);
    drawWorld();
  }
  drawObjects();
  if (world.screenMode == SCREEN_PLAYING) {
    drawHud();
    drawMinimap();
  } else if (world.screenMode == SCREEN_VICTORY) {
    draw_sprite(session.backBuffer, assets.victoryPicture, 0, 0);
  }
  if (world.fadeState != FADE_NONE) drawFadeOverlay();
  if (world.bannerTimer > 0) drawBanners();
  session.lastShakeX = session.shakeX;
  session.lastShakeY = session.shakeY;
  session.shakeX = session.shakeY = 0;
}

void drawTitle() {
  stretch_sprite(session.backBuffer, assets.titlePicture, 10, 10, (int)(assets.titlePicture->w * 1.3),
                 (int)(assets.titlePicture->h * 1.3));
}

// The new-ship box shows the model turning at half the preview's size.
void drawUnlockedShipPreview() {
  BITMAP* preview = makeShipPreview(world.unlockedShip, false);
  stretch_sprite(session.backBuffer, preview, 320 - 170 / 4, 255, 85, 80);
  destroy_bitmap(preview);
}

void drawCursor(int mx, int my) {
  glowLine(session.backBuffer, mx - 7, my, mx - 3, my, 2, 255, 255, 255, false);
  glowLine(session.backBuffer, mx + 7, my, mx + 3, my, 2, 255, 255, 255, false);
  glowLine(session.backBuffer, mx, my - 7, mx, my - 3, 2, 255, 255, 255, false);
  glowLine(session.backBuffer, mx, my + 7, mx, my + 3, 2, 255, 255, 255, false);
}

namespace {

void drawList(const GameObject* list) {
  for (const GameObject* o = list; o; o = o->next) drawObject(o);
}

}  // namespace

// The ship is drawn a second time after the main list so it stays on top.
void drawObjects() {
  drawList(world.backList);
  drawList(world.mainList);
  drawObject(world.playerShip);
  drawList(world.overlayList);
}

namespace {

// The cull measures from the view's top-left corner, so the band kept reaches
// further left and up than right and down.
bool nearView(int ix, int iy) {
  return std::fabs((double)(viewX() - ix)) < 1.5 * session.screenWidth &&
         std::fabs((double)(viewY() - iy)) < 1.5 * session.screenHeight;
}

}  // namespace

void drawObject(const GameObject* object) {
  if (!object) return;
  int ix = (int)object->x, iy = (int)object->y;
  if (!nearView(ix, iy)) return;
  int sx = ix - viewX(), sy = iy - viewY();
  switch (object->kind) {
    case KIND_SHIP:
      drawShip(object, sx, sy);
      break;
    case KIND_PARTICLE:
      drawParticle(object, sx, sy);
      break;
    case KIND_BULLET:
      drawBullet(object, sx, sy);
      break;
    case KIND_MISSILE:
    case KIND_SWARM_MISSILE:
      drawMissile(object, sx, sy);
      break;
    case KIND_LASER_BEAM:
      drawLaserBeam(object);
      break;
    case KIND_BOMB_PELLET:
      drawBombPellet(object, sx, sy);
      break;
    case KIND_CELL:
      drawCell(object);
      break;
    case KIND_FRAGMENT:
      drawFragment(object);
      break;
    case KIND_FLAME_PUFF:
      drawFlamePuff(object, sx, sy);
      break;
    case KIND_SMOKE_PUFF:
      drawSmokePuff(object, sx, sy);
      break;
    case KIND_RING:
      drawRing(object, sx, sy);
      break;
    case KIND_BUBBLE:
      drawBubble(object, sx, sy);
      break;
    default:
      break;
  }
}
