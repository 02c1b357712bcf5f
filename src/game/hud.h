// The two bars of the in-game display.
#pragma once

// Ticks left of the flashing weapon name after an award.
extern int weaponFlashTimer;
