// The input of one logic tick: what the program read from the keyboard, the
// pointer, the wheel, a gamepad, the window's focus and the clock just before
// the tick. The ship, the weapon
// selection, the menu keys and the survival clock read only this record, so a
// recording, a test or a gamepad drives the game by filling it.
#pragma once

#include <cstdint>

// Bits of InputRecord::keys. The movement bits stand for the arrow keys and
// W, A, S, D alike.
enum InputKey : uint32_t {
  INPUT_UP = 1u << 0,
  INPUT_DOWN = 1u << 1,
  INPUT_LEFT = 1u << 2,
  INPUT_RIGHT = 1u << 3,
  INPUT_WEAPON_1 = 1u << 4,  // the number keys 1 to 5 pick weapon slots 0 to 4
  INPUT_WEAPON_2 = 1u << 5,
  INPUT_WEAPON_3 = 1u << 6,
  INPUT_WEAPON_4 = 1u << 7,
  INPUT_WEAPON_5 = 1u << 8,
  INPUT_ESCAPE = 1u << 9,
  INPUT_ENTER = 1u << 10,
  INPUT_FOCUS_LOST = 1u << 11,  // the window lost the focus just before this tick
};

// Bits of InputRecord::buttons.
enum InputButton : uint8_t {
  BUTTON_FIRE = 1,         // the left mouse button: fire, and click in menus
  BUTTON_NEXT_WEAPON = 2,  // the right mouse button
};

struct InputRecord {
  uint32_t keys;     // InputKey bits held during the tick
  int32_t pointerX;  // the pointer in the picture's 640 x 480 coordinates
  int32_t pointerY;
  uint8_t buttons;   // InputButton bits held
  int32_t wheel;     // the wheel's position in steps, counted up since start
  uint32_t clockMs;  // the millisecond clock the survival clock reads; it stands
                     // still while the window is without the focus
};

inline bool keyHeld(const InputRecord& input, uint32_t key) { return (input.keys & key) != 0; }
inline bool buttonHeld(const InputRecord& input, uint8_t button) {
  return (input.buttons & button) != 0;
}
