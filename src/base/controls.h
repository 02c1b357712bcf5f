// The player's controls: for every action the keys, the mouse button and the
// gamepad button that do it, their defaults, their lines in settings.cfg
// (a group of their own after the other settings), and the request to bind
// one from the Controls page. The program applies them where it reads the
// keyboard, mouse and pad into the tick's input record, so the game itself
// only ever sees the record.
#pragma once

#include <cstdint>
#include <string>

enum ControlAction : int {
  CONTROL_UP,
  CONTROL_DOWN,
  CONTROL_LEFT,
  CONTROL_RIGHT,
  CONTROL_FIRE,
  CONTROL_NEXT_WEAPON,
  CONTROL_PREVIOUS_WEAPON,
  CONTROL_WEAPON_1,
  CONTROL_WEAPON_2,
  CONTROL_WEAPON_3,
  CONTROL_WEAPON_4,
  CONTROL_WEAPON_5,
  CONTROL_MENU,
  CONTROL_COUNT
};

constexpr int CONTROL_KEYS = 2;  // keys per action
// Mouse buttons 1 left, 2 right, 3 middle; pad buttons 1 to 12 (Linux's 0 to
// 11, one up); 0 is none.
constexpr int CONTROL_MOUSE_BUTTONS = 3;
constexpr int CONTROL_PAD_BUTTONS = 12;
// Allegro scancodes 1 to CONTROL_MAX_SCANCODE - 1.
constexpr int CONTROL_MAX_SCANCODE = 127;

struct ControlBinding {
  int keys[CONTROL_KEYS];  // scancodes, 0 for none
  int mouseButton;
  int padButton;
};

extern ControlBinding controlBindings[CONTROL_COUNT];

// What each action does, as the Controls page names it and its file key
// ("Control" and the key name, say ControlUp).
const char* controlName(int action);
const char* controlKey(int action);
const ControlBinding& defaultBinding(int action);
void restoreDefaultControls();

// One binding line's value, "key1 key2 mouse pad" in decimal: false, with the
// binding untouched, for anything else or a number out of range.
bool parseBindingValue(const char* text, ControlBinding& binding);
std::string bindingValue(const ControlBinding& binding);

// A settings.cfg line whose key starts with "Control": applied to the
// bindings, or, for an unknown action or a damaged value, one line on stderr
// and the default kept. Returns false for lines that are not binding lines.
bool readControlLine(const char* line);
// The bindings group of settings.cfg, its heading first.
std::string controlsText();

// Which cell of the Controls page a press binds.
enum ControlSlot : int { SLOT_KEY_1, SLOT_KEY_2, SLOT_MOUSE, SLOT_PAD };

// Binds `code` (a scancode, mouse button or pad button, by slot) to `action`.
// A key or button already bound elsewhere stays there too: the page shows
// the conflict.
void bindControl(int action, int slot, int code);
// The actions other than `action` that share one of its keys or buttons.
bool controlConflicts(int action);

// The cell the Controls page waits on a press for, or action -1 for none.
struct ControlCapture {
  int action = -1;
  int slot = 0;
};
extern ControlCapture controlCapture;
