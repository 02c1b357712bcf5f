// The player's ship: the five ship models, the ship's health, and its
// per-tick control, collisions, destruction and respawn.
#include "ship/ship.h"

#include "core/assets.h"
#include "core/objects.h"

// Holds each model's figures and applies them: selectShip copies the flight values into the ship,
// while damageShip looks up the damage factor at each hit.
ShipModel shipTable[SHIP_MODELS] = {
    {1, 0.065f, 2.7f, 1.0f, 1.0f, {3, 4, 3, 3}},
    {0, 0.07f, 5.0f, 1.6f, 1.0f, {4, 5, 1, 3}},
    {0, 0.09f, 3.0f, 1.3f, 0.8f, {5, 4, 2, 2}},
    {0, 0.04f, 2.2f, 0.5f, 1.4f, {2, 2, 5, 4}},
    {0, 0.05f, 2.2f, 1.0f, 1.7f, {3, 2, 3, 5}},
};

const char* const shipNames[SHIP_MODELS] = {"Verevov I-11", "Crimson Wing", "Indigo Avenger",
                                            "Juggernaut", "Doubleheader"};

GameObject* playerShip = nullptr;
float shipHealth = 100;
int respawnTimer = 0;

// Needs an existing playerShip and a model from 1 to SHIP_MODELS, as neither is checked.
void selectShip(int model) {
  playerShip->shipModel = model;
  playerShip->thrust = shipTable[model - 1].thrust;
  playerShip->topSpeed = shipTable[model - 1].topSpeed;
  playerShip->sprite = shipSprites[model - 1];
}

// A factor of 0.5 turns 10 points into 5. Health has no floor here and can drop below zero.
void damageShip(int amount) {
  shipHealth -= amount * shipTable[playerShip->shipModel - 1].damageFactor;
}
