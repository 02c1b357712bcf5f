// The Controls page (see controls_page.h). Its texts show the player's
// bindings, which the world hash leaves out since no tick reads them.
#include "front/controls_page.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "base/controls.h"
#include "base/menu_items.h"
#include "base/session.h"
#include "base/settings.h"

namespace {

// Rows from ROW_TOP, one every ROW_STEP pixels; the cells' columns.
constexpr int ROW_TOP = 134, ROW_STEP = 21, CELL_HEIGHT = 17;
// One column of binding cells: its left edge and width in pixels, and the slot that controlCapture
// takes when a cell in it is chosen.
struct CellColumn {
  int x, w, slot;
};
//   x    width slot
const CellColumn cellColumns[] = {
    {185, 95, SLOT_KEY_1},
    {285, 95, SLOT_KEY_2},
    {390, 90, SLOT_MOUSE},
    {490, 90, SLOT_PAD},
};

// Indexed by button number, 0 meaning none; refreshControlsPage shows a number outside 0 to 3 as
// "-".
const char* const mouseNames[CONTROL_MOUSE_BUTTONS + 1] = {"-", "Left", "Right", "Middle"};

// The cells' texts live here while the page shows them.
char cellTexts[CONTROL_COUNT][4][24];
char nameTexts[CONTROL_COUNT][32];
// Row by action, column in the order of cellColumns. The pointers are set when the page opens and
// not cleared here afterwards, so pageShown must be asked before they are used.
MenuItem* cells[CONTROL_COUNT][4];
MenuItem* nameLabels[CONTROL_COUNT];
MenuItem* promptLabel = nullptr;
char promptText[96];

// `text` must have room for 24 characters; a longer name is cut. A scancode of 0 or below means no
// key.
void keyName(char* text, int scancode) {
  if (scancode <= 0) {
    std::snprintf(text, 24, "-");
    return;
  }
  // Allegro names keys through its keyboard driver; without one (the
  // headless tests) the scancode is shown.
  const char* name = keyboard_driver ? scancode_to_name(scancode) : nullptr;
  if (!name) {
    std::snprintf(text, 24, "Key %d", scancode);
    return;
  }
  std::snprintf(text, 24, "%s", name && *name ? name : "?");
  // Letters as they are printed on the keys.
  if (text[0] && !text[1] && text[0] >= 'a' && text[0] <= 'z') text[0] = (char)(text[0] - 'a' + 'A');
}

// Compares addresses without following promptLabel, which may be left from an earlier opening. The
// menu is checked too, since another page's item could have the same address.
bool pageShown() {
  for (MenuItem* item = session.menuItems; item; item = item->next)
    if (item == promptLabel) return session.currentMenu == MENU_CONTROLS;
  return false;
}

}  // namespace

void openControlsPage() {
  addPanel(20, 85, 600, 385);
  addLabel(320, 100, "Controls", makecol(255, 255, 0));
  int white = makecol(255, 255, 255), grey = makecol(200, 200, 200);
  addLabel(100, 120, "Action", grey);
  addLabel(282, 120, "Keys", grey);
  addLabel(435, 120, "Mouse", grey);
  addLabel(535, 120, "Gamepad", grey);
  for (int a = 0; a < CONTROL_COUNT; a++) {
    // Row 2, for example, starts at 134 + 2 * 21 = 176, and its name label is placed at 176 + 17 /
    // 2 = 184.
    int y = ROW_TOP + a * ROW_STEP;
    nameLabels[a] = addLabel(100, y + CELL_HEIGHT / 2, controlName(a), white);
    for (int c = 0; c < 4; c++)
      cells[a][c] = addButton(cellColumns[c].x, y, cellColumns[c].w, CELL_HEIGHT, "", ACTION_BIND);
  }
  promptLabel = addLabel(320, 418, "", makecol(255, 255, 0));
  addButton(40, 435, 150, 25, "Defaults", ACTION_CONTROLS_DEFAULTS);
  addButton(210, 435, 220, 25, "Back to Options", ACTION_GAME_OPTIONS);
  // Must come before the refresh, which returns at once unless this menu is current, leaving the
  // cells blank.
  session.currentMenu = MENU_CONTROLS;
  // No cell is waiting: a capture left from before would show "Press..." on the new page.
  controlCapture.action = -1;
  refreshControlsPage();
}

void refreshControlsPage() {
  if (!pageShown()) return;
  bool anyConflict = false;
  for (int a = 0; a < CONTROL_COUNT; a++) {
    const ControlBinding& b = controlBindings[a];
    for (int c = 0; c < 4; c++) {
      char* text = cellTexts[a][c];
      if (controlCapture.action == a && controlCapture.slot == cellColumns[c].slot)
        std::snprintf(text, 24, "Press...");
      else if (c < 2)
        keyName(text, b.keys[c]);
      else if (c == 2)
        std::snprintf(text, 24, "%s", mouseNames[b.mouseButton >= 0 && b.mouseButton <= 3 ? b.mouseButton : 0]);
      else if (b.padButton > 0)
        std::snprintf(text, 24, "Button %d", b.padButton);
      else
        std::snprintf(text, 24, "-");
      setItemText(cells[a][c], text);
    }
    // One action in conflict marks its own row and also changes the line at the bottom, unless a
    // cell is waiting for a press.
    bool conflict = controlConflicts(a);
    anyConflict = anyConflict || conflict;
    std::snprintf(nameTexts[a], sizeof nameTexts[a], conflict ? "%s *" : "%s", controlName(a));
    setItemText(nameLabels[a], nameTexts[a]);
  }
  if (controlCapture.action >= 0)
    std::snprintf(promptText, sizeof promptText, "Press for %s (Escape: keep, Delete: none)",
                  controlName(controlCapture.action));
  else
    std::snprintf(promptText, sizeof promptText, "%s",
                  anyConflict ? "* shares a key or button with another action"
                              : "Choose a cell, then press a key or button");
  setItemText(promptLabel, promptText);
}

// Finds the cell by its address and only records what to wait for; the binding stays as it was. An
// unknown item leaves the capture unchanged.
void chooseControlCell(const MenuItem* cell) {
  for (int a = 0; a < CONTROL_COUNT; a++)
    for (int c = 0; c < 4; c++)
      if (cells[a][c] == cell) {
        controlCapture.action = a;
        controlCapture.slot = cellColumns[c].slot;
      }
  refreshControlsPage();
}

void restoreControlsFromPage() {
  restoreDefaultControls();
  // Ends any wait before the refresh, so every cell shows its restored binding.
  controlCapture.action = -1;
  saveSettings();
  refreshControlsPage();
}
