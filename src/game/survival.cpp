// Survival mode: endless timed waves.
#include "game/survival.h"

bool survivalMode = false;
uint32_t lastClockMs = 0;
