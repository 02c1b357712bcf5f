// Allegro's keyboard, mouse and clock read into the tick's input record.
#include "app/read_input.h"

#include <allegro.h>

#include "base/clock.h"
#include "base/input.h"

namespace {

// Which keys set which bit of the record.
struct KeyBinding {
  int scancode;
  uint32_t bit;
};

//   scancode   input bit
const KeyBinding keyBindings[] = {
    {KEY_UP, INPUT_UP},         {KEY_W, INPUT_UP},
    {KEY_DOWN, INPUT_DOWN},     {KEY_S, INPUT_DOWN},
    {KEY_LEFT, INPUT_LEFT},     {KEY_A, INPUT_LEFT},
    {KEY_RIGHT, INPUT_RIGHT},   {KEY_D, INPUT_RIGHT},
    {KEY_1, INPUT_WEAPON_1},    {KEY_2, INPUT_WEAPON_2},
    {KEY_3, INPUT_WEAPON_3},    {KEY_4, INPUT_WEAPON_4},
    {KEY_5, INPUT_WEAPON_5},    {KEY_ESC, INPUT_ESCAPE},
    {KEY_ENTER, INPUT_ENTER},
};

uint8_t mouseButtons() {
  uint8_t buttons = 0;
  if (mouse_b & 1) buttons |= BUTTON_FIRE;
  if (mouse_b & 2) buttons |= BUTTON_NEXT_WEAPON;
  return buttons;
}

}  // namespace

InputRecord readInput() {
  InputRecord input = {};
  for (const KeyBinding& binding : keyBindings)
    if (key[binding.scancode]) input.keys |= binding.bit;
  input.pointerX = mouse_x;
  input.pointerY = mouse_y;
  input.buttons = mouseButtons();
  input.wheel = mouse_z;
  input.clockMs = clockMs();
  return input;
}

Pointer readPointer() { return {mouse_x, mouse_y, mouseButtons()}; }
