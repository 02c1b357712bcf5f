// One frame, composed into the back buffer in a fixed order; the pass that
// draws every object by kind; the mouse cursor; and the camera.
#include "render/frame.h"

#include <allegro.h>

#include <cmath>

#include "cells/damage.h"
#include "cells/membrane.h"
#include "core/assets.h"
#include "core/objects.h"
#include "core/shell.h"
#include "frontend/menu.h"
#include "frontend/screens.h"
#include "game/endscreens.h"
#include "game/hud.h"
#include "render/banners.h"
#include "render/minimap.h"
#include "render/primitives.h"
#include "render/terrain.h"
#include "ship/bombs.h"
#include "ship/explosions.h"
#include "ship/particles.h"
#include "ship/projectiles.h"
#include "ship/ship.h"
#include "ship/weapons.h"

int cameraX = 0;
int cameraY = 0;
float shakeAmount = 0;

// The displaced camera is kept: in play the next tick's follow step replaces it.
static void shakeCamera() {
  if (shakeAmount <= 0 || paused) return;
  int r = randomInt((int)(shakeAmount + shakeAmount));
  cameraX = (int)(r - shakeAmount + cameraX);
  r = randomInt((int)(shakeAmount + shakeAmount));
  cameraY = (int)(r - shakeAmount + cameraY);
}

static void drawFadeOverlay() {
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  set_trans_blender(0, 0, 0, fadeAlpha);
  rectfill(backBuffer, 0, 0, screenWidth, screenHeight, fadeColour);
  drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

static void drawTitle() {
  stretch_sprite(backBuffer, titlePicture, 10, 10, (int)(titlePicture->w * 1.3),
                 (int)(titlePicture->h * 1.3));
}

// The new-ship box shows the model turning at half the preview's size.
static void drawUnlockedShipPreview() {
  BITMAP* preview = makeShipPreview(unlockedShip, false);
  stretch_sprite(backBuffer, preview, 320 - 170 / 4, 255, 85, 80);
  destroy_bitmap(preview);
}

void drawFrame() {
  clear_bitmap(backBuffer);
  shakeCamera();
  drawWorld();
  drawObjects();
  if (screenMode == 1) {
    drawHud();
    drawMinimap();
  } else if (screenMode == 2) {
    draw_sprite(backBuffer, victoryPicture, 0, 0);
  }
  if (fadeState != 0) drawFadeOverlay();
  if (bannerTimer > 0) drawBanners();
  drawMenu(backBuffer, menuColour);
  if (currentMenu == 5) drawUnlockedShipPreview();
  if (currentMenu == 4) drawShipSelectionExtras();
  if (currentMenu != 0) drawTitle();
  drawCursor();
}

void drawCursor() {
  int mx = mouse_x, my = mouse_y;
  glowLine(backBuffer, mx - 7, my, mx - 3, my, 2, 255, 255, 255, false);
  glowLine(backBuffer, mx + 7, my, mx + 3, my, 2, 255, 255, 255, false);
  glowLine(backBuffer, mx, my - 7, mx, my - 3, 2, 255, 255, 255, false);
  glowLine(backBuffer, mx, my + 7, mx, my + 3, 2, 255, 255, 255, false);
}

static void drawList(GameObject* list) {
  for (GameObject* o = list; o; o = o->next) drawObject(o);
}

// The ship is drawn a second time after the main list so it stays on top.
void drawObjects() {
  drawList(backList);
  drawList(mainList);
  drawObject(playerShip);
  drawList(overlayList);
}

// The cull measures from the view's top-left corner, so the band kept reaches
// further left and up than right and down.
static bool nearCamera(int ix, int iy) {
  return std::fabs((double)(cameraX - ix)) < 1.5 * screenWidth &&
         std::fabs((double)(cameraY - iy)) < 1.5 * screenHeight;
}

void drawObject(GameObject* object) {
  if (!object) return;
  int ix = (int)object->x, iy = (int)object->y;
  if (!nearCamera(ix, iy)) return;
  int sx = ix - cameraX, sy = iy - cameraY;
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

static void followShip() {
  cameraX = (int)playerShip->x - screenWidth / 2 - playerShip->sprite->w / 2;
  cameraY = (int)playerShip->y - screenHeight / 2 - playerShip->sprite->h / 2;
}

// The view may show 32 rows beyond the top and bottom of the world, never
// beyond its sides.
static void clampCamera() {
  int worldWidth = terrainMask->w, worldHeight = terrainMask->h;
  if (cameraX > worldWidth - screenWidth) cameraX = worldWidth - screenWidth;
  if (cameraX < 0) cameraX = 0;
  if (cameraY > worldHeight - screenHeight + 32) cameraY = worldHeight - screenHeight + 32;
  if (cameraY < -32) cameraY = -32;
}

void updateCamera() {
  if (currentMenu != 0)
    attractDrift();
  else if (screenMode == 1 && playerShip)
    followShip();
  clampCamera();
}
