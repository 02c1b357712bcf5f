// Allegro's keyboard, mouse, joystick, window focus and clock read into the
// tick's input record, through the player's bindings (base/controls.h), and
// the Controls page's wait for a press to bind.
#include "app/read_input.h"

#include <allegro.h>

#include "app/display.h"
#include "app/focus.h"
#include "app/gamepad.h"
#include "base/controls.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/camera.h"
#include "sim/object_geometry.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"

namespace {

// The menus click with the left button whatever fire is bound to.
uint8_t mouseButtons() { return (mouse_b & 1) ? BUTTON_FIRE : 0; }

bool mouseButtonHeld(int button) { return button > 0 && (mouse_b & (1 << (button - 1))); }

bool anyKeyHeld() {
  for (int k = 1; k < CONTROL_MAX_SCANCODE; k++)
    if (key[k]) return true;
  return false;
}

bool anyPadButtonHeld(const PadState& pad) {
  for (bool held : pad.button)
    if (held) return true;
  return false;
}

// The Controls page's wait for a press: nothing counts until every key and
// button is up (the click that chose the cell is still down), then the first
// press of the cell's kind binds it; Escape gives up, Delete clears the cell.
bool captureArmed = false;

void captureControl(const PadState& pad) {
  if (controlCapture.action < 0) {
    captureArmed = false;
    return;
  }
  bool anything = anyKeyHeld() || mouse_b != 0 || anyPadButtonHeld(pad);
  if (!captureArmed) {
    captureArmed = !anything;
    return;
  }
  int slot = controlCapture.slot, code = -1;
  if (key[KEY_ESC]) {
    controlCapture.action = -1;
    return;
  }
  if (key[KEY_DEL] || key[KEY_BACKSPACE]) code = 0;
  if (code < 0 && (slot == SLOT_KEY_1 || slot == SLOT_KEY_2))
    for (int k = 1; k < CONTROL_MAX_SCANCODE && code < 0; k++)
      if (key[k]) code = k;
  if (code < 0 && slot == SLOT_MOUSE)
    for (int b = 1; b <= CONTROL_MOUSE_BUTTONS && code < 0; b++)
      if (mouseButtonHeld(b)) code = b;
  if (code < 0 && slot == SLOT_PAD)
    for (int b = 1; b <= PAD_BUTTONS && b <= CONTROL_PAD_BUTTONS && code < 0; b++)
      if (pad.button[b - 1]) code = b;
  if (code < 0) return;
  bindControl(controlCapture.action, slot, code);
  controlCapture.action = -1;
  saveSettings();
}

// What each action sets in the record.
struct ControlEffect {
  uint32_t key;     // InputKey bit, or 0
  uint8_t button;   // InputButton bit, or 0
  int wheelStep;    // a press steps the wheel (the previous weapon)
};

//   action order of ControlAction: key            button               wheel
const ControlEffect controlEffects[CONTROL_COUNT] = {
    {INPUT_UP, 0, 0},       {INPUT_DOWN, 0, 0},     {INPUT_LEFT, 0, 0},
    {INPUT_RIGHT, 0, 0},    {0, BUTTON_FIRE, 0},    {0, BUTTON_NEXT_WEAPON, 0},
    {0, 0, -1},             {INPUT_WEAPON_1, 0, 0}, {INPUT_WEAPON_2, 0, 0},
    {INPUT_WEAPON_3, 0, 0}, {INPUT_WEAPON_4, 0, 0}, {INPUT_WEAPON_5, 0, 0},
    {INPUT_ESCAPE, 0, 0},
};

// The keys and mouse buttons as the bindings say, with the wheel steps of a
// bound previous-weapon key or button counted up.
bool heldBefore[CONTROL_COUNT];
int boundWheel = 0;

void applyBindings(InputRecord& input) {
  for (int a = 0; a < CONTROL_COUNT; a++) {
    const ControlBinding& b = controlBindings[a];
    bool held = mouseButtonHeld(b.mouseButton);
    for (int k : b.keys) held = held || (k > 0 && k < CONTROL_MAX_SCANCODE && key[k]);
    const ControlEffect& effect = controlEffects[a];
    if (held) input.keys |= effect.key, input.buttons |= effect.button;
    if (held && !heldBefore[a]) boundWheel += effect.wheelStep;
    heldBefore[a] = held;
  }
  if (key[KEY_ENTER]) input.keys |= INPUT_ENTER;
}

PadMemory padMemory = {};
// The pad's pointer and buttons of the latest tick, which the frames between
// ticks show too.
Pointer padPointer = {0, 0, 0};
int lastMouseX = -1, lastMouseY = -1;

// The ship's centre in the picture, where the pad's aim circles.
PadScene padScene() {
  PadScene scene = {session.currentMenu != MENU_NONE, false, 0, 0, session.menuItems};
  if (world.playerShip && world.playerShip->inPlay) {
    scene.shipInPlay = true;
    scene.shipX = (int)(world.playerShip->x - world.cameraX) + halfWidth(world.playerShip);
    scene.shipY = (int)(world.playerShip->y - world.cameraY) + halfHeight(world.playerShip);
  }
  return scene;
}

}  // namespace

InputRecord readInput() {
  InputRecord input = {};
  PadState pad = pollPad();
  captureControl(pad);
  bool capturing = controlCapture.action >= 0;
  if (!capturing) applyBindings(input);
  if (windowLostFocus()) input.keys |= INPUT_FOCUS_LOST;
  int x, y;
  pictureFromWindow(displayLayout, mouse_x, mouse_y, x, y);
  bool mouseMoved = mouse_x != lastMouseX || mouse_y != lastMouseY;
  lastMouseX = mouse_x;
  lastMouseY = mouse_y;
  input.pointerX = x;
  input.pointerY = y;
  input.wheel = mouse_z + boundWheel;
  uint8_t mouseOnly = input.buttons;
  // While the Controls page waits for a press, the press is not play.
  if (capturing) pad = PadState{};
  applyPad(pad, padMemory, padScene(), mouseMoved, input);
  padPointer = {padMemory.ownsPointer ? input.pointerX : -1, input.pointerY,
                (uint8_t)(input.buttons & ~mouseOnly)};
  // The survival clock leaves out the time the window was away.
  input.clockMs = windowFocusedMs();
  return input;
}

Pointer readPointer() {
  Pointer pointer = {0, 0, (uint8_t)(mouseButtons() | padPointer.buttons)};
  if (controlCapture.action >= 0) pointer.buttons = 0;
  if (padPointer.x >= 0 && padMemory.ownsPointer) {
    pointer.x = padPointer.x;
    pointer.y = padPointer.y;
  } else {
    pictureFromWindow(displayLayout, mouse_x, mouse_y, pointer.x, pointer.y);
  }
  return pointer;
}
