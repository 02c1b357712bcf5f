// The drawing of the shots: bullets, missiles, the laser beam and bomb pellets.
#include <allegro.h>

#include "base/assets.h"
#include "base/objects.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"
#include "sim/bombs.h"
#include "sim/projectiles.h"
#include "sim/ship.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "view/cosmetic_random.h"
#include "view/frame.h"
#include "view/object_draw.h"
#include "view/primitives.h"

void drawShip(const GameObject* ship, int sx, int sy) {
  if (!ship->inPlay) return;
  rotate_sprite(session.backBuffer, ship->sprite, sx, sy, itofix((int)(ship->angle * 0.7111111)));
}

// A flickering square: a fresh light colour every frame.
void drawBullet(const GameObject* bullet, int sx, int sy) {
  int red = 100 + cosmeticRandom(100);
  int green = 100 + cosmeticRandom(100);
  int blue = 100 + cosmeticRandom(100);
  rectfill(session.backBuffer, sx - 1, sy - 1, sx + 1, sy + 1, makecol(red, green, blue));
}

// A single missile the cells fired, or one a cell turned back, wears the
// cells' own picture (centred where the missile's own would be), so a player
// tells at a glance what is coming at the ship.
void drawMissile(const GameObject* missile, int sx, int sy) {
  BITMAP* picture = missile->sprite;
  if (!picture) return;
  if (missile->kind == KIND_MISSILE && missile->cellType == OWNER_HOSTILE && assets.cellMissileSprite) {
    sx += (picture->w - assets.cellMissileSprite->w) / 2;
    sy += (picture->h - assets.cellMissileSprite->h) / 2;
    picture = assets.cellMissileSprite;
  }
  rotate_sprite(session.backBuffer, picture, sx, sy, itofix((int)(missile->angle * 0.7111111)));
}

void drawLaserBeam(const GameObject* beam) {
  if (beam != world.activeBeam) return;
  // The beam leaves from wherever the ship is now, not where it fired.
  int startX = beam->beamStartX, startY = beam->beamStartY;
  float cx, cy;
  if (playerShipCentre(cx, cy)) {
    startX = (int)cx;
    startY = (int)cy;
  }
  bool purple = world.playerShip && shipModelOf(world.playerShip).laser == PURPLE_LASER;
  glowLine(session.backBuffer, startX - viewX(), startY - viewY(),
           beam->beamEndX - viewX(), beam->beamEndY - viewY(), (int)(beam->life * 0.0625 * 15),
           purple ? 100 : 200, 0, purple ? 200 : 0, true);
}

// A 3 x 3 spark of fire or ice colours, a fresh shade every frame.
void drawBombPellet(const GameObject* pellet, int sx, int sy) {
  int colour;
  if (pellet->angle == FIRE_PELLET)
    colour = cosmeticRandom(100) < 50 ? makecol(128 + cosmeticRandom(128), 32, 32)
                                 : makecol(255, 200 + cosmeticRandom(55), 32);
  else
    colour = cosmeticRandom(100) < 50 ? makecol(32, 32, 128 + cosmeticRandom(128))
                                 : makecol(32, 200 + cosmeticRandom(55), 255);
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++) translucentPixel(session.backBuffer, sx + dx, sy + dy, colour, 190);
}

