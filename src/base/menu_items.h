// The menu item model: panels, buttons, selectors and labels in one list per
// screen, with the action codes the buttons carry. The front end builds the
// menu screens and runs the pass over them; the game flow builds the boxes
// that interrupt a game.
#pragma once

#include <cstdint>

// Item kinds.
enum MenuItemKind : int32_t {
  ITEM_PANEL = 1,
  ITEM_BUTTON = 2,
  ITEM_SELECTOR = 3,
  ITEM_LABEL = 4,
};

// Action codes of buttons and selectors.
enum MenuAction : int32_t {
  ACTION_START_GAME = 1,
  ACTION_GAME_OPTIONS = 2,
  ACTION_EXIT = 3,
  ACTION_RESUME_GAME = 4,
  ACTION_DIFFICULTY = 5,
  ACTION_CONTROL_STYLE = 6,
  ACTION_MOUSE_WHEEL = 7,
  ACTION_SOUND_VOLUME = 8,
  ACTION_MUSIC_VOLUME = 9,
  ACTION_WINDOW_MODE = 10,
  ACTION_PARTICLE_BLENDING = 11,
  ACTION_MEMBRANES = 12,
  ACTION_MAIN_MENU = 13,
  ACTION_LIGHT_FLASHES = 14,
  ACTION_CREDITS = 15,
  ACTION_NEW_GAME = 16,
  ACTION_SURVIVAL_MODE = 17,
  ACTION_SHIP_MODEL = 18,
  ACTION_RESTART_LEVEL = 19,
};

struct MenuItem {
  uint8_t disabled;  // 1: drawn greyed out and ignores clicks
  int32_t itemKind;
  int32_t action;  // 0 for panels and labels
  int32_t x, y;    // panel, button: top-left corner; selector, label: centre
  int32_t w, h;    // selector: value box width and base height (drawn 9 taller);
                   // label: when set, a dark plate of this size under the text
  const char* text;  // not owned
  int32_t colour;    // label text colour
  MenuItem* next;
};

// The current screen's items, drawn in list order.
extern MenuItem* menuItems;
// The screen shown.
enum MenuScreen {
  MENU_NONE = 0,
  MENU_MAIN = 1,
  MENU_OPTIONS = 2,
  MENU_CREDITS = 3,
  MENU_SHIP_SELECTION = 4,
  MENU_SHIP_UNLOCKED = 5,
  MENU_SURVIVAL_OVER = 6,
  MENU_STORY_OVER = 7,
};
extern int currentMenu;
// The enabled button under the pointer in the previous pass, or none.
extern MenuItem* hoveredItem;
// The left button: up, gone down since the previous pass, or held.
enum ClickState { CLICK_UP = 0, CLICK_PRESSED = 1, CLICK_HELD = 2 };
extern int clickState;
// Base colour of panels and buttons.
extern int menuColour;
// Particular items of the screen shown; forgotten when the list is cleared.
extern MenuItem* footerLabel;
extern MenuItem* shipNameLabel;
extern MenuItem* startButton;

// A panel at the front of the list, beneath every item already there.
MenuItem* addPanel(int x, int y, int w, int h);
MenuItem* addButton(int x, int y, int w, int h, const char* text, int action);
// A value box centred on (x, y) followed by its "<" and ">" buttons, which
// carry the same action code and sit 2 pixels outside the box.
MenuItem* addSelector(int x, int y, int w, int h, const char* text, int action);
// Text centred on (x, y).
MenuItem* addLabel(int x, int y, const char* text, int colour);
// Text centred on (x, y) on a dark plate of w x h centred there too, for a
// colour that would not read on the panel beneath.
MenuItem* addPlatedLabel(int x, int y, int w, int h, const char* text, int colour);
void clearMenu();
