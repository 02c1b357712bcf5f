// The player's controls (see controls.h): the table of actions with their
// defaults, the binding lines of settings.cfg, and binding from the page.
#include "base/controls.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

ControlBinding controlBindings[CONTROL_COUNT];
ControlCapture controlCapture;

struct ControlRow {
  const char* name;     // on the Controls page
  const char* key;      // in settings.cfg, after "Control"
  ControlBinding defaults;
};

namespace {

// The defaults are the game's keys: arrows and W, A, S, D both, the left
// button fires, the right one picks the next weapon, 1 to 5 pick weapons,
// Escape opens the menu; on a pad A fires, the shoulders step the weapons
// and Start opens the menu.
//   name               key               keys                mouse pad
const ControlRow controlRows[CONTROL_COUNT] = {
    {"Up", "Up", {{KEY_UP, KEY_W}, 0, 0}},
    {"Down", "Down", {{KEY_DOWN, KEY_S}, 0, 0}},
    {"Left", "Left", {{KEY_LEFT, KEY_A}, 0, 0}},
    {"Right", "Right", {{KEY_RIGHT, KEY_D}, 0, 0}},
    {"Fire", "Fire", {{0, 0}, 1, 1}},
    {"Next Weapon", "NextWeapon", {{0, 0}, 2, 6}},
    {"Previous Weapon", "PreviousWeapon", {{0, 0}, 0, 5}},
    {"Weapon 1", "Weapon1", {{KEY_1, 0}, 0, 0}},
    {"Weapon 2", "Weapon2", {{KEY_2, 0}, 0, 0}},
    {"Weapon 3", "Weapon3", {{KEY_3, 0}, 0, 0}},
    {"Weapon 4", "Weapon4", {{KEY_4, 0}, 0, 0}},
    {"Weapon 5", "Weapon5", {{KEY_5, 0}, 0, 0}},
    {"Menu", "Menu", {{KEY_ESC, 0}, 0, 8}},
};

const char CONTROL_PREFIX[] = "Control";

// The bindings start as the defaults, before any settings are read.
[[maybe_unused]] const bool controlsReady = (restoreDefaultControls(), true);

bool inRange(long value, long limit) { return value >= 0 && value <= limit; }

}  // namespace


const char* controlName(int action) { return controlRows[action].name; }
const char* controlKey(int action) { return controlRows[action].key; }
const ControlBinding& defaultBinding(int action) { return controlRows[action].defaults; }

void restoreDefaultControls() {
  for (int a = 0; a < CONTROL_COUNT; a++) controlBindings[a] = controlRows[a].defaults;
}

bool parseBindingValue(const char* text, ControlBinding& binding) {
  long values[4];
  const char* at = text;
  for (long& value : values) {
    char* end = nullptr;
    while (*at == ' ') at++;
    if (*at < '0' || *at > '9') return false;
    value = std::strtol(at, &end, 10);
    at = end;
  }
  while (*at == ' ' || *at == '\r') at++;
  if (*at != '\0') return false;
  if (!inRange(values[0], CONTROL_MAX_SCANCODE - 1) || !inRange(values[1], CONTROL_MAX_SCANCODE - 1) ||
      !inRange(values[2], CONTROL_MOUSE_BUTTONS) || !inRange(values[3], CONTROL_PAD_BUTTONS))
    return false;
  binding = {{(int)values[0], (int)values[1]}, (int)values[2], (int)values[3]};
  return true;
}

std::string bindingValue(const ControlBinding& binding) {
  char text[64];
  std::snprintf(text, sizeof text, "%d %d %d %d", binding.keys[0], binding.keys[1],
                binding.mouseButton, binding.padButton);
  return text;
}

bool readControlLine(const char* line) {
  size_t prefix = sizeof CONTROL_PREFIX - 1;
  if (std::strncmp(line, CONTROL_PREFIX, prefix) != 0) return false;
  const char* equals = std::strchr(line, '=');
  std::string key(line + prefix, equals ? (size_t)(equals - line) - prefix : std::strlen(line) - prefix);
  for (int a = 0; a < CONTROL_COUNT; a++) {
    if (key != controlRows[a].key) continue;
    ControlBinding read;
    if (equals && parseBindingValue(equals + 1, read)) {
      controlBindings[a] = read;
    } else {
      controlBindings[a] = controlRows[a].defaults;
      std::fprintf(stderr, "Quellbane: settings.cfg: damaged binding \"%s\"; %s keeps its default\n",
                   line, controlRows[a].name);
    }
    return true;
  }
  std::fprintf(stderr, "Quellbane: settings.cfg: unknown binding \"%s\" ignored\n", line);
  return true;
}

std::string controlsText() {
  std::string text = "\n# Controls: keys (two scancodes), mouse button, gamepad button; 0 is none\n";
  for (int a = 0; a < CONTROL_COUNT; a++)
    text += std::string(CONTROL_PREFIX) + controlRows[a].key + "=" + bindingValue(controlBindings[a]) + "\n";
  return text;
}

void bindControl(int action, int slot, int code) {
  if (action < 0 || action >= CONTROL_COUNT) return;
  ControlBinding& b = controlBindings[action];
  switch (slot) {
    case SLOT_KEY_1:
    case SLOT_KEY_2:
      if (code <= 0 || code >= CONTROL_MAX_SCANCODE) return;
      // The same key twice is one key.
      if (b.keys[1 - slot] == code) b.keys[1 - slot] = 0;
      b.keys[slot] = code;
      break;
    case SLOT_MOUSE:
      if (code >= 0 && code <= CONTROL_MOUSE_BUTTONS) b.mouseButton = code;
      break;
    case SLOT_PAD:
      if (code >= 0 && code <= CONTROL_PAD_BUTTONS) b.padButton = code;
      break;
  }
}

bool controlConflicts(int action) {
  const ControlBinding& b = controlBindings[action];
  for (int other = 0; other < CONTROL_COUNT; other++) {
    if (other == action) continue;
    const ControlBinding& o = controlBindings[other];
    for (int k : b.keys)
      if (k && (k == o.keys[0] || k == o.keys[1])) return true;
    if (b.mouseButton && b.mouseButton == o.mouseButton) return true;
    if (b.padButton && b.padButton == o.padButton) return true;
  }
  return false;
}
