// The five weapon slots and their launchers.
#include "ship/weapons.h"

int currentWeapon = 0;
int laserSoundTimer = 0;
