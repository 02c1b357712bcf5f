// The four front-end screens built from menu items: the main menu with its
// footer line, the options page, the credits page and ship selection with the
// ship figures, preview and boxes it draws every frame.
#pragma once

struct MenuItem;

// Each builder adds its items to the (normally just cleared) list and sets
// currentMenu.
void openMainMenu();
void openOptions();
void openCredits();
void openShipSelection();
// The Display page: full screen or a window and the scale (both applied at
// once), the frame limit, the colour depth (from the next start).
void openDisplayPage();
// The small "Are you sure?" box with "Yes" and "No", asked before `action`
// (New Game or Survival Mode) throws away the game that is running.
void openConfirmation(int action);

// The footer line for the button under the pointer: a description of the
// main menu's buttons, the product line when there is none.
void updateFooterText(const MenuItem* hovered);
// Refreshes a selector's value text from the setting its action code shows;
// values without a text of their own leave the text as it was.
void refreshSelectorText(MenuItem* selector);
// Every selector of the screen shown: when the options page opens and after
// each change of a setting.
void refreshSelectors();

// The ship name and whether "Start Game" may be pressed, for the ship's
// current model; run when the page opens and whenever the model changes.
void refreshShipSelection();
// Stat bars, rotating preview and the five ship boxes of the ship-selection
// page, for the ship's current model.
void drawShipSelectionExtras();

// The footer line shown when no button is under the pointer.
extern const char* const productLine;
