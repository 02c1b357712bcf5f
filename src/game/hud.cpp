// The two bars of the in-game display.
#include "game/hud.h"

int weaponFlashTimer = 0;
