// The menu item model: the current screen's list of items.
#include "base/menu_items.h"

MenuItem* menuItems = nullptr;
int currentMenu = MENU_NONE;
MenuItem* hoveredItem = nullptr;
int clickState = CLICK_UP;
int menuColour = 0;
MenuItem* footerLabel = nullptr;
MenuItem* shipNameLabel = nullptr;
MenuItem* startButton = nullptr;

namespace {

MenuItem* newItem(int kind, int action, int x, int y, int w, int h, const char* text) {
  MenuItem* item = new MenuItem{};
  item->itemKind = kind;
  item->action = action;
  item->x = x;
  item->y = y;
  item->w = w;
  item->h = h;
  item->text = text;
  return item;
}

MenuItem* appendItem(MenuItem* item) {
  MenuItem** link = &menuItems;
  while (*link) link = &(*link)->next;
  *link = item;
  return item;
}

}  // namespace

MenuItem* addPanel(int x, int y, int w, int h) {
  MenuItem* panel = newItem(ITEM_PANEL, 0, x, y, w, h, nullptr);
  panel->next = menuItems;
  menuItems = panel;
  return panel;
}

MenuItem* addButton(int x, int y, int w, int h, const char* text, int action) {
  return appendItem(newItem(ITEM_BUTTON, action, x, y, w, h, text));
}

MenuItem* addSelector(int x, int y, int w, int h, const char* text, int action) {
  MenuItem* selector = appendItem(newItem(ITEM_SELECTOR, action, x, y, w, h, text));
  int arrowWidth = (int)(w * 0.12);
  int top = y - h / 2;
  addButton(x - w / 2 - arrowWidth - 2, top, arrowWidth, h + 9, "<", action);
  addButton(x + (w - w / 2) + 2, top, arrowWidth, h + 9, ">", action);
  return selector;
}

MenuItem* addLabel(int x, int y, const char* text, int colour) {
  MenuItem* label = appendItem(newItem(ITEM_LABEL, 0, x, y, 0, 0, text));
  label->colour = colour;
  return label;
}

MenuItem* addPlatedLabel(int x, int y, int w, int h, const char* text, int colour) {
  MenuItem* label = addLabel(x, y, text, colour);
  label->w = w;
  label->h = h;
  return label;
}

void clearMenu() {
  while (menuItems) {
    MenuItem* next = menuItems->next;
    delete menuItems;
    menuItems = next;
  }
  footerLabel = shipNameLabel = startButton = hoveredItem = nullptr;
}
