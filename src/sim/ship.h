// The player's ship: the five ship models, the ship's health, and its
// per-tick control, collisions, destruction and respawn.
#pragma once

#include <cstdint>

#include "base/settings.h"

struct GameObject;

// One row of the ship table.
struct ShipModel {
  float thrust;
  float topSpeed;
  float damageFactor;
  float ammoRegenFactor;  // carried for the selection screen; no rule applies it
  int32_t ratings[4];     // Thrust, Top Speed, Hull Strength, Ammo Regen. (1 to 5)
};

// Rows for models 1 to 5.
extern ShipModel shipTable[SHIP_MODELS];
extern const char* const shipNames[SHIP_MODELS];
// Colour of each model's exhaust, red, green, blue.
extern const int exhaustColours[SHIP_MODELS][3];

// The one object of kind 1; created at start-up and never freed.
extern GameObject* playerShip;
// 100 when full; never raised above 100.
extern float shipHealth;
// Counter of the respawn sequence; 240 whenever a respawn begins. It only runs
// down once the ship has reached its respawn point.
extern int respawnTimer;
// Latch of the right mouse button, so one press cycles the weapon once.
extern bool cycleButtonHeld;
// Mouse wheel position read in the previous tick.
extern int lastWheel;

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
