// The menu item model: panels, buttons, selectors and labels, driven by the mouse.
#include "frontend/menu.h"

int currentMenu = 0;
int menuColour = 0;
