// Survival mode: endless timed waves.
#pragma once

#include <cstdint>

// Set while the game being played (or last played) is a survival game.
extern bool survivalMode;
// The millisecond clock at the end of the last unpaused tick; the survival
// clock advances by what has passed since.
extern uint32_t lastClockMs;
