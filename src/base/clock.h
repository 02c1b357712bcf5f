// The operating system's millisecond clock: milliseconds since the system
// started. Only the survival clock reads it inside the game logic.
#pragma once

#include <cstdint>

uint32_t clockMs();
