// The five weapon slots and their launchers.
#pragma once

// Index of the selected weapon slot, 0 to 4.
extern int currentWeapon;
// Ticks until a held laser may play its sound again.
extern int laserSoundTimer;
