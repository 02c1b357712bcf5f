// The gamepad: the table that maps its axes and buttons onto the input
// record, the per-tick pass that applies it, and the poll of Allegro's
// joystick driver with plugging and unplugging noticed.
#include "app/gamepad.h"

#include <allegro.h>
#include <unistd.h>

#include <cmath>

#include "base/controls.h"
#include "base/menu_items.h"

namespace {

enum PadControl : uint8_t {
  AXIS_MINUS,  // the axis pushed past the dead zone towards -128
  AXIS_PLUS,   // ... towards 128
  BUTTON,      // the button held
};

enum PadEffect : uint8_t {
  HOLD_KEY,      // holds InputKey `bit`
  HOLD_BUTTON,   // holds InputButton `bit`
  WHEEL_STEP,    // each press steps the wheel by `bit` (1 up, -1 down)
  AIM_ACROSS,    // the axis is the aim direction's x
  AIM_DOWN,      // the axis is the aim direction's y
};

struct PadBinding {
  PadControl control;
  int index;  // axis or button number
  PadEffect effect;
  int32_t bit;
};

//   control     index  effect       bit
const PadBinding padBindings[] = {
    {AXIS_MINUS, 0, HOLD_KEY, INPUT_LEFT},     // left stick
    {AXIS_PLUS, 0, HOLD_KEY, INPUT_RIGHT},
    {AXIS_MINUS, 1, HOLD_KEY, INPUT_UP},
    {AXIS_PLUS, 1, HOLD_KEY, INPUT_DOWN},
    {AXIS_MINUS, 6, HOLD_KEY, INPUT_LEFT},     // pad
    {AXIS_PLUS, 6, HOLD_KEY, INPUT_RIGHT},
    {AXIS_MINUS, 7, HOLD_KEY, INPUT_UP},
    {AXIS_PLUS, 7, HOLD_KEY, INPUT_DOWN},
    {AXIS_PLUS, 3, AIM_ACROSS, 0},             // right stick
    {AXIS_PLUS, 4, AIM_DOWN, 0},
    {AXIS_PLUS, 2, HOLD_BUTTON, BUTTON_FIRE},  // triggers: resting at -128
    {AXIS_PLUS, 5, HOLD_BUTTON, BUTTON_FIRE},
};

// The buttons are the player's (base/controls.h; by default A fires and
// clicks in menus, the shoulders step the weapons, Start opens the menu):
// each action's effect when its bound button is held.
//   action order of ControlAction: effect        bit
const PadBinding padActionEffects[CONTROL_COUNT] = {
    {BUTTON, 0, HOLD_KEY, INPUT_UP},          {BUTTON, 0, HOLD_KEY, INPUT_DOWN},
    {BUTTON, 0, HOLD_KEY, INPUT_LEFT},        {BUTTON, 0, HOLD_KEY, INPUT_RIGHT},
    {BUTTON, 0, HOLD_BUTTON, BUTTON_FIRE},    {BUTTON, 0, WHEEL_STEP, 1},
    {BUTTON, 0, WHEEL_STEP, -1},              {BUTTON, 0, HOLD_KEY, INPUT_WEAPON_1},
    {BUTTON, 0, HOLD_KEY, INPUT_WEAPON_2},    {BUTTON, 0, HOLD_KEY, INPUT_WEAPON_3},
    {BUTTON, 0, HOLD_KEY, INPUT_WEAPON_4},    {BUTTON, 0, HOLD_KEY, INPUT_WEAPON_5},
    {BUTTON, 0, HOLD_KEY, INPUT_ESCAPE},
};

// The table's rows and the bound buttons' rows, as one list.
int padRows(PadBinding (&rows)[32]) {
  int count = 0;
  for (const PadBinding& row : padBindings) rows[count++] = row;
  for (int a = 0; a < CONTROL_COUNT; a++) {
    int button = controlBindings[a].padButton;
    if (button < 1 || button > PAD_BUTTONS) continue;
    rows[count] = padActionEffects[a];
    rows[count++].index = button - 1;
  }
  return count;
}

// Holding a direction in a menu steps once, then again after a pause, then
// steadily while it is held.
constexpr int MENU_REPEAT_DELAY = 24;
constexpr int MENU_REPEAT_EVERY = 8;

bool controlHeld(const PadState& pad, PadControl control, int index) {
  switch (control) {
    case AXIS_MINUS: return pad.axis[index] < -PAD_DEAD_ZONE;
    case AXIS_PLUS: return pad.axis[index] > PAD_DEAD_ZONE;
    case BUTTON: return pad.button[index];
  }
  return false;
}

bool isEnabledButton(const MenuItem* item) {
  return item->itemKind == ITEM_BUTTON && !item->disabled;
}

bool pointerOn(const MenuItem* item, int x, int y) {
  return x >= item->x && x <= item->x + item->w && y >= item->y && y <= item->y + item->h;
}

// The enabled button after (step 1) or before (step -1) the one under the
// pointer, in list order and round the end; the first or last when the
// pointer is on none.
MenuItem* steppedButton(MenuItem* items, int x, int y, int step) {
  MenuItem* buttons[64];
  int count = 0, current = -1;
  for (MenuItem* item = items; item && count < 64; item = item->next) {
    if (!isEnabledButton(item)) continue;
    if (current < 0 && pointerOn(item, x, y)) current = count;
    buttons[count++] = item;
  }
  if (count == 0) return nullptr;
  if (current < 0) return buttons[step > 0 ? 0 : count - 1];
  return buttons[(current + step + count) % count];
}

int menuStep(const PadState& pad, uint32_t padKeys, PadMemory& memory) {
  int direction = 0;
  if (padKeys & (INPUT_DOWN | INPUT_RIGHT)) direction = 1;
  if (padKeys & (INPUT_UP | INPUT_LEFT)) direction = -1;
  if (direction == 0) {
    memory.menuHoldTicks = 0;
    return 0;
  }
  int held = memory.menuHoldTicks++;
  if (held == 0) return direction;
  if (held >= MENU_REPEAT_DELAY && (held - MENU_REPEAT_DELAY) % MENU_REPEAT_EVERY == 0)
    return direction;
  return 0;
}

}  // namespace

void applyPad(const PadState& pad, PadMemory& memory, const PadScene& scene, bool mouseMoved,
              InputRecord& input) {
  if (mouseMoved) memory.ownsPointer = memory.aiming = false;
  if (!pad.connected) {
    memory.previous = pad;
    memory.menuHoldTicks = 0;
    input.wheel += memory.wheel;
    return;
  }
  uint32_t keys = 0;
  float aimX = 0, aimY = 0;
  PadBinding rows[32];
  int rowCount = padRows(rows);
  for (int r = 0; r < rowCount; r++) {
    const PadBinding& binding = rows[r];
    bool held = controlHeld(pad, binding.control, binding.index);
    switch (binding.effect) {
      case HOLD_KEY: if (held) keys |= (uint32_t)binding.bit; break;
      case HOLD_BUTTON: if (held) input.buttons |= (uint8_t)binding.bit; break;
      case WHEEL_STEP:
        if (held && !controlHeld(memory.previous, binding.control, binding.index))
          memory.wheel += binding.bit;
        break;
      case AIM_ACROSS: aimX = (float)pad.axis[binding.index]; break;
      case AIM_DOWN: aimY = (float)pad.axis[binding.index]; break;
    }
  }
  input.keys |= keys;
  input.wheel += memory.wheel;
  memory.previous = pad;

  if (scene.inMenu) {
    memory.aiming = false;
    int step = menuStep(pad, keys, memory);
    int x = memory.ownsPointer ? memory.pointerX : input.pointerX;
    int y = memory.ownsPointer ? memory.pointerY : input.pointerY;
    if (MenuItem* next = step ? steppedButton(scene.items, x, y, step) : nullptr) {
      memory.ownsPointer = true;
      memory.pointerX = next->x + next->w / 2;
      memory.pointerY = next->y + next->h / 2;
    }
  } else {
    memory.menuHoldTicks = 0;
    // The stick's direction once it leaves the dead zone; let go, the aim
    // stays on that side of the ship.
    if (std::hypot(aimX, aimY) > PAD_DEAD_ZONE) {
      float length = std::hypot(aimX, aimY);
      memory.aimX = aimX / length;
      memory.aimY = aimY / length;
      memory.aiming = true;
    }
    if (memory.aiming && scene.shipInPlay) {
      memory.ownsPointer = true;
      memory.pointerX = scene.shipX + (int)std::lround(memory.aimX * PAD_AIM_RADIUS);
      memory.pointerY = scene.shipY + (int)std::lround(memory.aimY * PAD_AIM_RADIUS);
    }
  }
  if (memory.ownsPointer) {
    input.pointerX = memory.pointerX;
    input.pointerY = memory.pointerY;
  }
}

namespace {

bool joystickInstalled = false;
int pollsSinceCheck = 119;  // the first poll looks at once
constexpr int CHECK_EVERY = 120;  // polls, about two seconds of ticks

// Allegro's Linux driver opens the first of these it finds.
bool padDevicePresent() {
  return access("/dev/input/js0", F_OK) == 0 || access("/dev/js0", F_OK) == 0;
}

}  // namespace

PadState pollPad() {
  PadState pad = {};
  if (++pollsSinceCheck >= CHECK_EVERY) {
    pollsSinceCheck = 0;
    bool present = padDevicePresent();
    // An unplugged pad's last reading would hold its keys forever.
    if (joystickInstalled && !present) {
      remove_joystick();
      joystickInstalled = false;
    } else if (!joystickInstalled && present) {
      joystickInstalled = install_joystick(JOY_TYPE_AUTODETECT) == 0 && num_joysticks > 0;
      if (!joystickInstalled) remove_joystick();
    }
  }
  if (!joystickInstalled || poll_joystick() != 0) return pad;
  pad.connected = true;
  const JOYSTICK_INFO& stickInfo = joy[0];
  int axis = 0;
  for (int s = 0; s < stickInfo.num_sticks; s++)
    for (int a = 0; a < stickInfo.stick[s].num_axis && axis < PAD_AXES; a++)
      pad.axis[axis++] = stickInfo.stick[s].axis[a].pos;
  // An axis the pad lacks reads as centred.
  for (; axis < PAD_AXES; axis++) pad.axis[axis] = 0;
  for (int b = 0; b < stickInfo.num_buttons && b < PAD_BUTTONS; b++)
    pad.button[b] = stickInfo.button[b].b != 0;
  return pad;
}
