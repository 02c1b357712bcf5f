// The operating system's millisecond clock: milliseconds since the system
// started. Only the survival clock reads it inside the game logic. A test may
// stand the clock at a value of its own, so a replayed game sees the same
// milliseconds as the game it replays.
#pragma once

#include <cstdint>

uint32_t clockMs();

// While set, clockMs() returns `ms` instead of the system's clock; the game
// itself never sets it.
void setClockOverride(uint32_t ms);
void clearClockOverride();
