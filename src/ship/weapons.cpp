// The five weapon slots and their launchers.
#include "ship/weapons.h"

WeaponSlot weaponSlots[WEAPON_SLOTS] = {
    {1, -1, -1, 25, 0, 0, 0, 0},
    {0, 1000, 1000, 3, 0, 30, 0, 1},
    {0, 25, 25, 60, 0, 800, 0, 2},
    {0, 2000, 2000, 0, 0, 15, 0, 3},
    {0, 5, 5, 120, 0, 3600, 0, 4},
};
int currentWeapon = 0;
int laserSoundTimer = 0;
