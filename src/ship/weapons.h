// The five weapon slots and their launchers.
#pragma once

#include <cstdint>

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
// 0 blaster, 1 machine guns, 2 missiles, 3 laser, 4 bomb.
extern WeaponSlot weaponSlots[WEAPON_SLOTS];
// Index of the selected weapon slot, 0 to 4.
extern int currentWeapon;
// Ticks until a held laser may play its sound again.
extern int laserSoundTimer;
