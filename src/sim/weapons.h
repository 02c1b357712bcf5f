// The five weapon slots, fireWeapon that turns a trigger pull into shots, the
// launchers the cells share with the ship, and the hit-scan laser with the
// beam it leaves.
#pragma once

#include <cstdint>

struct GameObject;

struct WeaponSlot {
  int32_t available;  // flag
  int32_t ammo;       // -1: unlimited
  int32_t maxAmmo;    // -1: unlimited
  int32_t fireInterval;
  int32_t cooldown;
  int32_t regenInterval;  // ticks per regenerated unit
  int32_t regenTimer;
  int32_t index;  // the slot's own number
};

constexpr int WEAPON_SLOTS = 5;

// The player ship's centre: its position plus the integer halves of its
// sprite. False (and nothing written) when there is no ship.
bool playerShipCentre(float& x, float& y);

// One shot of `slot` from the ship's current position and facing. The ship's
// update has already paid the ammunition and reloaded the cooldown.
void fireWeapon(int slot);
// A missile from the ship along its facing, or from a cell aimed ahead of the
// ship (hostile).
void fireMissile(GameObject* owner);
// Five weaving missiles, staggered along the line of fire when the ship fires.
void fireMissileSwarm(GameObject* owner);
// A cell's bolt along its heading; restarts the cell's shot countdown.
void fireCellBolt(GameObject* cell);
// The ship's laser, resolved at once: the first cell or wall along the facing.
void fireLaser();

// Kind 11 each tick: the beam fades out over its life; activeBeam lets go of it
// when it dies.
void updateLaserBeam(GameObject* beam);
