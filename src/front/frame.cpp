// One whole frame: the scene, the menus over it with their extras, the cursor.
#include "front/frame.h"

#include "base/menu_items.h"
#include "base/screen.h"
#include "base/session.h"
#include "front/controls_page.h"
#include "front/records_page.h"
#include "front/replays_page.h"
#include "front/screens.h"
#include "view/frame.h"

// Call order is stacking order, each step painting over the ones before it, and the clicked item
// is only handed back, since running its action may clear the menu list.
MenuItem* drawFrame(const Pointer& pointer) {
  drawScene();
  // Ahead of drawMenu, so that what it changes shows in this same frame.
  if (session.currentMenu == MENU_CONTROLS) refreshControlsPage();
  MenuItem* clicked = drawMenu(session.backBuffer, session.menuColour, pointer);
  if (session.currentMenu == MENU_SHIP_UNLOCKED) drawUnlockedShipPreview();
  if (session.currentMenu == MENU_SHIP_SELECTION) drawShipSelectionExtras();
  if (session.currentMenu != MENU_NONE) drawTitle();
  drawNewRecordNote();
  drawReplayNote();
  drawCursor(pointer.x, pointer.y);
  return clicked;
}
