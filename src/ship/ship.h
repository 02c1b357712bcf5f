// The player's ship: the five ship models, the ship's health, and its
// per-tick control, collisions, destruction and respawn.
#pragma once

#include <cstdint>

struct GameObject;

// One row of the ship table.
struct ShipModel {
  int32_t unlocked;  // flag
  float thrust;
  float topSpeed;
  float damageFactor;
  float ammoRegenFactor;  // carried for the selection screen; no rule applies it
  int32_t ratings[4];     // Thrust, Top Speed, Hull Strength, Ammo Regen. (1 to 5)
};

constexpr int SHIP_MODELS = 5;
// Rows for models 1 to 5; the unlocked flags of models 2 to 5 change with play.
extern ShipModel shipTable[SHIP_MODELS];
extern const char* const shipNames[SHIP_MODELS];

// The one object of kind 1; created at start-up and never freed.
extern GameObject* playerShip;
// 100 when full; never raised above 100.
extern float shipHealth;
// Counter of the respawn sequence; 240 whenever a respawn begins.
extern int respawnTimer;

// Takes the model's thrust, top speed and sprite.
void selectShip(int model);
// Hull damage scaled by the model's damage factor; destruction is noticed by
// the ship's next update.
void damageShip(int amount);
