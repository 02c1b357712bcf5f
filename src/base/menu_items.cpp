// The menu item model: the current screen's list of items.
#include "base/menu_items.h"

#include <cstdio>
#include <cstring>

#include "base/session.h"

// Keeps the menu shown as a singly linked list of heap items, headed and owned by
// session.menuItems. The add functions build an item through newItem and link it in, panels at the
// head and other kinds at the tail. The session's other item pointers, such as hoveredItem, only
// refer into that list, so clearMenu resets them when it frees the items. copyMenu and restoreMenu
// turn those pointers into list places and back, because a restored menu consists of new items at
// new addresses.
Session session;

namespace {

MenuItem* newItem(int kind, int action, int x, int y, int w, int h, const char* text) {
  // The empty braces zero the fields, so next is null and the item can end the list as it stands.
  MenuItem* item = new MenuItem{};
  item->itemKind = kind;
  item->action = action;
  item->x = x;
  item->y = y;
  item->w = w;
  item->h = h;
  setItemText(item, text);
  return item;
}

MenuItem* appendItem(MenuItem* item) {
  // link points at the head or at an item's next field, so an empty list needs no special case.
  MenuItem** link = &session.menuItems;
  while (*link) link = &(*link)->next;
  *link = item;
  return item;
}

}  // namespace

MenuItem* addPanel(int x, int y, int w, int h) {
  MenuItem* panel = newItem(ITEM_PANEL, 0, x, y, w, h, nullptr);
  panel->next = session.menuItems;
  session.menuItems = panel;
  return panel;
}

MenuItem* addButton(int x, int y, int w, int h, const char* text, int action) {
  return appendItem(newItem(ITEM_BUTTON, action, x, y, w, h, text));
}

MenuItem* addSelector(int x, int y, int w, int h, const char* text, int action) {
  MenuItem* selector = appendItem(newItem(ITEM_SELECTOR, action, x, y, w, h, text));
  int arrowWidth = (int)(w * 0.12);
  int top = y - h / 2;
  // With x 320 and w 120 the arrow is 14 wide: this one runs from 244 to 258, 2 short of the box's
  // edge at 260, and the other starts at 382.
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
  while (session.menuItems) {
    MenuItem* next = session.menuItems->next;
    delete session.menuItems;
    session.menuItems = next;
  }
  session.footerLabel = session.shipNameLabel = session.startButton = session.hoveredItem = nullptr;
  session.replayNote[0] = '\0';  // it speaks of the screen that goes
}

bool isProgramAction(int action) {
  return action >= ACTION_REPLAYS_PAGE && action <= ACTION_PLAY_REPLAY_LAST;
}

int itemDirection(const MenuItem* item) {
  if (std::strcmp(item->text, ">") == 0 || std::strcmp(item->text, "Next") == 0) return 1;
  if (std::strcmp(item->text, "<") == 0 || std::strcmp(item->text, "Previous") == 0) return -1;
  return 0;
}

MenuItem* findActionItem(int action, int direction) {
  // A selector's two arrows share one action, so only the direction tells them apart.
  for (MenuItem* item = session.menuItems; item; item = item->next)
    if (item->itemKind == ITEM_BUTTON && item->action == action && !item->disabled &&
        itemDirection(item) == direction)
      return item;
  return nullptr;
}

void setItemText(MenuItem* item, const char* text) {
  std::snprintf(item->text, sizeof item->text, "%s", text ? text : "");
}

namespace {

int placeOf(const MenuItem* wanted) {
  int index = 0;
  for (const MenuItem* item = session.menuItems; item; item = item->next, index++)
    if (item == wanted) return index;
  return -1;
}

}  // namespace

MenuCopy copyMenu() {
  MenuCopy copy;
  for (const MenuItem* item = session.menuItems; item; item = item->next) copy.items.push_back(*item);
  copy.currentMenu = session.currentMenu;
  copy.clickState = session.clickState;
  copy.menuColour = session.menuColour;
  copy.hovered = placeOf(session.hoveredItem);
  copy.footer = placeOf(session.footerLabel);
  copy.shipName = placeOf(session.shipNameLabel);
  copy.start = placeOf(session.startButton);
  return copy;
}

void restoreMenu(const MenuCopy& copy) {
  clearMenu();
  std::vector<MenuItem*> made;
  for (const MenuItem& item : copy.items) {
    MenuItem* fresh = new MenuItem(item);
    // The copied next points into the list the copy was taken from; left in place, the following
    // appendItem would walk into it.
    fresh->next = nullptr;
    appendItem(fresh);
    made.push_back(fresh);
  }
  // made keeps the order of copy.items, so place 2 is made[2], and -1 gives null.
  auto at = [&](int place) { return place >= 0 && place < (int)made.size() ? made[place] : nullptr; };
  session.currentMenu = copy.currentMenu;
  session.clickState = copy.clickState;
  session.menuColour = copy.menuColour;
  session.hoveredItem = at(copy.hovered);
  session.footerLabel = at(copy.footer);
  session.shipNameLabel = at(copy.shipName);
  session.startButton = at(copy.start);
}
