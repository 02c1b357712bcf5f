// The two bars of the in-game display: the selected weapon with its gauge, the
// weapons owned and the enemies left along the top; the ship's health and the
// lives (story) or the survival times along the bottom.
#include "view/hud.h"

#include <allegro.h>

#include <algorithm>
#include <cstdlib>

#include "base/assets.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "flow/survival.h"
#include "sim/cell_types.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "view/cosmetic_random.h"
#include "view/primitives.h"

namespace {

// Allegro's angle for a sprite pointing up (256 steps per turn).
const int POINTING_UP = -64;

int grey(int level) { return makecol(level, level, level); }

// --- Weapon gauges ---------------------------------------------------------
// The blaster's readiness: full right after a shot, dropping a tenth a tick
// for 8 ticks, then following the recharge back up to full.
float blasterCharge(const WeaponSlot& slot) {
  int c = slot.cooldown, f = slot.fireInterval;
  if (f <= 0) return 1;  // a blaster without a fire interval is always ready
  int d = std::abs(c - f);
  if (d >= 9) return 1 - (float)c / f;
  return 1 - 0.1f * d;
}

// The laser's energy, never shown below a tenth.
float laserCharge(const WeaponSlot& slot) {
  if (slot.maxAmmo <= 0) return 1;  // unlimited energy
  return std::max(0.1f, (float)slot.ammo / slot.maxAmmo);
}

// A bar with an eight-pixel glow fading outwards, under the battery picture.
// `red` and `green` say which channels carry the shade.
void drawChargeGauge(float q, bool red, bool green) {
  float length = 83 * q;
  auto shade = [&](int s) { return makecol(red ? s : 0, green ? s : 0, 0); };
  rectfill(session.backBuffer, 160, 15, (int)(length + 144), 19, shade(255));
  for (int i = 0; i <= 7; i++) {
    int s = (int)((1 - 0.1 * i) * 255);
    rect(session.backBuffer, 160 - i, 15 - i, (int)(i + length + 144), 19 + i, shade(s));
  }
  draw_sprite(session.backBuffer, assets.batteryPicture, 152, 7);
}

// Fifty pairs of strokes for the current belt of fifty rounds, and the count
// of full belts.
void drawAmmoBelt(const WeaponSlot& slot) {
  int a = slot.ammo;
  int belts = a / 50;
  int left = a == slot.maxAmmo ? 50 : a % 50;
  int lit = grey(200), spent = grey(100);
  for (int i = 0; i <= 49; i++) {
    int x = 152 + 2 * i;
    int colour = i <= left ? lit : spent;
    line(session.backBuffer, x, 10, x, 14, colour);
    line(session.backBuffer, x, 17, x, 22, colour);
  }
  textprintf_ex(session.backBuffer, assets.gameFont, 255, 5, grey(170), -1, "x%d", belts);
}

// Up to 25 missiles standing in five fans of five.
void drawMissileRack(const WeaponSlot& slot) {
  static const int fanX[5] = {-8, -4, 0, 4, 8};
  static const int fanY[5] = {13, 11, 9, 11, 13};
  for (int k = 0; k <= 4; k++) {
    int centre = 128 + 40 * k;
    for (int j = 0; j <= 4; j++) {
      if (slot.ammo <= 5 * k + j) continue;
      rotate_sprite(session.backBuffer, assets.missileSprite, centre + fanX[j], fanY[j], itofix(POINTING_UP));
    }
  }
}

// Each bomb in a glow whose outer ring is brightest: fire orange for the
// fire bombs, ice blue otherwise.
void drawBombRow(const WeaponSlot& slot, int model) {
  bool fire = shipTable[model - 1].bomb == FIRE_BOMB;
  int w = assets.bombIcon->w, h = assets.bombIcon->h;
  for (int b = 0; b < slot.ammo; b++) {
    int x = 153 + 32 * b;
    for (int k = 10; k >= 0; k--) {
      int c = (int)(k * 0.1 * 80);
      int colour = fire ? makecol(c, (int)(0.6 * c), 0) : makecol(0, c, c);
      circlefill(session.backBuffer, x + w / 2, h / 2 + 6, (int)(1.5 * k), colour);
    }
    draw_sprite(session.backBuffer, assets.bombIcon, x, 6);
  }
}

void drawWeaponGauge(int slot, int model) {
  const WeaponSlot& s = world.weaponSlots[slot];
  switch (slot) {
    case 0: drawChargeGauge(blasterCharge(s), false, true); break;
    case 1: drawAmmoBelt(s); break;
    case 2: drawMissileRack(s); break;
    case 3: drawChargeGauge(laserCharge(s), true, false); break;
    case 4: drawBombRow(s, model); break;
  }
}

// --- The top bar -----------------------------------------------------------
void drawWeaponName(const WeaponLabel& label) {
  int colour;
  if (world.weaponFlashTimer > 0) {
    int red = cosmeticRandom(256);
    int green = cosmeticRandom(256);
    int blue = cosmeticRandom(256);
    colour = makecol(red, green, blue);
  } else {
    colour = makecol(label.red, label.green, label.blue);
  }
  textprintf_ex(session.backBuffer, assets.gameFont, 50, 8, colour, -1, "%s", label.name);
}

// A little column of 4 x 4 squares, one per weapon owned.
void drawOwnedMarkers() {
  static const int colours[WEAPON_SLOTS][3] = {
      {0, 255, 0}, {160, 160, 160}, {255, 255, 0}, {255, 0, 0}, {0, 255, 255}};
  for (int j = 0; j < WEAPON_SLOTS; j++) {
    if (!world.weaponSlots[j].available) continue;
    const int* c = colours[j];
    rectfill(session.backBuffer, 7, 5 * j + 4, 10, 5 * j + 7, makecol(c[0], c[1], c[2]));
  }
}

// --- The bottom bar --------------------------------------------------------
// A 150-pixel gauge shaded from dark red to orange as the health rises.
void drawHealthGauge() {
  float h = world.shipHealth;
  int full = makecol((int)(h + 100), (int)(0.5 * h + 16), 0);
  gradientRect(session.backBuffer, 120, 454, 120 + (int)(1.5 * h), 474, makecol(150, 32, 0), full, full,
               makecol(100, 16, 0));
  rect(session.backBuffer, 120, 454, 270, 474, makecol(0, 0, 255));
  textprintf_ex(session.backBuffer, assets.gameFont, 180, 457, grey(255), -1, "%d%%", (int)h);
}

void drawSurvivalTime() {
  int s = world.survivalTimeMs / 1000;
  const char* format = s % 60 < 10 ? "%d:0%d" : "%d:%d";  // 2:05, 2:15
  textprintf_ex(session.backBuffer, assets.gameFont, 410, 456, grey(255), -1, format, s / 60, s % 60);
}

// The elapsed share of the wave's time as pairs of strokes two pixels apart;
// in the last ten seconds it blinks red every other half second.
void drawWaveTimeGauge() {
  // Wave 120 has no time at all: its gauge is full at once rather than
  // dividing by zero. Later waves' negative limits leave the gauge empty.
  double length = world.waveTimeLimit != 0 ? world.waveTimeMs * 0.06 / world.waveTimeLimit * 150 : 150;
  bool lastSeconds = world.waveTimeLimit - 60 * (world.waveTimeMs / 1000) <= 600;
  bool blinkOn = world.gameTicks / 30 % 2 == 0;
  int outer = makecol(0, 160, 160), inner = makecol(80, 200, 200);
  if (lastSeconds && blinkOn) {
    outer = makecol(160, 0, 0);
    inner = makecol(200, 0, 0);
  }
  for (int x = 450; x - 450 < length; x += 2) {
    line(session.backBuffer, x, 454, x, 474, outer);
    line(session.backBuffer, x, 460, x, 468, inner);
    line(session.backBuffer, x, 465, x, 463, grey(255));
  }
}

// Up to five spare ships pointing up; the larger models sit a little higher.
void drawLives() {
  textprintf_ex(session.backBuffer, assets.gameFont, 410, 456, grey(255), -1, "Lives: ");
  GameObject* ship = world.playerShip;
  int y = shipModelOf(ship).livesY;
  int shown = std::min(ship->lives, 5);
  for (int i = 0; i < shown; i++)
    rotate_sprite(session.backBuffer, ship->sprite, 465 + 34 * i, y, itofix(POINTING_UP));
}

void drawBarFrames(int y) {
  chamferedFrame(session.backBuffer, 2, y + 2, 636, 28, grey(230));
  chamferedFrame(session.backBuffer, 1, y + 1, 638, 30, grey(180));
  chamferedFrame(session.backBuffer, 0, y, 640, 32, grey(130));
}

}  // namespace

void drawHud() {
  int model = world.playerShip->shipModel;
  rectfill(session.backBuffer, 3, 3, 637, 29, makecol(0, 0, 0));
  rectfill(session.backBuffer, 3, 451, 637, 477, makecol(0, 0, 0));
  // The slot's name and its colour, which some ship models change.
  const WeaponLabel& label = shipTable[model - 1].weapons[world.currentWeapon];
  drawWeaponGauge(world.currentWeapon, model);
  drawWeaponName(label);
  draw_sprite(session.backBuffer, assets.weaponIcons[world.currentWeapon], 11, 0);
  drawOwnedMarkers();
  textprintf_ex(session.backBuffer, assets.gameFont, 330, 8, makecol(170, 255, 170), -1, "Enemies Left: %d",
                world.cellCount);
  textprintf_ex(session.backBuffer, assets.gameFont, 8, 457, makecol(255, 200, 0), -1, "Ship Health");
  drawHealthGauge();
  if (world.survivalMode) {
    drawSurvivalTime();
    drawWaveTimeGauge();
    rect(session.backBuffer, 450, 452, 600, 476, makecol(255, 0, 0));
  } else {
    drawLives();
  }
  drawBarFrames(0);
  drawBarFrames(448);
}
