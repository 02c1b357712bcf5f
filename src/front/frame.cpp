// One whole frame: the scene, the menus over it with their extras, the cursor.
#include "front/frame.h"

#include "base/menu_items.h"
#include "base/screen.h"
#include "front/screens.h"
#include "view/frame.h"

MenuItem* drawFrame(const Pointer& pointer) {
  drawScene();
  MenuItem* clicked = drawMenu(backBuffer, menuColour, pointer);
  if (currentMenu == 5) drawUnlockedShipPreview();
  if (currentMenu == 4) drawShipSelectionExtras();
  if (currentMenu != 0) drawTitle();
  drawCursor(pointer.x, pointer.y);
  return clicked;
}
