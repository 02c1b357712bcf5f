// The four front-end screens built from menu items: the main menu with its
// footer line, the options page, the credits page and ship selection with the
// ship figures, preview and boxes it draws every frame.
#include "front/screens.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "base/menu_items.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "front/menu.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"
#include "view/banners.h"
#include "view/primitives.h"

// Each open function adds its items to the shared menu list and then records its page number in
// currentMenu. Where text depends on live state, a refresh follows the build and overwrites the
// placeholders, so it needs the items to be in place already. Later refreshes change the text in
// those same items without rebuilding the page. Ship selection also has parts that are not menu
// items, and these are drawn straight into the back buffer each frame.
const char* const productLine = "Quellbane v2.0 - a voyage through the living body";

namespace {

// A function and not a constant, because makecol packs for the colour depth in force when it is
// called.
int white() { return makecol(255, 255, 255); }

}  // namespace

// ---- Main menu -------------------------------------------------------------

struct MainMenuButton {
  int offset;  // from the base height
  const char* caption;
  int action;
};

namespace {

const MainMenuButton mainMenuButtons[] = {
    {35, "New Game", ACTION_NEW_GAME},     {85, "Survival Mode", ACTION_SURVIVAL_MODE},
    {135, "Game Options", ACTION_GAME_OPTIONS}, {185, "Credits", ACTION_CREDITS},
    {235, "Exit", ACTION_EXIT},
};

}  // namespace

namespace {

// "Replays" shares the "Credits" row, so every other button stays where it
// stood (and where players' hands and the end-to-end scenarios find them):
// "Credits" keeps the row's left part, over its middle, "Replays" the right.
// The button is offered only where session.replaysOffered says so, as
// "Continue" is only where continueOffered does: the menu's items are in the
// world hash and a recording's clicks are found on them, so a recording made
// before the button existed (its header has no such flag) is played on the
// menu it was made on, and hashes as it did; a new recording keeps the flag
// and plays on the menu with the button. Its click is the program's
// (isProgramAction): never recorded, and the world is left as it was, so a
// playback never needs it.
constexpr int CREDITS_WIDTH = 106, REPLAYS_X = 332, REPLAYS_WIDTH = 88;

}  // namespace

void openMainMenu() {
  addPanel(180, 110, 280, 300);
  int base = 110;
  // A game under way is resumed from the top button; a game left at the last
  // exit is continued from the same place.
  if (world.screenMode == SCREEN_PLAYING) {
    addButton(220, 130, 200, 24, "Resume Game", ACTION_RESUME_GAME);
    base = 140;
  } else if (session.continueOffered) {
    addButton(220, 130, 200, 24, "Continue", ACTION_CONTINUE);
    base = 140;
  }
  for (const MainMenuButton& button : mainMenuButtons) {
    bool shared = session.replaysOffered && button.action == ACTION_CREDITS;
    addButton(220, base + button.offset, shared ? CREDITS_WIDTH : 200, 24, button.caption, button.action);
    if (shared) addButton(REPLAYS_X, base + button.offset, REPLAYS_WIDTH, 24, "Replays", ACTION_REPLAYS_PAGE);
  }
  session.currentMenu = MENU_MAIN;
  addPanel(10, 425, 620, 45);
  session.footerLabel = addLabel(320, 445, "", white());
}

// The caption is the lookup key, so it must match the button's caption exactly; a renamed button
// would no longer change the footer.
struct FooterText {
  const char* caption;
  const char* footer;
};

namespace {

const FooterText footerTexts[] = {
    {"Resume Game", "Continue your journey onward!"},
    {"Continue", "Pick up the game you left where you left it"},
    {"New Game", "Begin a new game in 'story' mode"},
    {"Survival Mode", "Survive against hordes of cells to gain new ships and more.."},
    {"Game Options", "Configure controls, graphics settings, and difficulty"},
    {"Replays", "Watch your last game again, or one you kept"},
    {"Credits", "The fine folks who made Quellbane possible"},
    {"Exit", "Don't even THINK about it!"},
};

}  // namespace

void updateFooterText(const MenuItem* hovered) {
  if (!hovered) {
    setItemText(session.footerLabel, productLine);
    return;
  }
  if (!hovered->text[0]) return;
  for (const FooterText& entry : footerTexts)
    if (std::strcmp(hovered->text, entry.caption) == 0) setItemText(session.footerLabel, entry.footer);
}

// ---- Options ---------------------------------------------------------------

// A label's text is centred on labelY; its selector's value text on the
// selector's drawn box, which runs from selectorY - 7 for 24 px, so a label
// at selectorY + 5 sits level with its row.
struct OptionRow {
  int selectorY;
  // Stays on show when the refresh finds no text for the setting, as with a volume of 128.
  const char* initialText;
  int action;
  int labelY;
  const char* label;
};

namespace {

const OptionRow optionRows[] = {
    {115, "Normal", ACTION_DIFFICULTY, 120, "Difficulty Level"},
    {150, "Relative", ACTION_CONTROL_STYLE, 155, "Ship Control Style"},
    {185, "Enabled", ACTION_MOUSE_WHEEL, 190, "Mouse-Wheel Weapon Select"},
    {220, "50%", ACTION_SOUND_VOLUME, 225, "Sound Volume"},
    {255, "50%", ACTION_MUSIC_VOLUME, 260, "Music Volume"},
    {290, "Fullscreen", ACTION_WINDOW_MODE, 295, "Window Mode"},
    {325, "Enabled", ACTION_PARTICLE_BLENDING, 330, "Particle Blending"},
    {360, "Enabled", ACTION_MEMBRANES, 365, "Translucent Membranes"},
    {395, "Enabled", ACTION_LIGHT_FLASHES, 400, "Light Flashes"},
};

}  // namespace

void openOptions() {
  addPanel(50, 85, 540, 385);
  for (const OptionRow& row : optionRows) {
    addSelector(475, row.selectorY, 150, 15, row.initialText, row.action);
    addLabel(190, row.labelY, row.label, white());
  }
  addButton(210, 430, 220, 25, "Return to Main Menu", ACTION_MAIN_MENU);
  // The pages of their own, either side of the way back.
  addButton(62, 430, 136, 25, "Display", ACTION_DISPLAY_PAGE);
  addButton(442, 430, 136, 25, "Controls", ACTION_CONTROLS_PAGE);
  session.currentMenu = MENU_OPTIONS;
  refreshSelectors();
}

// ---- Display ---------------------------------------------------------------

namespace {

// In the options' rows and look.
const OptionRow displayRows[] = {
    {150, "Fullscreen", ACTION_SCREEN_MODE, 155, "Screen"},
    {190, "Auto", ACTION_SCALE, 195, "Scale"},
    {230, "No Limit", ACTION_FRAME_LIMIT, 235, "Frame Limit"},
    {270, "16 bits", ACTION_COLOUR_DEPTH, 275, "Colour Depth"},
};

// The line under the rows that says when a new colour depth takes effect.
constexpr int DISPLAY_NOTE_Y = 330;

}  // namespace

void openDisplayPage() {
  addPanel(50, 85, 540, 385);
  addLabel(320, 110, "Display", makecol(255, 255, 0));
  addLabel(320, 118, "_______", makecol(200, 200, 0));
  for (const OptionRow& row : displayRows) {
    addSelector(475, row.selectorY, 150, 15, row.initialText, row.action);
    addLabel(190, row.labelY, row.label, white());
  }
  addLabel(320, DISPLAY_NOTE_Y, "", makecol(255, 255, 0));
  addLabel(320, 355, "Screen, scale and frame limit change at once.", white());
  addButton(210, 430, 220, 25, "Back to Options", ACTION_GAME_OPTIONS);
  session.currentMenu = MENU_DISPLAY;
  refreshSelectors();
}

namespace {

// A text for each of the values 0 and 1; other values keep the text shown.
void pickOfTwo(MenuItem* selector, int value, const char* zero, const char* one) {
  if (value == 0) setItemText(selector, zero);
  if (value == 1) setItemText(selector, one);
}

const char* const difficultyTexts[] = {"Easy", "Normal", "Hard", "Impossible"};
const char* const percentTexts[] = {"0%",  "10%", "20%", "30%", "40%", "50%",
                                           "60%", "70%", "80%", "90%", "100%"};

namespace {

// Only whole tens of percent have a text; a volume between them (the default
// 128 is 51%) keeps what the selector showed before.
void refreshVolumeText(MenuItem* selector, int volume) {
  int percent = (int)(volume * 0.004f * 100);
  if (percent >= 0 && percent <= 100 && percent % 10 == 0)
    setItemText(selector, percentTexts[percent / 10]);
}

}  // namespace

}  // namespace

namespace {

const char* const scaleTexts[] = {"Auto", "1x", "2x", "3x", "4x", "Fit"};

void setFrameLimitText(MenuItem* selector, int limit) {
  char text[24];
  if (limit <= 0)
    std::snprintf(text, sizeof text, "No Limit");
  else
    std::snprintf(text, sizeof text, "%d a second", limit);
  setItemText(selector, text);
}

const char* colourDepthText(int depth) {
  switch (depth) {
    case 24: return "24 bits";
    case 32: return "32 bits";
    default: return "16 bits";
  }
}

// The colour depth applies from the next start: the picture's bitmaps and
// every loaded picture are made at the depth the program started with.
void refreshDisplayNote() {
  if (session.currentMenu != MENU_DISPLAY) return;
  int running = session.backBuffer ? bitmap_color_depth(session.backBuffer) : settings.colourDepth;
  for (MenuItem* item = session.menuItems; item; item = item->next)
    if (item->itemKind == ITEM_LABEL && item->y == DISPLAY_NOTE_Y)
      setItemText(item, settings.colourDepth == running
                            ? ""
                            : "The new colour depth is used from the next start.");
}

}  // namespace

void refreshSelectors() {
  for (MenuItem* item = session.menuItems; item; item = item->next)
    if (item->itemKind == ITEM_SELECTOR) refreshSelectorText(item);
  refreshDisplayNote();
}

void refreshSelectorText(MenuItem* selector) {
  switch (selector->action) {
    case ACTION_DIFFICULTY:
      if (settings.difficulty >= 1 && settings.difficulty <= 4) setItemText(selector, difficultyTexts[settings.difficulty - 1]);
      break;
    case ACTION_CONTROL_STYLE: pickOfTwo(selector, settings.absoluteControl, "Relative", "Absolute"); break;
    case ACTION_MOUSE_WHEEL: pickOfTwo(selector, settings.useMouseWheel, "Disabled", "Enabled"); break;
    case ACTION_SOUND_VOLUME: refreshVolumeText(selector, settings.sfxVolume); break;
    case ACTION_MUSIC_VOLUME: refreshVolumeText(selector, settings.musicVolume); break;
    case ACTION_WINDOW_MODE: setItemText(selector, settings.fullscreen ? "Fullscreen" : "Windowed"); break;
    case ACTION_PARTICLE_BLENDING:
      setItemText(selector, settings.particleBlending ? "Alpha Blending" : "Solid Fill");
      break;
    case ACTION_MEMBRANES: setItemText(selector, settings.showMembranes ? "Enabled" : "Disabled"); break;
    case ACTION_LIGHT_FLASHES: pickOfTwo(selector, settings.lightFlashes, "Disabled", "Enabled"); break;
    case ACTION_SCREEN_MODE: setItemText(selector, settings.fullscreen ? "Fullscreen" : "Window"); break;
    case ACTION_SCALE:
      setItemText(selector, settings.windowScale >= 0 && settings.windowScale <= 5
                                ? scaleTexts[settings.windowScale]
                                : "Auto");
      break;
    case ACTION_FRAME_LIMIT: setFrameLimitText(selector, settings.frameLimit); break;
    case ACTION_COLOUR_DEPTH: setItemText(selector, colourDepthText(settings.colourDepth)); break;
    default: break;
  }
}

// ---- Credits ---------------------------------------------------------------

struct CreditLine {
  int y;
  const char* text;
  // Held as components because the table is filled before a colour depth is chosen; openCredits
  // packs them when the page is built.
  int red, green, blue;
};

namespace {

const CreditLine creditLines[] = {
    {110, "Credits", 255, 255, 0},
    {118, "___________", 200, 200, 0},
    {155, "Programming & Design", 0, 255, 0},
    {180, "The Quellbane developers", 255, 255, 255},
    {225, "Music & Misc. Art", 0, 255, 0},
    {250, "Composed by Quellbane's own generator", 255, 255, 255},
    {295, "Additional Art", 0, 255, 0},
    {320, "Drawn in code by the Quellbane developers", 255, 255, 255},
    {365, "Most Backgrounds & Sound Effects", 0, 255, 0},
    {390, "Made by Quellbane's own generator", 255, 255, 255},
};

}  // namespace

void openCredits() {
  addPanel(120, 90, 380, 380);
  for (const CreditLine& line : creditLines)
    addLabel(310, line.y, line.text, makecol(line.red, line.green, line.blue));
  addButton(200, 425, 220, 25, "Return to Main Menu", ACTION_MAIN_MENU);
  addButton(428, 425, 64, 25, "Records", ACTION_RECORDS_PAGE);
  session.currentMenu = MENU_CREDITS;
}

// ---- Are you sure? ---------------------------------------------------------

void openConfirmation(int action) {
  addPanel(170, 175, 300, 125);
  addLabel(320, 197, "Are you sure?", makecol(255, 255, 0));
  addLabel(320, 225, "The game in progress will be lost.", white());
  int yes = action == ACTION_SURVIVAL_MODE ? ACTION_CONFIRM_SURVIVAL : ACTION_CONFIRM_NEW_GAME;
  addButton(195, 255, 110, 25, "Yes", yes);
  addButton(335, 255, 110, 25, "No", ACTION_CONFIRM_NO);
  session.currentMenu = MENU_CONFIRM;
}

// ---- Ship selection --------------------------------------------------------

void openShipSelection() {
  addPanel(35, 90, 560, 380);
  addLabel(315, 110, "Ship Selection", makecol(255, 255, 0));
  addLabel(315, 118, "_____________________", makecol(200, 200, 0));
  addLabel(80, 170, "Thrust", white());
  addLabel(255, 170, "Top Speed", white());
  addLabel(110, 270, "Hull Strength", white());
  addLabel(265, 270, "Ammo Regen.", white());
  session.shipNameLabel = addLabel(480, 170, "Ship Name", white());
  addLabel(480, 176, "______________", makecol(200, 200, 200));
  session.startButton = addButton(235, 395, 160, 25, "Start Game", ACTION_START_GAME);
  // The bar between the arrows holds the words "Previous" and "Next" as
  // buttons of their own with the arrows' action, so they do what they say.
  // Code 18 has no text of its own, so the bar's empty caption stays.
  addSelector(315, 435, 420, 15, "", ACTION_SHIP_MODEL);
  addButton(110, 430, 140, 19, "Previous", ACTION_SHIP_MODEL);
  addButton(380, 430, 140, 19, "Next", ACTION_SHIP_MODEL);
  session.currentMenu = MENU_SHIP_SELECTION;
  refreshShipSelection();
}

void refreshShipSelection() {
  if (!world.playerShip) return;
  int model = world.playerShip->shipModel;
  if (model < 1 || model > SHIP_MODELS) return;
  bool unlocked = world.shipUnlocked[model - 1] != 0;
  if (session.shipNameLabel) setItemText(session.shipNameLabel, unlocked ? shipNames[model - 1] : "Not Unlocked");
  if (session.startButton) session.startButton->disabled = unlocked ? 0 : 1;
}

struct StatBarPlace {
  int x, y;
};

namespace {

// Thrust, top speed, hull strength, ammo regeneration: the ship table's order.
const StatBarPlace statBarPlaces[4] = {{60, 200}, {220, 200}, {60, 300}, {220, 300}};

// Keeps a brightened component within makecol's range: 128 at 1.7 gives 217, while 200 would give
// 340 and is held at 255.
int clampedScale(int component, double factor) {
  int value = (int)(component * factor);
  return value > 255 ? 255 : value;
}

void drawShipBox(int model, int chosenModel) {
  int x = 414 + 30 * (model - 1);
  bool chosen = model == chosenModel;
  int c = world.shipUnlocked[model - 1] ? session.menuColour : makecol(128, 128, 128);
  if (chosen)
    c = makecol(clampedScale(getr(c), 1.7), clampedScale(getg(c), 1.7),
                clampedScale(getb(c), 1.7));
  int d = makecol((int)(getr(c) * 0.5), (int)(getg(c) * 0.5), (int)(getb(c) * 0.5));
  gradientRect(session.backBuffer, x + 1, 355, x + 19, 373, c, c, d, d);
  additiveOutline(x, 354, x + 20, 374, c, 128);
  if (chosen) {
    additiveOutline(x - 1, 353, x + 21, 375, c, 64);
    additiveOutline(x - 2, 352, x + 22, 376, c, 32);
  }
}

}  // namespace

void drawShipSelectionExtras() {
  if (!world.playerShip) return;
  int model = world.playerShip->shipModel;
  if (model < 1 || model > SHIP_MODELS) return;
  const ShipModel& row = shipTable[model - 1];
  bool unlocked = world.shipUnlocked[model - 1] != 0;
  for (int i = 0; i < 4; i++)
    drawStatBar(statBarPlaces[i].x, statBarPlaces[i].y, unlocked ? row.ratings[i] : 0);
  BITMAP* preview = makeShipPreview(model, true);
  draw_sprite(session.backBuffer, preview, 400, 190);
  destroy_bitmap(preview);
  for (int k = 1; k <= SHIP_MODELS; k++) drawShipBox(k, model);
}
