// The menu item model: panels, buttons, selectors and labels, driven by the mouse.
#pragma once

// Screen shown: 0 none, 1 main menu, 2 options, 3 credits, 4 ship selection,
// 5 new ship unlocked, 6 survival over, 7 story game over.
extern int currentMenu;
// Base colour of panels and buttons.
extern int menuColour;
