// Allegro's keyboard, mouse and clock read into the tick's input record; the
// only place in the game that looks at key[] and mouse_*.
#pragma once

#include "base/input.h"
#include "front/menu.h"

// The input as it is now, for the next logic tick.
InputRecord readInput();
// The pointer as it is now, for the frame's menu pass and cursor.
Pointer readPointer();
