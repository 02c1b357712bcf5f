// One whole frame: the scene, the menus over it with their extras, the cursor.
#include "front/frame.h"

#include "base/menu_items.h"
#include "base/screen.h"
#include "front/screens.h"
#include "view/frame.h"

MenuItem* drawFrame(const Pointer& pointer) {
  drawScene();
  MenuItem* clicked = drawMenu(backBuffer, menuColour, pointer);
  if (currentMenu == MENU_SHIP_UNLOCKED) drawUnlockedShipPreview();
  if (currentMenu == MENU_SHIP_SELECTION) drawShipSelectionExtras();
  if (currentMenu != MENU_NONE) drawTitle();
  drawCursor(pointer.x, pointer.y);
  return clicked;
}
