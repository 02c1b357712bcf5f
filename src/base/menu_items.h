// The menu item model: panels, buttons, selectors and labels in one list per
// screen, with the action codes the buttons carry. The front end builds the
// menu screens and runs the pass over them; the game flow builds the boxes
// that interrupt a game.
#pragma once

#include <cstdint>
#include <vector>

#include "base/session.h"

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
  ACTION_CONTINUE = 20,  // the game left at the last exit
  // "Yes" of the "Are you sure?" box: the action it asked about, carried by
  // the button itself, so the box is whole in the menu's items.
  ACTION_CONFIRM_NEW_GAME = 21,
  ACTION_CONFIRM_SURVIVAL = 22,
  ACTION_CONFIRM_NO = 24,  // "No": back to the menu over the paused game
  ACTION_SCREEN_MODE = 25,   // Display page: full screen or a window, at once
  ACTION_SCALE = 26,         // Display page: Auto, 1x to 4x, Fit
  ACTION_FRAME_LIMIT = 27,   // Display page: none or a cap on the frames a second
  ACTION_COLOUR_DEPTH = 28,  // Display page: 16, 24 or 32 bits, from the next start
  ACTION_DISPLAY_PAGE = 29,  // open the Display page
  ACTION_CONTROLS_PAGE = 30,      // open the Controls page
  ACTION_BIND = 31,               // a Controls page cell: wait for a press to bind
  ACTION_CONTROLS_DEFAULTS = 32,  // the Controls page's "Defaults"
  ACTION_RECORDS_PAGE = 33,       // open the Records page
  // The program's own buttons: they ask the program for something outside
  // the game (isProgramAction), so a recording never holds their clicks.
  ACTION_REPLAYS_PAGE = 34,   // the main menu's "Replays"
  ACTION_SAVE_REPLAY = 35,    // "Save Replay" on the boxes that end a game
  ACTION_REPLAYS_BACK = 36,   // the Replays page's "Back"
  ACTION_REPLAYS_TURN = 37,   // its "Previous" and "Next" page
  ACTION_PLAY_REPLAY = 40,    // its rows: 40 + the row's place on the page
  ACTION_PLAY_REPLAY_LAST = 59,
};
// Whether a button's action is one of the program's own (above).
bool isProgramAction(int action);

// An item's own copy of its text, so a menu can be copied and kept whole.
constexpr int MENU_TEXT_SIZE = 96;

struct MenuItem {
  uint8_t disabled;  // 1: drawn greyed out and ignores clicks
  int32_t itemKind;
  int32_t action;  // 0 for panels and labels
  int32_t x, y;    // panel, button: top-left corner; selector, label: centre
  int32_t w, h;    // selector: value box width and base height (drawn 9 taller);
                   // label: when set, a dark plate of this size under the text
  char text[MENU_TEXT_SIZE];  // "" for none (panels)
  int32_t colour;    // label text colour
  MenuItem* next;
};

// The screen shown (the session's currentMenu).
enum MenuScreen {
  MENU_NONE = 0,
  MENU_MAIN = 1,
  MENU_OPTIONS = 2,
  MENU_CREDITS = 3,
  MENU_SHIP_SELECTION = 4,
  MENU_SHIP_UNLOCKED = 5,
  MENU_SURVIVAL_OVER = 6,
  MENU_STORY_OVER = 7,
  MENU_CONFIRM = 8,  // "Are you sure?"
  MENU_DISPLAY = 9,
  MENU_CONTROLS = 10,
  MENU_RECORDS = 11,
  MENU_REPLAYS = 12,  // the recordings to watch; shown while no tick runs
};
// The left button (the session's clickState): up, gone down since the
// previous pass, or held.
enum ClickState { CLICK_UP = 0, CLICK_PRESSED = 1, CLICK_HELD = 2 };
// The menu shown and its items live in the session (base/session.h).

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
// Which way an arrow steps its value: 1 for ">" and "Next", -1 for "<" and
// "Previous" (the selectors' arrows and the ship page's), 0 for any other
// item. A click is recorded as its item's action and this direction.
int itemDirection(const MenuItem* item);
// The first enabled button of the menu shown that carries `action` and steps
// in `direction`, or null: what a recorded click presses.
MenuItem* findActionItem(int action, int direction);
// Copies `text` (none: "") into the item, cut to MENU_TEXT_SIZE - 1 characters.
void setItemText(MenuItem* item, const char* text);

// The menu shown, copied whole: its items in list order, the particular items
// as places in that list (-1 for none), the screen code and the click state.
struct MenuCopy {
  std::vector<MenuItem> items;
  int currentMenu = 0;
  int clickState = 0;
  int menuColour = 0;
  int hovered = -1, footer = -1, shipName = -1, start = -1;
};
MenuCopy copyMenu();
// Replaces the menu shown by the copy.
void restoreMenu(const MenuCopy& copy);
