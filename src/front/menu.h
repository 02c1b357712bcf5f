// The menu pass that draws the current screen's items and matches the pointer
// against the buttons, the actions the buttons run, and the menu keys.
#pragma once

#include "base/menu_items.h"

struct BITMAP;

// The pointer as the menu pass sees it: a place in the picture's 640 x 480
// coordinates and the InputButton bits held.
struct Pointer {
  int x, y;
  uint8_t buttons;
};

// The per-frame pass: draws every item and finds the hovered button and the
// one clicked in this pass (the left button went down over it), which it
// returns for the caller to carry out once the frame is drawn; or null.
MenuItem* drawMenu(BITMAP* bitmap, int colour, const Pointer& pointer);
// Runs a button's action.
void activateItem(MenuItem* item);

void quitGame();
// Closes the menu over a game and lets the world run on.
void resumeGame();

// Looks: a dithered panel with a three-line cut-corner frame, and a bevelled
// button, highlighted or greyed out.
void drawPanel(BITMAP* bitmap, int x, int y, int w, int h, int colour);
void drawButton(BITMAP* bitmap, int x, int y, int w, int h, int colour, const char* text,
                bool highlighted, bool disabled);

// The menu keys, looked at once per logic tick: Escape opens the main menu in
// a game (as does losing the window's focus) or leaves ship selection; Escape
// answers "No" to the "Are you sure?" box; Enter or Escape leaves the
// victory picture.
void handleMenuKeys();
