// The player's ship: the five ship models, the ship's health, and its
// per-tick control, collisions, destruction and respawn.
#pragma once

#include <cstdint>

#include "base/settings.h"
#include "sim/weapons.h"
#include "sim/world.h"

struct GameObject;

// The guns of slot 1: two machine guns either side of the nose, one minigun
// with a wider spread, or two miniguns. Miniguns fire every tick and use a
// unit only every other shot on average.
enum GunKind { TWIN_MACHINE_GUNS = 0, SINGLE_MINIGUN = 1, TWIN_MINIGUNS = 2 };
// The bomb of slot 4.
enum BombKind { FREEZE_BOMB = 0, FIRE_BOMB = 1 };
// The laser of slot 3: red, or purple, which holds the cell it burns still,
// bites wider and hurts more.
enum LaserKind { RED_LASER = 0, PURPLE_LASER = 1 };

// A weapon's name on the HUD and its colour.
struct WeaponLabel {
  const char* name;
  int red, green, blue;
};

// One row of the ship table: the model's flight and hull, and what it
// changes about the weapons and the HUD.
struct ShipModel {
  // Whether the model may be flown when the program starts: model 1 only. The
  // flags a game changes (survival wins them, the unlock file brings them
  // back) are the world's copy of this column, `world.shipUnlocked`.
  int32_t unlocked;
  float thrust;
  float topSpeed;
  float damageFactor;
  float ammoRegenFactor;  // carried for the selection screen; no rule applies it
  int32_t ratings[4];     // Thrust, Top Speed, Hull Strength, Ammo Regen. (1 to 5)
  bool twinWings;         // the blaster and the missiles fire from both wings
  int guns;               // GunKind
  bool missileSwarm;      // five wobbling missiles at a time instead of one
  int bomb;               // BombKind
  int laser;              // LaserKind
  int livesY;             // top of the HUD's spare ships: larger models sit higher
  WeaponLabel weapons[WEAPON_SLOTS];  // each slot's name and colour on the HUD
};

// Rows for models 1 to 5.
extern const ShipModel shipTable[SHIP_MODELS];
// The row of a ship's model.
const ShipModel& shipModelOf(const GameObject* ship);
extern const char* const shipNames[SHIP_MODELS];
// Colour of each model's exhaust, red, green, blue.
extern const int exhaustColours[SHIP_MODELS][3];

// Creates the ship object at a random point of the world, out of play, as
// model 1, puts it on mainList and makes it playerShip.
GameObject* createPlayerShip();
// Takes the model's thrust, top speed and sprite.
void selectShip(int model);
// Hull damage scaled by the model's damage factor; destruction is noticed by
// the ship's next update.
void damageShip(int amount);
// The ship's step, once per tick: control and collisions while in play (and
// behind the menus), the flight to the respawn point and the arrival otherwise.
void updateShip(GameObject* ship);
