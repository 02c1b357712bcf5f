// The Controls page: every action with its two keys, its mouse button and
// its gamepad button, each a cell that waits for a press to bind it when
// chosen; actions that share a key or button are marked; "Defaults" puts the
// game's own controls back.
#pragma once

struct MenuItem;

void openControlsPage();
// The cells' texts from the bindings, the marks of shared keys and the line
// that asks for a press: run before each frame's menu pass.
void refreshControlsPage();
// A cell was chosen: the program waits for a press of its kind.
void chooseControlCell(const MenuItem* cell);
void restoreControlsFromPage();
