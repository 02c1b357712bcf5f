// The menu model and the four screens: building, the mouse pass and its click
// rule, the action codes, the keys, the looks, and ship selection's extras.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/tick.h"
#include "base/assets.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/sound.h"
#include "flow/survival.h"
#include "base/controls.h"
#include "flow/world.h"
#include "front/controls_page.h"
#include "front/menu.h"
#include "front/screens.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "view/banners.h"

namespace {

// Indexed in the order in which settingValue() numbers the settings, so the entries can't be
// reordered on their own. Should SETTING_COUNT grow, the entries left out here become zero. The
// layout tests rest on these numbers: 2 reads as "Normal" and both 128s as "50%".
const int defaultSettings[SETTING_COUNT] = {0, 1, 1, 128, 128, 1, 16, 1, 2, 1};

// A 32-bit headless world with a font, the menu colour, default settings,
// five small ship sprites (a red square on the mask colour) and the ship.
class Menus : public ::testing::Test {
 protected:
  // GoogleTest runs this after the fixture's members are constructed, so arena already exists. The
  // order inside matters too: the sprites and the ship must be there before selectShip(1), because
  // choosing a model points the ship at its entry in shipSprites.
  void SetUp() override {
    assetStore.gameFont = font;
    session.menuColour = makecol(170, 120, 0);
    for (int i = 0; i < SETTING_COUNT; i++) settingValue(settings, i) = defaultSettings[i];
    for (int i = 0; i < SHIP_MODELS; i++) {
      // Model 1 alone starts unlocked. The tests for locked models step to model 2 or 3 and rely
      // on finding it locked.
      world.shipUnlocked[i] = i == 0;
      assetStore.shipSprites[i] = create_bitmap(20, 20);
      clear_to_color(assetStore.shipSprites[i], makecol(255, 0, 255));
      // Rows and columns 5 to 14 are red, both ends included. The sprite's middle, (10, 10), is
      // therefore solid, and a border of mask colour surrounds it.
      rectfill(assetStore.shipSprites[i], 5, 5, 14, 14, makecol(200, 50, 50));
    }
    world.playerShip = newObject(KIND_SHIP);
    addObject(world, world.playerShip);
    selectShip(1);
    world.survivalMode = false;
    // A click needs a change from up to pressed. Starting from CLICK_UP lets the first pressed
    // pass of each test count as a new press.
    session.clickState = CLICK_UP;
    pointAt(0, 0);
  }
  // The session, the world and the asset store are globals, so anything left in them would reach
  // the next test. The sprites are destroyed and their pointers set to null, the unlocks go back
  // to model 1 alone, and held keys and buttons are released.
  void TearDown() override {
    clearMenu();
    session.currentMenu = MENU_NONE;
    for (int i = 0; i < SHIP_MODELS; i++) {
      destroy_bitmap(assetStore.shipSprites[i]);
      assetStore.shipSprites[i] = nullptr;
      world.shipUnlocked[i] = i == 0;
    }
    world.tickInput.keys = 0;
    world.tickInput.buttons = 0;
  }

  // Sets the input without running a pass, so nothing is hovered or clicked until drawMenu() or a
  // tick reads it.
  static void pointAt(int x, int y, bool pressed = false) {
    world.tickInput.pointerX = x;
    world.tickInput.pointerY = y;
    world.tickInput.buttons = pressed ? 1 : 0;
  }
  // One frame's menu pass with the pointer at (x, y).
  static void pass(int x, int y, bool pressed = false) {
    // drawMenu() draws the items, updates the hover and the click state, and hands back the
    // clicked item or null. The action runs afterwards because it may clear the list that was
    // being drawn; from then on the clicked item must not be used.
    pointAt(x, y, pressed);
    if (MenuItem* clicked = drawMenu(session.backBuffer, session.menuColour, {world.tickInput.pointerX, world.tickInput.pointerY, world.tickInput.buttons}))
      activateItem(clicked);
  }
  // Press and release over a point, as a player clicks.
  static void click(int x, int y) {
    // The pressed pass is the one that clicks. The released pass carries out nothing, but it
    // brings the state back to CLICK_UP, without which the next click would count as a button
    // still held.
    pass(x, y, true);
    pass(x, y, false);
  }
  // A button's x and y are its top left corner, so half the size leads to its middle. Both
  // coordinates are worked out before the first pass, which matters because the click may replace
  // the whole menu, this button included.
  static void clickButton(const MenuItem* button) {
    click(button->x + button->w / 2, button->y + button->h / 2);
  }
  // Walks the list from its head, so the result keeps list order: panels come first and the other
  // items follow in the order they were added. The tests index into the result and depend on that.
  // The pointers last until the menu is cleared or another screen opens.
  static std::vector<MenuItem*> itemsOfKind(int kind) {
    std::vector<MenuItem*> found;
    for (MenuItem* item = session.menuItems; item; item = item->next)
      if (item->itemKind == kind) found.push_back(item);
    return found;
  }
  // Finds the first button whose caption matches exactly, or null. Many tests use the null to show
  // that a button is absent, as with "Resume Game" when no game runs.
  static MenuItem* button(const char* caption) {
    for (MenuItem* item : itemsOfKind(ITEM_BUTTON))
      if (std::strcmp(item->text, caption) == 0) return item;
    return nullptr;
  }
  // The arrows carry the same action code as their selector, so the search goes through items of
  // the selector kind; matching on the code alone could return an arrow.
  static MenuItem* selector(int action) {
    for (MenuItem* item : itemsOfKind(ITEM_SELECTOR))
      if (item->action == action) return item;
    return nullptr;
  }
  // The "<" or ">" button that follows a selector.
  static MenuItem* arrow(int action, bool up) {
    // addSelector() puts the box, "<" and ">" next to each other in the list, so one step from the
    // box is down and two steps are up. The screen with this selector must be open, since a
    // missing box would be followed as a null pointer.
    MenuItem* box = selector(action);
    return up ? box->next->next : box->next;
  }
  // Empties the list before building, so the screen under test holds the builder's items alone,
  // whatever the test had open before.
  static void openFresh(void (*builder)()) {
    clearMenu();
    builder();
  }

  TestWorld arena{32};
};

// ---- Building ------------------------------------------------------------

TEST_F(Menus, SelectorArrowsSitTwoPixelsOutsideTheBox) {
  // The selector's x is its middle. For the options row the box starts at 475 - 75 = 400, so the
  // left arrow starts at 400 - 2 - 18 = 380, and the right one at 475 + 75 + 2 = 552. For the odd
  // width the box starts at 100 - 25 = 75 and ends at 75 + 51 = 126, which puts the right arrow at
  // 128. The arrow widths match 12 percent of the box, cut to whole pixels: 420 gives 50.4, so 50.
  struct Case {
    int x, y, w, h;
    int leftX, rightX, arrowWidth;
  } cases[] = {
      {475, 220, 150, 15, 380, 552, 18},  // an options row
      {315, 435, 420, 15, 53, 527, 50},   // ship selection's previous / next
      {100, 50, 51, 10, 67, 128, 6},      // odd width: the right half is the larger
  };
  for (const Case& c : cases) {
    clearMenu();
    MenuItem* box = addSelector(c.x, c.y, c.w, c.h, "value", 8);
    ASSERT_EQ(box, session.menuItems);
    MenuItem* left = box->next;
    MenuItem* right = left->next;
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->next, nullptr);
    for (MenuItem* a : {left, right}) {
      EXPECT_EQ(a->itemKind, ITEM_BUTTON);
      EXPECT_EQ(a->action, 8);
      // Vertically the arrows line up with the drawn box, whose top lies h / 2 above the
      // selector's y and whose height is h + 9. For y 220 and h 15 that is a top of 213 and a
      // height of 24.
      EXPECT_EQ(a->y, c.y - c.h / 2);
      EXPECT_EQ(a->w, c.arrowWidth);
      EXPECT_EQ(a->h, c.h + 9);
    }
    EXPECT_STREQ(left->text, "<");
    EXPECT_STREQ(right->text, ">");
    EXPECT_EQ(left->x, c.leftX);
    EXPECT_EQ(right->x, c.rightX);
  }
}

// Items are drawn in list order, so a panel has to stand at the head to be painted first and lie
// under the rest, even when it is added last. Buttons and labels keep the order in which they were
// added.
TEST_F(Menus, PanelsGoToTheFrontAndClearingForgetsTheScreen) {
  MenuItem* first = addButton(0, 0, 10, 10, "a", 2);
  MenuItem* label = addLabel(5, 5, "b", 0);
  MenuItem* panel = addPanel(0, 0, 50, 50);
  EXPECT_EQ(session.menuItems, panel);
  EXPECT_EQ(panel->next, first);
  EXPECT_EQ(first->next, label);
  // These session pointers refer to items in the list. Clearing must reset them along with it, or
  // the next pass would follow them into items that are gone.
  session.footerLabel = session.shipNameLabel = label;
  session.startButton = session.hoveredItem = first;
  clearMenu();
  EXPECT_EQ(session.menuItems, nullptr);
  EXPECT_EQ(session.footerLabel, nullptr);
  EXPECT_EQ(session.shipNameLabel, nullptr);
  EXPECT_EQ(session.startButton, nullptr);
  EXPECT_EQ(session.hoveredItem, nullptr);
}

TEST_F(Menus, MainMenuHasSixButtonsInAGameAndFiveWithout) {
  struct Expected {
    const char* caption;
    int action;
  };
  const Expected inGame[] = {{"Resume Game", 4}, {"New Game", 16}, {"Survival Mode", 17},
                             {"Game Options", 2}, {"Credits", 15},  {"Exit", 3}};
  // Mode 1 is the one with a game to resume; 0 and 2 must both give the shorter menu.
  for (int mode : {1, 0, 2}) {
    SCOPED_TRACE(mode);
    world.screenMode = mode;
    openFresh(openMainMenu);
    EXPECT_EQ(session.currentMenu, MENU_MAIN);
    std::vector<MenuItem*> buttons = itemsOfKind(ITEM_BUTTON);
    bool inAGame = mode == 1;
    ASSERT_EQ(buttons.size(), inAGame ? 6u : 5u);
    // Without a game the expected list starts one entry later, skipping "Resume Game"; the other
    // five buttons keep their order and codes.
    const Expected* expected = inAGame ? inGame : inGame + 1;
    int firstY = inAGame ? 130 : 145;
    for (size_t i = 0; i < buttons.size(); i++) {
      EXPECT_STREQ(buttons[i]->text, expected[i].caption);
      EXPECT_EQ(buttons[i]->action, expected[i].action);
      EXPECT_EQ(buttons[i]->x, 220);
      EXPECT_EQ(buttons[i]->w, 200);
      EXPECT_EQ(buttons[i]->h, 24);
    }
    // The first and the last button pin down the layout. Five buttons run from 145 to 345, 50
    // apart, which puts "Game Options" at 245, where the edge test below expects it. Six have to
    // start higher and end lower.
    EXPECT_EQ(buttons[0]->y, firstY);
    EXPECT_EQ(buttons.back()->y, inAGame ? 375 : 345);
    // The footer panel was added last, so it lies at the front.
    EXPECT_EQ(session.menuItems->itemKind, ITEM_PANEL);
    EXPECT_EQ(session.menuItems->y, 425);
    // Each new panel goes in front of the earlier ones, so the menu's own panel, added before the
    // footer's, is second in the list.
    EXPECT_EQ(session.menuItems->next->y, 110);
    ASSERT_NE(session.footerLabel, nullptr);
    EXPECT_EQ(session.footerLabel->x, 320);
    EXPECT_EQ(session.footerLabel->y, 445);
    EXPECT_STREQ(session.footerLabel->text, "");
  }
}

TEST_F(Menus, OptionsScreenLayout) {
  openFresh(openOptions);
  EXPECT_EQ(session.currentMenu, MENU_OPTIONS);
  struct Row {
    int y;
    const char* text;
    int action;
    int labelY;
    const char* label;
  } rows[] = {
      {115, "Normal", 5, 120, "Difficulty Level"},
      {150, "Relative", 6, 155, "Ship Control Style"},
      {185, "Enabled", 7, 190, "Mouse-Wheel Weapon Select"},
      {220, "50%", 8, 225, "Sound Volume"},
      {255, "50%", 9, 260, "Music Volume"},
      {290, "Fullscreen", 10, 295, "Window Mode"},
      // The texts show the (default) settings from the moment the page opens.
      {325, "Alpha Blending", 11, 330, "Particle Blending"},
      {360, "Enabled", 12, 365, "Translucent Membranes"},
      {395, "Enabled", 14, 400, "Light Flashes"},
  };
  // Nine selectors in list order match the rows above one for one. Codes 5 to 12 and 14 are
  // settings; 13 is the button back to the main menu, which is why the codes skip it.
  std::vector<MenuItem*> selectors = itemsOfKind(ITEM_SELECTOR);
  ASSERT_EQ(selectors.size(), 9u);
  for (size_t i = 0; i < 9; i++) {
    const Row& row = rows[i];
    MenuItem* box = selectors[i];
    EXPECT_EQ(box->x, 475);
    EXPECT_EQ(box->y, row.y);
    EXPECT_EQ(box->w, 150);
    EXPECT_EQ(box->h, 15);
    EXPECT_STREQ(box->text, row.text);
    EXPECT_EQ(box->action, row.action);
    // Each selector is followed by its two arrows and then by the label of its row, so the label
    // is three steps on. Adding an item between them on the options page would break this walk.
    MenuItem* label = box->next->next->next;
    EXPECT_EQ(label->itemKind, ITEM_LABEL);
    EXPECT_EQ(label->x, 190);
    EXPECT_EQ(label->y, row.labelY);
    // Level with the selector's drawn box (top y - h / 2, h + 9 tall).
    int rowCentre = box->y - box->h / 2 + (box->h + 9) / 2;
    // For the first row the box centre is 115 - 7 + 12 = 120, exactly the label's y. Two pixels of
    // play allow for the whole-number divisions.
    EXPECT_LE(std::abs(label->y - rowCentre), 2) << row.label;
    EXPECT_STREQ(label->text, row.label);
    EXPECT_EQ(rgbOf(label->colour), (Rgb{255, 255, 255}));
  }
  MenuItem* back = button("Return to Main Menu");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->x, 210);
  EXPECT_EQ(back->y, 430);
  EXPECT_EQ(back->w, 220);
  EXPECT_EQ(back->h, 25);
  EXPECT_EQ(back->action, 13);
  EXPECT_EQ(session.menuItems->itemKind, ITEM_PANEL);
  EXPECT_EQ(session.menuItems->x, 50);
  EXPECT_EQ(session.menuItems->h, 385);
}

TEST_F(Menus, CreditsAndShipSelectionLayout) {
  openFresh(openCredits);
  EXPECT_EQ(session.currentMenu, MENU_CREDITS);
  std::vector<MenuItem*> labels = itemsOfKind(ITEM_LABEL);
  ASSERT_EQ(labels.size(), 10u);
  const int ys[] = {110, 118, 155, 180, 225, 250, 295, 320, 365, 390};
  for (size_t i = 0; i < labels.size(); i++) {
    EXPECT_EQ(labels[i]->x, 310);
    EXPECT_EQ(labels[i]->y, ys[i]);
  }
  EXPECT_STREQ(labels[0]->text, "Credits");
  EXPECT_STREQ(labels[8]->text, "Most Backgrounds & Sound Effects");
  EXPECT_EQ(rgbOf(labels[2]->colour), (Rgb{0, 255, 0}));
  // After the two heading lines the labels come in pairs, the task at an even index and the credit
  // at the odd one after it, so these four are the credit lines.
  for (int i : {3, 5, 7, 9}) {
    EXPECT_NE(std::strstr(labels[i]->text, "Quellbane"), nullptr) << labels[i]->text;
    // Every line fits inside the panel, which spans x 120 to 500.
    EXPECT_LE(text_length(assetStore.gameFont, labels[i]->text), 370);
  }
  MenuItem* back = button("Return to Main Menu");
  EXPECT_EQ(back->x, 200);
  EXPECT_EQ(back->y, 425);

  openFresh(openShipSelection);
  EXPECT_EQ(session.currentMenu, MENU_SHIP_SELECTION);
  ASSERT_NE(session.shipNameLabel, nullptr);
  // Named for the ship's model as the page opens, not by the first frame.
  EXPECT_STREQ(session.shipNameLabel->text, shipNames[world.playerShip->shipModel - 1]);
  EXPECT_EQ(session.shipNameLabel->x, 480);
  EXPECT_EQ(session.shipNameLabel->y, 170);
  // The session's pointer must be the very button in the list, because refreshing the page
  // disables the start button through it.
  ASSERT_EQ(session.startButton, button("Start Game"));
  EXPECT_EQ(session.startButton->x, 235);
  EXPECT_EQ(session.startButton->y, 395);
  EXPECT_EQ(session.startButton->w, 160);
  EXPECT_EQ(session.startButton->action, 1);
  // The box itself has no text. Its words are separate buttons lying on it, so that a click on a
  // word steps the model as a click on an arrow does.
  MenuItem* models = selector(18);
  EXPECT_STREQ(models->text, "");
  // The words on the bar are buttons inside it.
  for (const char* word : {"Previous", "Next"}) {
    MenuItem* b = button(word);
    ASSERT_NE(b, nullptr) << word;
    EXPECT_GE(b->x, models->x - models->w / 2);
    EXPECT_LE(b->x + b->w, models->x + models->w / 2);
    // The bar is drawn from 435 - 7 = 428 and is 15 + 9 = 24 pixels tall. A word must stay inside
    // it, from 428 to 452.
    EXPECT_GE(b->y, 428);
    EXPECT_LE(b->y + b->h, 428 + 24);
  }
  EXPECT_EQ(arrow(18, false)->x, 53);
  EXPECT_EQ(arrow(18, true)->x, 527);
  EXPECT_EQ(arrow(18, true)->y, 428);
}

// ---- The mouse pass ------------------------------------------------------

TEST_F(Menus, OnlyThePassInWhichTheButtonWentDownClicks) {
  world.screenMode = SCREEN_NO_GAME;
  openFresh(openMainMenu);
  MenuItem* options = button("Game Options");
  int cx = options->x + 100, cy = options->y + 12;

  // The state goes from up to pressed in this pass, with nothing under the pointer to click. By
  // the next pass it is held, so arriving over a button can no longer click it.
  pass(50, 50, true);  // pressed outside every button
  EXPECT_EQ(session.clickState, CLICK_PRESSED);
  pass(cx, cy, true);  // dragged onto "Game Options" while held
  EXPECT_EQ(session.clickState, CLICK_HELD);
  pass(cx, cy, true);
  EXPECT_EQ(session.currentMenu, MENU_MAIN);
  pass(cx, cy, false);
  EXPECT_EQ(session.clickState, CLICK_UP);
  EXPECT_EQ(session.currentMenu, MENU_MAIN);

  // Only now, after a released pass, is this a new press, and it clicks at once, without waiting
  // for the release.
  pass(cx, cy, true);
  EXPECT_EQ(session.currentMenu, MENU_OPTIONS);
}

TEST_F(Menus, AHeldArrowStepsOnce) {
  openFresh(openOptions);
  MenuItem* down = arrow(8, false);
  // The first of the five passes steps the volume, 128 - 25 = 103, and the four held ones leave it
  // there. The arrow's pointer stays usable throughout, because a step refreshes the texts of the
  // page without rebuilding its list.
  for (int i = 0; i < 5; i++) pass(down->x + 5, down->y + 5, true);
  EXPECT_EQ(settings.sfxVolume, 103);
}

TEST_F(Menus, TheClickRunsAfterTheWholeListIsDrawn) {
  world.screenMode = SCREEN_NO_GAME;
  openFresh(openMainMenu);
  // With the buffer blank, the colour checked at the end can have come from nowhere but the pass
  // below.
  clear_bitmap(session.backBuffer);
  MenuItem* options = button("Game Options");
  pass(options->x + 100, options->y + 12, true);
  EXPECT_EQ(session.currentMenu, MENU_OPTIONS);
  // "Exit" comes after "Game Options" in the list and was still drawn.
  EXPECT_EQ(pixelAt(session.backBuffer, 225, 357), rgbOf(session.menuColour));
}

// Both far edges belong to the button: 220 + 200 = 420 and 245 + 24 = 269 are still over it, and
// one pixel further is not. A button therefore covers one pixel more than its size each way.
TEST_F(Menus, ButtonEdgesCountAsOver) {
  world.screenMode = SCREEN_NO_GAME;
  openFresh(openMainMenu);
  MenuItem* options = button("Game Options");  // (220, 245) size 200 x 24
  struct Case {
    int x, y;
    bool over;
  } cases[] = {{220, 245, true},  {420, 269, true},  {420, 245, true},  {220, 269, true},
               {219, 257, false}, {421, 257, false}, {320, 244, false}, {320, 270, false}};
  for (const Case& c : cases) {
    pass(c.x, c.y);
    EXPECT_EQ(session.hoveredItem == options, c.over) << c.x << ", " << c.y;
  }
}

TEST_F(Menus, ADisabledButtonIsNeitherHoveredNorClicked) {
  world.screenMode = SCREEN_NO_GAME;
  openFresh(openMainMenu);
  MenuItem* options = button("Game Options");
  options->disabled = 1;
  click(options->x + 10, options->y + 10);
  EXPECT_EQ(session.hoveredItem, nullptr);
  EXPECT_EQ(session.currentMenu, MENU_MAIN);
  // Calling the action directly gets past the mouse pass, so this shows that activateItem() checks
  // the disabled mark for itself.
  activateItem(options);
  EXPECT_EQ(session.currentMenu, MENU_MAIN);
}

TEST_F(Menus, FooterDescribesTheHoveredButton) {
  world.screenMode = SCREEN_PLAYING;
  openFresh(openMainMenu);
  struct Case {
    const char* caption;
    const char* footer;
  } cases[] = {
      {"Resume Game", "Continue your journey onward!"},
      {"New Game", "Begin a new game in 'story' mode"},
      {"Survival Mode", "Survive against hordes of cells to gain new ships and more.."},
      {"Game Options", "Configure controls, graphics settings, and difficulty"},
      {"Credits", "The fine folks who made Quellbane possible"},
      {"Exit", "Don't even THINK about it!"},
  };
  for (const Case& c : cases) {
    MenuItem* b = button(c.caption);
    // Hovering is enough; the footer is set within the same pass, with no button pressed.
    pass(b->x + 5, b->y + 5);
    EXPECT_STREQ(session.footerLabel->text, c.footer);
  }
  pass(200, 120);  // from "Exit" onto the panel background
  EXPECT_STREQ(session.footerLabel->text, productLine);
  EXPECT_NE(std::strstr(productLine, "Quellbane v2.0"), nullptr);

  // Action 0 has no footer text of its own. Hovering such a button leaves the footer as it was,
  // which is different from hovering nothing, where the product line comes back.
  addButton(20, 20, 40, 20, "Other", 0);
  pass(30, 30);
  EXPECT_STREQ(session.footerLabel->text, productLine);
  // The product line was already showing above, so that check could not tell "kept" from "reset".
  // Going over "Exit" first puts a different text there, and it must survive the move.
  pass(button("Exit")->x + 5, button("Exit")->y + 5);
  pass(30, 30);
  EXPECT_STREQ(session.footerLabel->text, "Don't even THINK about it!");
}

TEST_F(Menus, MusicVolumeReachesTheMusicAtOnce) {
  // The music library takes a plain function pointer, so the lambda cannot capture anything, and
  // the list it records into has to be static.
  static std::vector<int> volumes;
  MusicLibrary saved = musicLibrary;
  musicLibrary.setVolume = [](int volume) { volumes.push_back(volume); };
  openFresh(openOptions);
  activateItem(arrow(9, false));
  activateItem(arrow(9, true));
  // This one steps the effects volume. It must not reach the music, so the record ends with two
  // entries, 103 and then 128.
  activateItem(arrow(8, true));
  musicLibrary = saved;
  EXPECT_EQ(volumes, (std::vector<int>{103, 128}));
}

// ---- Action codes --------------------------------------------------------

TEST_F(Menus, VolumeStepsAndStops) {
  openFresh(openOptions);
  for (int action : {8, 9}) {
    int& volume = action == 8 ? settings.sfxVolume : settings.musicVolume;
    volume = 128;
    for (int expected : {103, 78, 53, 28, 3, 0, 0}) {
      activateItem(arrow(action, false));
      EXPECT_EQ(volume, expected);
    }
    volume = 128;
    for (int expected : {153, 178, 203, 228, 253, 253}) {
      activateItem(arrow(action, true));
      EXPECT_EQ(volume, expected);
    }
    volume = 300;
    activateItem(arrow(action, true));
    EXPECT_EQ(volume, 300);
    activateItem(arrow(action, false));
    EXPECT_EQ(volume, 275);
    volume = -10;
    activateItem(arrow(action, false));
    EXPECT_EQ(volume, -10);
  }
}

// Stepping up from 4 or more gives 1, and stepping down from 1 or less gives 4; other values move
// by one, so 7 goes down through 6 and 5. Testing the limit before the arithmetic keeps INT_MAX +
// 1 and INT_MIN - 1, which would overflow, from being computed.
TEST_F(Menus, DifficultyStepsAndWraps) {
  openFresh(openOptions);
  struct Case {
    int from;
    bool up;
    int to;
  } cases[] = {{4, true, 1}, {1, false, 4}, {2, true, 3}, {3, false, 2},
               {7, true, 1}, {7, false, 6}, {5, false, 4}, {0, true, 1},
               {INT_MAX, true, 1}, {INT_MIN, false, 4}, {INT_MIN, true, INT_MIN + 1}};
  for (const Case& c : cases) {
    settings.difficulty = c.from;
    activateItem(arrow(5, c.up));
    EXPECT_EQ(settings.difficulty, c.to) << c.from << (c.up ? " up" : " down");
  }
}

TEST_F(Menus, TogglesTurnZeroIntoOneAndAnythingElseIntoZero) {
  openFresh(openOptions);
  struct Toggle {
    int action;
    int* setting;
  } toggles[] = {{6, &settings.absoluteControl}, {7, &settings.useMouseWheel},  {10, &settings.fullscreen},
                 {11, &settings.particleBlending}, {12, &settings.showMembranes}, {14, &settings.lightFlashes}};
  for (const Toggle& t : toggles) {
    // A toggle has two states, so both arrows must do the same thing.
    for (bool up : {false, true}) {
      for (auto [from, to] : {std::pair{0, 1}, {1, 0}, {5, 0}, {-1, 0}}) {
        *t.setting = from;
        activateItem(arrow(t.action, up));
        EXPECT_EQ(*t.setting, to) << "code " << t.action << " from " << from;
      }
    }
  }
}

// A value with no text of its own leaves the text the screen was built with, hence "Normal" for
// difficulty 7 and "50%" for the volumes 3, 300 and -25. Most switches read any value but zero as
// on, while the control style reads "Absolute" for 1 and "Relative" for 2.
TEST_F(Menus, SelectorTextsFollowTheirSettings) {
  struct Case {
    int action;
    int* setting;
    int value;
    const char* text;  // after one pass from the screen as built
  } cases[] = {
      {5, &settings.difficulty, 1, "Easy"},          {5, &settings.difficulty, 4, "Impossible"},
      {5, &settings.difficulty, 7, "Normal"},        {5, &settings.difficulty, 0, "Normal"},
      {6, &settings.absoluteControl, 1, "Absolute"}, {6, &settings.absoluteControl, 2, "Relative"},
      {7, &settings.useMouseWheel, 0, "Disabled"},   {7, &settings.useMouseWheel, -1, "Enabled"},
      {8, &settings.sfxVolume, 0, "0%"},             {8, &settings.sfxVolume, 25, "10%"},
      {8, &settings.sfxVolume, 250, "100%"},         {8, &settings.sfxVolume, 3, "50%"},
      {8, &settings.sfxVolume, 300, "50%"},          {8, &settings.sfxVolume, -25, "50%"},
      {9, &settings.musicVolume, 175, "70%"},        {9, &settings.musicVolume, 128, "50%"},
      {10, &settings.fullscreen, 0, "Windowed"},     {10, &settings.fullscreen, -1, "Fullscreen"},
      {11, &settings.particleBlending, 1, "Alpha Blending"},
      {11, &settings.particleBlending, 0, "Solid Fill"},
      {12, &settings.showMembranes, 0, "Disabled"},  {12, &settings.showMembranes, 9, "Enabled"},
      {14, &settings.lightFlashes, 0, "Disabled"},   {14, &settings.lightFlashes, 2, "Enabled"},
  };
  for (const Case& c : cases) {
    // Each case starts from the defaults, so the setting under test is the one that differs.
    for (int i = 0; i < SETTING_COUNT; i++) settingValue(settings, i) = defaultSettings[i];
    *c.setting = c.value;
    openFresh(openOptions);
    pass(0, 0);
    EXPECT_STREQ(selector(c.action)->text, c.text) << "code " << c.action << " = " << c.value;
  }
  // Every step of 25 on the grid shows its tenth, once the page is refreshed
  // as every change of a setting refreshes it.
  openFresh(openOptions);
  for (int volume = 0; volume <= 250; volume += 25) {
    settings.sfxVolume = volume;
    // Writing the setting directly skips the refresh that stepping it brings, so the texts have to
    // be refreshed by hand before they are read.
    refreshSelectors();
    EXPECT_EQ(selector(8)->text, std::to_string(volume / 25 * 10) + "%");
  }
}

TEST_F(Menus, DifficultySevenKeepsNormalUntilAStepReachesTheRange) {
  settings.difficulty = 7;
  openFresh(openOptions);
  pass(0, 0);
  EXPECT_STREQ(selector(5)->text, "Normal");
  clickButton(arrow(5, true));
  pass(0, 0);
  EXPECT_EQ(settings.difficulty, 1);
  EXPECT_STREQ(selector(5)->text, "Easy");

  settings.difficulty = 7;
  openFresh(openOptions);
  // Going down, 6 and 5 are still outside the range and keep "Normal"; the step to 4 is the first
  // with a text of its own, "Impossible".
  for (auto [value, text] : {std::pair{6, "Normal"}, {5, "Normal"}, {4, "Impossible"}}) {
    clickButton(arrow(5, false));
    pass(0, 0);
    EXPECT_EQ(settings.difficulty, value);
    EXPECT_STREQ(selector(5)->text, text);
  }
}

TEST_F(Menus, NavigationCodesOpenTheirScreens) {
  struct Case {
    const char* caption;
    int menu;
  } cases[] = {{"Game Options", 2}, {"Credits", 3}, {"New Game", 4}, {"Survival Mode", 4}};
  // With no game running, New Game and Survival Mode open ship selection directly instead of
  // asking first.
  world.screenMode = SCREEN_NO_GAME;
  for (const Case& c : cases) {
    openFresh(openMainMenu);
    activateItem(button(c.caption));
    EXPECT_EQ(session.currentMenu, c.menu) << c.caption;
    if (c.menu == 4) {
      // Both buttons open the same screen; what tells them apart is the mode they leave in
      // survivalMode.
      EXPECT_EQ(world.survivalMode, std::strcmp(c.caption, "Survival Mode") == 0);
    } else {
      activateItem(button("Return to Main Menu"));
      EXPECT_EQ(session.currentMenu, MENU_MAIN);
    }
  }
}

TEST_F(Menus, ReturningToTheMainMenuEndsALostGame) {
  // Zero lives is still a game in play; the game counts as lost below zero. Going back with -1
  // therefore drops to mode 0 and takes "Resume Game" away.
  for (int lives : {0, -1}) {
    world.screenMode = SCREEN_PLAYING;
    world.playerShip->lives = lives;
    openFresh(openCredits);
    activateItem(button("Return to Main Menu"));
    EXPECT_EQ(session.currentMenu, MENU_MAIN);
    EXPECT_EQ(world.screenMode, lives < 0 ? 0 : 1);
    EXPECT_EQ(button("Resume Game") != nullptr, lives >= 0);
  }
}

TEST_F(Menus, ResumeExitAndUnknownCodes) {
  world.screenMode = SCREEN_PLAYING;
  world.paused = true;
  openFresh(openMainMenu);
  activateItem(button("Resume Game"));
  EXPECT_EQ(session.menuItems, nullptr);
  EXPECT_EQ(session.currentMenu, MENU_NONE);
  EXPECT_FALSE(world.paused);

  world.screenMode = SCREEN_NO_GAME;  // no game to lose: Exit ends at once
  session.running = true;
  openFresh(openMainMenu);
  activateItem(button("Exit"));
  EXPECT_FALSE(session.running);
  EXPECT_EQ(session.currentMenu, MENU_MAIN);
  session.running = true;

  // A code nobody handles must be ignored. The head of the list and the current menu are compared
  // afterwards to show that the screen was neither rebuilt nor left.
  MenuItem* odd = addButton(0, 0, 10, 10, "?", 99);
  MenuItem* none = addButton(0, 0, 10, 10, "?", 0);
  MenuItem* first = session.menuItems;
  activateItem(odd);
  activateItem(none);
  EXPECT_EQ(session.menuItems, first);
  EXPECT_EQ(session.currentMenu, MENU_MAIN);
}

// In the menu over a running game, New Game and Survival Mode ask first;
// "Yes" carries the action out, "No" and Escape go back to the menu with the
// game still paused. Without a game, or with the game lost, they act at once;
// Exit, which keeps the game for the next start, never asks.
TEST_F(Menus, EndingARunningGameAsksFirst) {
  struct Case {
    const char* caption;
    const char* answer;  // "Yes", "No" or "Escape"
    int menuAfter;
    bool runningAfter;
  };
  const Case cases[] = {
      {"New Game", "Yes", MENU_SHIP_SELECTION, true},
      {"Survival Mode", "Yes", MENU_SHIP_SELECTION, true},
      {"New Game", "No", MENU_MAIN, true},
      {"Survival Mode", "Escape", MENU_MAIN, true},
      {"New Game", "Escape", MENU_MAIN, true},
      {"Survival Mode", "No", MENU_MAIN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + ", " + c.answer);
    world.screenMode = SCREEN_PLAYING;
    world.paused = true;
    session.running = true;
    // Starting from the opposite mode makes the check after "Yes" meaningful, since the flag has
    // to be changed for it to pass.
    world.survivalMode = std::strcmp(c.caption, "New Game") == 0;  // the opposite of what is asked
    world.playerShip->lives = 2;
    openFresh(openMainMenu);
    activateItem(button(c.caption));
    ASSERT_EQ(session.currentMenu, MENU_CONFIRM);
    ASSERT_NE(button("Yes"), nullptr);
    ASSERT_NE(button("No"), nullptr);
    EXPECT_TRUE(session.running);
    EXPECT_EQ(world.screenMode, SCREEN_PLAYING);
    if (std::strcmp(c.answer, "Escape") == 0) {
      // Escape goes through logicTick(), as in play. The second tick with the key still down shows
      // that a key counts once for each press; otherwise one long press would also act on the main
      // menu it has just returned to.
      world.tickInput.keys = INPUT_ESCAPE;
      logicTick(world.tickInput);
      logicTick(world.tickInput);  // still held: the menu stays
      world.tickInput.keys = 0;
    } else {
      clickButton(button(c.answer));
    }
    EXPECT_EQ(session.running, c.runningAfter);
    if (c.runningAfter) {
      EXPECT_EQ(session.currentMenu, c.menuAfter);
    }
    EXPECT_TRUE(world.paused);
    if (c.menuAfter == MENU_MAIN) {
      EXPECT_NE(button("Resume Game"), nullptr);
    }
    if (c.menuAfter == MENU_SHIP_SELECTION) {
      EXPECT_EQ(world.survivalMode, std::strcmp(c.caption, "Survival Mode") == 0);
    }
  }
  // No game running, or the game lost: no question.
  for (int mode : {SCREEN_NO_GAME, SCREEN_PLAYING}) {
    world.screenMode = mode;
    // The two cases differ in why there is nothing to lose: in the first no game runs although
    // lives are left, in the second the game is on screen but its lives are spent.
    world.playerShip->lives = mode == SCREEN_PLAYING ? -1 : 2;
    openFresh(openMainMenu);
    activateItem(button("New Game"));
    EXPECT_EQ(session.currentMenu, MENU_SHIP_SELECTION) << "screen mode " << mode;
  }
  // The same running game that makes New Game ask lets Exit end the program at once.
  world.screenMode = SCREEN_PLAYING;
  world.playerShip->lives = 2;
  session.running = true;
  openFresh(openMainMenu);
  activateItem(button("Exit"));
  EXPECT_FALSE(session.running);
  EXPECT_EQ(session.currentMenu, MENU_MAIN);
  session.running = true;
}

// The Display page's selectors step their settings round and round, keep
// them for the player, and ask the program for a new graphics mode when full
// screen or the scale changed; a new colour depth waits for the next start.
TEST_F(Menus, DisplayPageStepsItsSettings) {
  world.screenMode = SCREEN_NO_GAME;
  openFresh(openOptions);
  activateItem(button("Display"));
  ASSERT_EQ(session.currentMenu, MENU_DISPLAY);
  ASSERT_NE(button("Back to Options"), nullptr);
  struct Step {
    int action;
    bool up;
    int* setting;
    int from, to;
    bool newMode;
    const char* text;
  };
  // Every selector wraps round. The scale runs from 0, "Auto", to 5, "Fit", and an unknown 9 steps
  // up to 1 as 0 would. A frame limit that is not on the list, such as 100, moves to the nearest
  // listed one in the direction taken, 120 or 75.
  const Step steps[] = {
      {ACTION_SCREEN_MODE, true, &settings.fullscreen, 1, 0, true, "Window"},
      {ACTION_SCREEN_MODE, false, &settings.fullscreen, 0, 1, true, "Fullscreen"},
      {ACTION_SCALE, true, &settings.windowScale, 0, 1, true, "1x"},
      {ACTION_SCALE, true, &settings.windowScale, 4, 5, true, "Fit"},
      {ACTION_SCALE, true, &settings.windowScale, 5, 0, true, "Auto"},
      {ACTION_SCALE, false, &settings.windowScale, 0, 5, true, "Fit"},
      {ACTION_SCALE, true, &settings.windowScale, 9, 1, true, "1x"},
      {ACTION_FRAME_LIMIT, true, &settings.frameLimit, 0, 30, false, "30 a second"},
      {ACTION_FRAME_LIMIT, true, &settings.frameLimit, 144, 0, false, "No Limit"},
      {ACTION_FRAME_LIMIT, false, &settings.frameLimit, 0, 144, false, "144 a second"},
      {ACTION_FRAME_LIMIT, true, &settings.frameLimit, 100, 120, false, "120 a second"},
      {ACTION_FRAME_LIMIT, false, &settings.frameLimit, 100, 75, false, "75 a second"},
      {ACTION_COLOUR_DEPTH, true, &settings.colourDepth, 16, 24, false, "24 bits"},
      {ACTION_COLOUR_DEPTH, true, &settings.colourDepth, 32, 16, false, "16 bits"},
      {ACTION_COLOUR_DEPTH, false, &settings.colourDepth, 16, 32, false, "32 bits"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.action) + (s.up ? " up from " : " down from ") +
                 std::to_string(s.from));
    *s.setting = s.from;
    // The request stays set until it is cleared, so it is reset before each step to show which
    // steps raise it themselves.
    session.displayChangeRequested = false;
    activateItem(arrow(s.action, s.up));
    EXPECT_EQ(*s.setting, s.to);
    EXPECT_EQ(session.displayChangeRequested, s.newMode);
    EXPECT_STREQ(selector(s.action)->text, s.text);
  }
  session.displayChangeRequested = false;
  // The back buffer is 32 bits here: 32 needs no restart, 16 does.
  auto note = [] {
    // The restart note is the label at y 330. If it were missing, the fallback text would match
    // neither expectation below, so a lost label cannot pass for an empty note.
    for (MenuItem* item : itemsOfKind(ITEM_LABEL))
      if (item->y == 330) return std::string(item->text);
    return std::string("<none>");
  };
  settings.colourDepth = 16;
  // Down from 16 wraps to 32, the depth already in use, so the note empties; the step up then
  // wraps back to 16 and brings it out.
  activateItem(arrow(ACTION_COLOUR_DEPTH, false));  // 32
  EXPECT_EQ(note(), "");
  activateItem(arrow(ACTION_COLOUR_DEPTH, true));  // 16
  EXPECT_NE(note().find("next start"), std::string::npos);
  activateItem(button("Back to Options"));
  EXPECT_EQ(session.currentMenu, MENU_OPTIONS);
}

// The Controls page: a row per action with four cells; choosing one makes
// the program wait for a press for it; the cells' texts (the player's
// bindings) stay out of the world hash; Defaults puts the game's own back.
TEST_F(Menus, ControlsPageChoosesACellAndLeavesBindingsOutOfTheHash) {
  world.screenMode = SCREEN_NO_GAME;
  openFresh(openOptions);
  activateItem(button("Controls"));
  ASSERT_EQ(session.currentMenu, MENU_CONTROLS);
  std::vector<MenuItem*> cells;
  // The cells come row by row, four to an action, so a cell's index is 4 x action + slot, with the
  // mouse slot at 2.
  for (MenuItem* item : itemsOfKind(ITEM_BUTTON))
    if (item->action == ACTION_BIND) cells.push_back(item);
  ASSERT_EQ(cells.size(), (size_t)CONTROL_COUNT * 4);
  uint64_t before = worldHash();
  bindControl(CONTROL_UP, SLOT_KEY_1, KEY_I);
  // Writes the new binding into the cell's text, so the hash is compared after the menu items
  // themselves have changed.
  refreshControlsPage();
  EXPECT_EQ(worldHash(), before);
  activateItem(cells[4 * CONTROL_MENU + 2]);  // Menu's mouse cell
  EXPECT_EQ(controlCapture.action, CONTROL_MENU);
  EXPECT_EQ(controlCapture.slot, SLOT_MOUSE);
  EXPECT_STREQ(cells[4 * CONTROL_MENU + 2]->text, "Press...");
  activateItem(button("Defaults"));
  EXPECT_EQ(controlCapture.action, -1);
  EXPECT_EQ(controlBindings[CONTROL_UP].keys[0], KEY_UP);
  // Starts waiting again, so that leaving the page can be seen to cancel it. Otherwise the next
  // key pressed elsewhere would be taken as a binding.
  activateItem(cells[0]);
  activateItem(button("Back to Options"));
  EXPECT_EQ(controlCapture.action, -1);
  EXPECT_EQ(session.currentMenu, MENU_OPTIONS);
}

TEST_F(Menus, ShipModelStepsWrapAndApplyTheModel) {
  openFresh(openShipSelection);
  struct Case {
    int from;
    bool next;
    int to;
  } cases[] = {{5, true, 1}, {1, false, 5}, {2, true, 3}, {3, false, 2}};
  for (const Case& c : cases) {
    // Models 2 to 5 are locked here and can still be stepped to, since locking affects starting a
    // game and not browsing. Models count from 1 while the sprites and the table count from 0,
    // hence the "- 1" below.
    selectShip(c.from);
    activateItem(arrow(18, c.next));
    EXPECT_EQ(world.playerShip->shipModel, c.to);
    EXPECT_EQ(world.playerShip->sprite, assetStore.shipSprites[c.to - 1]);
    EXPECT_FLOAT_EQ(world.playerShip->thrust, shipTable[c.to - 1].thrust);
  }
  // A click on the words steps as their arrows do.
  for (const Case& c : cases) {
    selectShip(c.from);
    clickButton(button(c.next ? "Next" : "Previous"));
    EXPECT_EQ(world.playerShip->shipModel, c.to) << (c.next ? "Next" : "Previous");
  }
}

// ---- Keys ----------------------------------------------------------------

TEST_F(Menus, EscapePausesAGameWithTheMainMenuOnce) {
  world.screenMode = SCREEN_PLAYING;
  world.paused = false;
  world.tickInput.keys |= INPUT_ESCAPE;
  logicTick(world.tickInput);
  EXPECT_EQ(session.currentMenu, MENU_MAIN);
  EXPECT_TRUE(world.paused);
  EXPECT_NE(button("Resume Game"), nullptr);
  MenuItem* built = session.menuItems;
  // A second tick with Escape still down must leave the same list standing, neither resuming the
  // game nor building the menu afresh.
  logicTick(world.tickInput);  // still held
  EXPECT_EQ(session.menuItems, built);
}

TEST_F(Menus, EscapeLeavesShipSelectionOnlyOutsideAGame) {
  // Mode 0 has no game, so Escape goes from ship selection (4) to the main menu (1) and pauses. In
  // mode 1 the key does nothing there.
  for (int mode : {0, 1}) {
    world.screenMode = mode;
    world.paused = false;
    openFresh(openShipSelection);
    world.tickInput.keys |= INPUT_ESCAPE;
    handleMenuKeys();
    EXPECT_EQ(session.currentMenu, mode == 0 ? 1 : 4);
    EXPECT_EQ(world.paused, mode == 0);
  }
}

TEST_F(Menus, EnterOrEscapeLeavesTheVictoryPicture) {
  for (uint32_t k : {INPUT_ENTER, INPUT_ESCAPE}) {
    clearMenu();
    session.currentMenu = MENU_NONE;
    world.screenMode = SCREEN_VICTORY;
    world.paused = false;
    // Cleared before each key is set, so Escape is tried alone in the second round, without Enter
    // left over from the first.
    world.tickInput.keys = 0;
    world.tickInput.keys |= k;
    handleMenuKeys();
    EXPECT_EQ(session.currentMenu, MENU_MAIN);
    EXPECT_EQ(world.screenMode, SCREEN_NO_GAME);
    EXPECT_TRUE(world.paused);
    EXPECT_EQ(button("Resume Game"), nullptr);
  }
}

TEST_F(Menus, KeysDoNothingElsewhere) {
  world.tickInput.keys |= INPUT_ENTER;
  for (int mode : {0, 1}) {
    world.screenMode = mode;
    session.currentMenu = MENU_NONE;
    handleMenuKeys();
    EXPECT_EQ(session.currentMenu, MENU_NONE);
  }
  // Enter stays down too, so from here on both keys are held and still neither has an effect.
  world.tickInput.keys |= INPUT_ESCAPE;
  world.screenMode = SCREEN_NO_GAME;
  handleMenuKeys();  // attract world without menus
  EXPECT_EQ(session.currentMenu, MENU_NONE);
  world.screenMode = SCREEN_PLAYING;
  openFresh(openOptions);
  handleMenuKeys();
  EXPECT_EQ(session.currentMenu, MENU_OPTIONS);
}

// ---- Looks ---------------------------------------------------------------

TEST_F(Menus, PanelIsADitherBrighterAtTheTopInsideThreeFrames) {
  clear_bitmap(session.backBuffer);
  drawPanel(session.backBuffer, 100, 100, 50, 40, session.menuColour);
  // Row 10 of 40: shade 1 - 0.25 + 0.3, just under 1.05 in single precision.
  EXPECT_EQ(pixelAt(session.backBuffer, 110, 110), (Rgb{178, 125, 0}));
  // Pixels whose offsets add up to an odd number are left unpainted, which makes the dither: here
  // 11 + 10 = 21.
  EXPECT_EQ(pixelAt(session.backBuffer, 111, 110), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 111, 111), pixelAt(session.backBuffer, 113, 111));
  // Row 4 has a shade of 1 - 0.1 + 0.3 = 1.2 and row 36 one of 1 - 0.9 + 0.3 = 0.4. Both pixels
  // have even offset sums, so both are painted and can be compared.
  EXPECT_GT(pixelAt(session.backBuffer, 110, 104).r, pixelAt(session.backBuffer, 110, 136).r);
  // The top-left corner is cut: i + j must exceed 7.
  EXPECT_EQ(pixelAt(session.backBuffer, 104, 102), (Rgb{0, 0, 0}));
  // Offsets 6 + 2 = 8 are just past the cut, while 4 + 2 = 6 above is inside it. Both sums are
  // even, so the dither cannot be what leaves the first pixel black.
  EXPECT_FALSE(pixelAt(session.backBuffer, 106, 102) == (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 120, 99), (Rgb{230, 230, 230}));
  EXPECT_EQ(pixelAt(session.backBuffer, 120, 100), (Rgb{200, 200, 200}));
  EXPECT_EQ(pixelAt(session.backBuffer, 120, 101), (Rgb{128, 128, 128}));
}

TEST_F(Menus, ButtonBevelsHighlightAndGreyLook) {
  auto drawAt = [](bool highlighted, bool disabled) {
    clear_bitmap(session.backBuffer);
    drawButton(session.backBuffer, 100, 100, 60, 20, session.menuColour, "", highlighted, disabled);
  };
  drawAt(false, false);
  // Truncated: 170 x 0.7 is just under 119.
  const Rgb light{221, 156, 0}, dark{118, 84, 0};
  // The bevel is two pixels wide, light along the top and right and dark along the bottom and
  // left. The right edge lies at 100 + 60 = 160 and 161, the bottom one at 120 and 121. Light is
  // the menu colour x 1.3: 170 gives 221 and 120 gives 156.
  EXPECT_EQ(pixelAt(session.backBuffer, 130, 100), light);
  EXPECT_EQ(pixelAt(session.backBuffer, 130, 101), light);
  EXPECT_EQ(pixelAt(session.backBuffer, 160, 110), light);
  EXPECT_EQ(pixelAt(session.backBuffer, 161, 110), light);
  EXPECT_EQ(pixelAt(session.backBuffer, 130, 120), dark);
  EXPECT_EQ(pixelAt(session.backBuffer, 130, 121), dark);
  EXPECT_EQ(pixelAt(session.backBuffer, 100, 110), dark);
  EXPECT_EQ(pixelAt(session.backBuffer, 101, 110), dark);
  EXPECT_EQ(pixelAt(session.backBuffer, 130, 110), (Rgb{170, 120, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 98, 98), (Rgb{0, 0, 0}));

  drawAt(true, false);
  // The highlight is two rings around the bevel, a darker yellow outside at 98 and 163 and a full
  // one inside it at 99 and 162.
  EXPECT_EQ(pixelAt(session.backBuffer, 98, 98), (Rgb{210, 210, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 163, 110), (Rgb{210, 210, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 99, 99), (Rgb{255, 255, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 162, 110), (Rgb{255, 255, 0}));

  drawAt(true, true);  // disabled wins over highlighted
  EXPECT_EQ(pixelAt(session.backBuffer, 98, 98), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 130, 100), (Rgb{130, 130, 130}));
  EXPECT_EQ(pixelAt(session.backBuffer, 130, 120), (Rgb{50, 50, 50}));
  EXPECT_EQ(pixelAt(session.backBuffer, 130, 110), (Rgb{100, 100, 100}));
}

TEST_F(Menus, ButtonLetteringColour) {
  auto letteringPixels = [](bool highlighted, Rgb colour) {
    clear_bitmap(session.backBuffer);
    drawButton(session.backBuffer, 100, 100, 60, 20, session.menuColour, "W", highlighted, false);
    int count = 0;
    // Counts inside the bevel, so its colours stay out of the sum. The match is exact, and the
    // callers ask for more than 5 pixels rather than a fixed number, which would depend on the
    // shape of the font's letter.
    for (int y = 102; y < 120; y++)
      for (int x = 102; x < 160; x++) count += pixelAt(session.backBuffer, x, y) == colour;
    return count;
  };
  EXPECT_GT(letteringPixels(false, {255, 204, 0}), 5);
  EXPECT_GT(letteringPixels(true, {255, 255, 255}), 5);
}

// ---- Ship selection ------------------------------------------------------

TEST_F(Menus, ShipSelectionShowsAnUnlockedModel) {
  world.screenMode = SCREEN_NO_GAME;
  openFresh(openShipSelection);
  clear_bitmap(session.backBuffer);
  drawShipSelectionExtras();
  EXPECT_STREQ(session.shipNameLabel->text, "Verevov I-11");
  EXPECT_EQ(session.startButton->disabled, 0);
  // Model 1 rates thrust 3: three lit segments, then two grey ones.
  for (int k = 0; k < 5; k++) {
    Rgb inside = pixelAt(session.backBuffer, 60 + 20 * k + 6, 214);
    EXPECT_EQ(inside.r == inside.g && inside.g == inside.b, k >= 3) << k << " " << inside;
  }
  // The preview is drawn at (400, 190) and is 170 x 160, so offset (85, 81) is its middle, where
  // the sprite's red square lies.
  Rgb shipPixel = pixelAt(session.backBuffer, 400 + 85, 190 + 81);  // odd row: no scan line
  EXPECT_GT(shipPixel.r, 100);
  Rgb chosenBox = pixelAt(session.backBuffer, 424, 356), otherBox = pixelAt(session.backBuffer, 454, 356);
  EXPECT_EQ(chosenBox.b, 0);
  EXPECT_GT(chosenBox.r, 200);  // the menu colour brightened
  // The menu colour has a red of 170 against a green of 120, so equal parts can't be a shade of
  // it.
  EXPECT_EQ(otherBox.r, otherBox.g);  // model 2 is locked: grey
}

TEST_F(Menus, ALockedModelIsASilhouetteThatCannotBeStarted) {
  world.screenMode = SCREEN_NO_GAME;
  openFresh(openShipSelection);
  // Steps to model 2, which SetUp() left locked. The step also refreshes the page, so the name and
  // the start button already follow before anything is drawn.
  activateItem(arrow(18, true));
  clear_bitmap(session.backBuffer);
  drawShipSelectionExtras();
  EXPECT_STREQ(session.shipNameLabel->text, "Not Unlocked");
  EXPECT_EQ(session.startButton->disabled, 1);
  for (int k = 0; k < 5; k++) {
    Rgb inside = pixelAt(session.backBuffer, 220 + 20 * k + 6, 314);
    EXPECT_TRUE(inside.r == inside.g && inside.g == inside.b) << k;
  }
  EXPECT_EQ(pixelAt(session.backBuffer, 400 + 85, 190 + 81), (Rgb{0, 0, 0}));
  // A disabled button lets the pointer through, so nothing counts as hovered and no game starts.
  click(session.startButton->x + 5, session.startButton->y + 5);
  EXPECT_EQ(session.hoveredItem, nullptr);
  clickButton(arrow(18, true));  // the arrows still work
  EXPECT_EQ(world.playerShip->shipModel, 3);

  // Drawing changes nothing: the page follows an unlock when it is refreshed,
  // as opening it or stepping the model does.
  world.shipUnlocked[2] = 1;
  drawShipSelectionExtras();
  EXPECT_EQ(session.startButton->disabled, 1);
  refreshShipSelection();
  EXPECT_STREQ(session.shipNameLabel->text, "Indigo Avenger");
  EXPECT_EQ(session.startButton->disabled, 0);
}

TEST_F(Menus, ShipPreviewTurnsOnGreenGroundWithScanLines) {
  world.uiTicks = 0;
  // The caller owns the returned bitmap and has to destroy it, as is done after each use below.
  BITMAP* preview = makeShipPreview(1, true);
  ASSERT_EQ(preview->w, 170);
  ASSERT_EQ(preview->h, 160);
  EXPECT_EQ(pixelAt(preview, 85, 81), pixelAt(assetStore.shipSprites[0], 10, 10));
  // Even rows carry the scan lines, a flat dark green, and the odd row just above shows the
  // brighter ground between them.
  EXPECT_EQ(pixelAt(preview, 5, 158), (Rgb{0, 40, 0}));
  Rgb ground = pixelAt(preview, 5, 157);
  EXPECT_EQ(ground.r, 0);
  EXPECT_GT(ground.g, 40);
  destroy_bitmap(preview);

  // A quarter turn later the sprite's top row, a red stripe here, lies along
  // one side instead of along the top.
  rectfill(assetStore.shipSprites[0], 0, 0, 19, 1, makecol(0, 0, 255));
  auto blueAt = [](BITMAP* b, int x, int y) { return pixelAt(b, x, y) == (Rgb{0, 0, 255}); };
  preview = makeShipPreview(1, false);
  // This point is 28 rows above the preview's middle, straight over the ship's centre, so it is
  // blue only while the stripe is at the top.
  EXPECT_TRUE(blueAt(preview, 85, 52));
  destroy_bitmap(preview);
  // The ship turns once in 256 ticks, so 64 is a quarter turn.
  world.uiTicks = 64;
  preview = makeShipPreview(1, false);
  EXPECT_FALSE(blueAt(preview, 85, 52));
  destroy_bitmap(preview);

  // 256 x 1000 + 64 is a thousand whole turns and a quarter, so it must look like 64. Such a count
  // is also far past 32767, the largest whole number an angle in Allegro's fixed type can hold, so
  // it has to be brought down to one turn first.
  world.uiTicks = 256 * 1000 + 64;  // long sessions turn the same way
  BITMAP* later = makeShipPreview(1, false);
  world.uiTicks = 64;
  BITMAP* early = makeShipPreview(1, false);
  for (int y = 0; y < 160; y += 7)
    for (int x = 0; x < 170; x += 7) ASSERT_EQ(pixelAt(later, x, y), pixelAt(early, x, y));
  destroy_bitmap(later);
  destroy_bitmap(early);
}

TEST_F(Menus, StatBarGlowsOfNeighboursAddUp) {
  // Segment 0 starts at x 60 and segment 1 at 80, so x 75 lies in the gap, where nothing but their
  // glow shows. A rating of 1 lights one neighbour and 2 lights both; if the second glow replaced
  // the first instead of adding to it, the green would not rise.
  auto greenBetween = [](int rating) {
    clear_bitmap(session.backBuffer);
    drawStatBar(60, 200, rating);
    return pixelAt(session.backBuffer, 75, 214).g;  // between segments 0 and 1
  };
  EXPECT_EQ(greenBetween(0), 0);
  int one = greenBetween(1);
  EXPECT_GT(one, 0);
  EXPECT_GT(greenBetween(2), one);
  clear_bitmap(session.backBuffer);
  drawStatBar(60, 200, 5);
  // At the top rating of 5 every segment must have a colour, so none may have equal red, green and
  // blue.
  for (int k = 0; k < 5; k++) {
    Rgb inside = pixelAt(session.backBuffer, 60 + 20 * k + 6, 214);
    EXPECT_FALSE(inside.r == inside.g && inside.g == inside.b) << k;
  }
}

}  // namespace
