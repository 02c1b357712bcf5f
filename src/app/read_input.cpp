// Allegro's keyboard, mouse, joystick, window focus and clock read into the
// tick's input record.
#include "app/read_input.h"

#include <allegro.h>

#include "app/display.h"
#include "app/focus.h"
#include "app/gamepad.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/session.h"
#include "sim/camera.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"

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

PadMemory padMemory = {};
// The pad's pointer and buttons of the latest tick, which the frames between
// ticks show too.
Pointer padPointer = {0, 0, 0};
int lastMouseX = -1, lastMouseY = -1;

// The ship's centre in the picture, where the pad's aim circles.
PadScene padScene() {
  PadScene scene = {session.currentMenu != MENU_NONE, false, 0, 0, session.menuItems};
  if (world.playerShip && world.playerShip->inPlay && world.playerShip->sprite) {
    scene.shipInPlay = true;
    scene.shipX = (int)(world.playerShip->x - world.cameraX) + world.playerShip->sprite->w / 2;
    scene.shipY = (int)(world.playerShip->y - world.cameraY) + world.playerShip->sprite->h / 2;
  }
  return scene;
}

}  // namespace

InputRecord readInput() {
  InputRecord input = {};
  for (const KeyBinding& binding : keyBindings)
    if (key[binding.scancode]) input.keys |= binding.bit;
  if (windowLostFocus()) input.keys |= INPUT_FOCUS_LOST;
  int x, y;
  pictureFromWindow(displayLayout, mouse_x, mouse_y, x, y);
  bool mouseMoved = mouse_x != lastMouseX || mouse_y != lastMouseY;
  lastMouseX = mouse_x;
  lastMouseY = mouse_y;
  input.pointerX = x;
  input.pointerY = y;
  input.buttons = mouseButtons();
  input.wheel = mouse_z;
  uint8_t mouseOnly = input.buttons;
  applyPad(pollPad(), padMemory, padScene(), mouseMoved, input);
  padPointer = {padMemory.ownsPointer ? input.pointerX : -1, input.pointerY,
                (uint8_t)(input.buttons & ~mouseOnly)};
  // The survival clock leaves out the time the window was away.
  input.clockMs = windowFocusedMs();
  return input;
}

Pointer readPointer() {
  Pointer pointer = {0, 0, (uint8_t)(mouseButtons() | padPointer.buttons)};
  if (padPointer.x >= 0 && padMemory.ownsPointer) {
    pointer.x = padPointer.x;
    pointer.y = padPointer.y;
  } else {
    pictureFromWindow(displayLayout, mouse_x, mouse_y, pointer.x, pointer.y);
  }
  return pointer;
}
