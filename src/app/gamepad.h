// A gamepad through Allegro's joystick driver, turned into the same input
// record the keyboard and mouse fill: movement, aim, fire, weapon steps and
// Escape in play, and stepping through the buttons in the menus. The whole
// mapping is one table in gamepad.cpp.
#pragma once

#include <cstdint>

#include "base/input.h"

struct MenuItem;

// Axes and buttons as Linux numbers them for a common pad: axes 0-1 left
// stick, 2 left trigger, 3-4 right stick, 5 right trigger, 6-7 pad; buttons
// 0 A, 1 B, 2 X, 3 Y, 4 left shoulder, 5 right shoulder, 6 Back, 7 Start.
constexpr int PAD_AXES = 8;
constexpr int PAD_BUTTONS = 12;
// Axis positions run from -128 to 128, as Allegro reports them; nearer the
// centre than this counts as the centre.
constexpr int PAD_DEAD_ZONE = 40;
// The right stick puts the aim point this many pixels from the ship's centre.
constexpr int PAD_AIM_RADIUS = 100;

struct PadState {
  bool connected;
  int axis[PAD_AXES];
  bool button[PAD_BUTTONS];
};

// What the pad reader remembers from tick to tick.
struct PadMemory {
  PadState previous;
  int wheel;          // steps added to the record's wheel by the shoulders
  bool aiming;        // the right stick has set an aim since the mouse last moved
  float aimX, aimY;   // the right stick's last direction out of the dead zone
  int menuHoldTicks;  // ticks the highlight-stepping direction has been held
  bool ownsPointer;   // the pad put the pointer where it is
  int pointerX, pointerY;
};

// What the tick is played over: whether a menu is up, the ship's centre in
// the picture (for the aim), and the menu's items.
struct PadScene {
  bool inMenu;
  bool shipInPlay;
  int shipX, shipY;
  MenuItem* items;
};

// The pad's part of one tick: adds its keys, buttons and wheel steps to
// `input`, and moves its pointer onto the aim point in play or the next or
// previous enabled button in menus. `input` arrives filled from the keyboard
// and mouse; `mouseMoved` says the mouse moved since the previous tick, which
// gives the pointer back to it.
void applyPad(const PadState& pad, PadMemory& memory, const PadScene& scene, bool mouseMoved,
              InputRecord& input);

// The first joystick as Allegro reads it, polled now; not connected when
// there is none. Looks for a newly plugged pad every couple of seconds.
PadState pollPad();
