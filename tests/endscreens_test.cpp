// The end-of-game boxes: their items, texts, places and colours, rank titles
// and time texts, the unlocks they make, their buttons, and the way from the
// ship's last destruction to the game-over box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/tick.h"
#include "base/assets.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/session.h"
#include "flow/endscreens.h"
#include "flow/survival.h"
#include "front/menu.h"
#include "sim/camera.h"
#include "sim/state.h"
#include "sim/world.h"
#include "support/story_world.h"
#include "view/frame.h"

namespace {

// Checks each box as a list of menu items. The items in session.menuItems are flattened into Item
// values, and expectItems compares them in order with rows built by panel, label and button. The
// tests share the global world and session, while the fixture's StoryWorld supplies the ship, so a
// test that opens several boxes has to clear what the last one left. Buttons are pressed by
// passing what buttonWith finds to activateItem, and the last test reaches its box by running
// logicTick through the fade.
struct Item {
  int kind, x, y, w, h;
  std::string text;
  Rgb colour;
  int action;
};

const Rgb kYellow{255, 255, 0}, kWhite{255, 255, 255}, kGreen{0, 255, 0}, kCyan{0, 255, 255};
const Rgb kNone{0, 0, 0};

Item panel(int x, int y, int w, int h) { return {ITEM_PANEL, x, y, w, h, "", kNone, 0}; }
// Labels are centred on x 320 and have no size of their own; a label with a plate behind it needs
// a full Item instead.
Item label(int y, const char* text, Rgb colour) {
  return {ITEM_LABEL, 320, y, 0, 0, text, colour, 0};
}
Item button(int x, int y, int w, int h, const char* text, int action) {
  return {ITEM_BUTTON, x, y, w, h, text, kNone, action};
}

// The current menu list, with colours only for labels.
std::vector<Item> itemsShown() {
  std::vector<Item> items;
  // List order is kept, so a comparison also checks the order of the items. A null text becomes
  // "", because a std::string cannot be built from a null pointer.
  for (MenuItem* m = session.menuItems; m; m = m->next)
    items.push_back({m->itemKind, m->x, m->y, m->w, m->h, m->text ? m->text : "",
                     m->itemKind == ITEM_LABEL ? rgbOf(m->colour) : kNone, m->action});
  return items;
}

void expectItems(const std::vector<Item>& expected) {
  std::vector<Item> shown = itemsShown();
  // A wrong count leaves this helper before the loop could index past the shorter list. It does
  // not end the calling test, whose later checks still run.
  ASSERT_EQ(shown.size(), expected.size());
  for (size_t i = 0; i < shown.size(); i++) {
    const Item &s = shown[i], &e = expected[i];
    EXPECT_EQ(s.kind, e.kind) << "item " << i;
    EXPECT_EQ(s.x, e.x) << "item " << i;
    EXPECT_EQ(s.y, e.y) << "item " << i;
    EXPECT_EQ(s.w, e.w) << "item " << i;
    EXPECT_EQ(s.h, e.h) << "item " << i;
    EXPECT_EQ(s.text, e.text) << "item " << i;
    EXPECT_EQ(s.colour, e.colour) << "item " << i << ": " << e.text;
    EXPECT_EQ(s.action, e.action) << "item " << i;
  }
}

// The kind is tested first, so strcmp only sees the texts of buttons. The result is null when no
// button has exactly this text.
MenuItem* buttonWith(const char* text) {
  for (MenuItem* m = session.menuItems; m; m = m->next)
    if (m->itemKind == ITEM_BUTTON && std::strcmp(m->text, text) == 0) return m;
  return nullptr;
}

class EndScreens : public ::testing::Test {
 protected:
  StoryWorld arena;
  void SetUp() override {
    world.screenMode = SCREEN_PLAYING;
    // Index i stands for model i + 1, so the loop starts at 1 to leave model 1 open and lock the
    // others.
    for (int i = 1; i < SHIP_MODELS; i++) world.shipUnlocked[i] = 0;
  }
};

// --- Ranks and times -------------------------------------------------------

TEST(Ranks, ThreeWavesPerTitleUpToGodsGiftToScience) {
  struct Case {
    int wave;
    const char* title;
  };
  // The title follows wave / 3 in whole numbers: 8 / 3 gives 2, "Seat Warmer", and 9 / 3 gives 3,
  // the next title. Waves below 0 take the first title, and from 39 (39 / 3 = 13) the last one
  // stays.
  const Case cases[] = {
      {-3, "Sir Suck-A-Lot"},        {0, "Sir Suck-A-Lot"},
      {2, "Sir Suck-A-Lot"},         {3, "Dust Bunny"},
      {8, "Seat Warmer"},            {9, "Cytoplasm Stealer"},
      {14, "Membrane Mauler"},       {20, "Captain Cleansor"},
      {27, "Endoplasmic Reticulum Eliminator"}, {38, "Membrane Master"},
      {39, "God's Gift to Science"}, {41, "God's Gift to Science"},
      {42, "God's Gift to Science"}, {60, "God's Gift to Science"},
  };
  for (const Case& c : cases) EXPECT_STREQ(rankTitle(c.wave), c.title) << "wave " << c.wave;
}

TEST(Ranks, SurvivalTimesReadMinutesAndTwoDigitSeconds) {
  struct Case {
    uint32_t ms;
    const char* text;
  };
  // Part seconds are dropped, so 999 ms still reads 0:00. Minutes never roll over into hours: 3605
  // s is 60 minutes and 5 seconds, "60:05".
  const Case cases[] = {
      {0, "0:00"},         {999, "0:00"},       {9000, "0:09"},        {59999, "0:59"},
      {60000, "1:00"},     {125000, "2:05"},    {610500, "10:10"},     {3605000, "60:05"},
  };
  for (const Case& c : cases) {
    // The formatter is given no buffer size. The largest uint32_t would read "71582:47", which
    // fits with room to spare.
    char text[24];
    formatSurvivalTime(text, c.ms);
    EXPECT_STREQ(text, c.text) << c.ms;
  }
}

TEST(Ranks, ModelsAreUnlockedAtWaves7_14_21And28) {
  for (int wave = 0; wave <= 40; wave++) {
    // The match is exact: wave 8 gives 0, meaning no unlock, and not the 2 of wave 7.
    int expected = wave == 7 ? 2 : wave == 14 ? 3 : wave == 21 ? 4 : wave == 28 ? 5 : 0;
    EXPECT_EQ(modelUnlockedAtWave(wave), expected) << wave;
  }
}

// --- The new-ship box ----------------------------------------------------------

TEST_F(EndScreens, NewShipBoxNamesTheModelInItsColourAndUnlocksIt) {
  struct Case {
    int model;
    const char* name;
    Rgb colour;
  };
  const Case cases[] = {
      {2, "Crimson Wing", {255, 64, 64}},
      {3, "Indigo Avenger", {255, 64, 255}},
      {4, "Juggernaut", {32, 170, 32}},
      {5, "Doubleheader", {200, 180, 32}},
  };
  for (const Case& c : cases) {
    // Opening a box adds to the list, so the previous case's items must go first. Clearing the
    // pause makes the later check prove that this call set it.
    clearMenu();
    world.paused = false;
    openShipUnlocked(c.model);
    expectItems({
        panel(160, 130, 320, 295),
        label(150, "You have unlocked a new ship!", kYellow),
        label(153, "_________________________________", kYellow),
        label(200, "The", kWhite),
        {ITEM_LABEL, 320, 215, 200, 19, c.name, c.colour, 0},
        label(230, "is now under your command!", kWhite),
        button(200, 350, 220, 25, "Return to Main Menu", ACTION_MAIN_MENU),
        button(200, 385, 220, 25, "Keep on fighting!", ACTION_RESUME_GAME),
    });
    EXPECT_EQ(world.unlockedShip, c.model);
    EXPECT_EQ(session.currentMenu, MENU_SHIP_UNLOCKED);
    EXPECT_TRUE(world.paused);
    EXPECT_EQ(world.screenMode, SCREEN_PLAYING);
    // Only SetUp locks the models, so unlocks from earlier cases remain and the cases must run in
    // rising order. After model 3, models 1 to 3 are open and those above are still locked.
    for (int m = 1; m <= SHIP_MODELS; m++)
      EXPECT_EQ(world.shipUnlocked[m - 1] != 0, m <= c.model) << "model " << m;
  }
}

// WCAG relative luminance of a colour read back from a bitmap.
double luminance(Rgb c) {
  // Undoes the sRGB curve, so a channel of 64 counts as about 0.05 of full light and not a
  // quarter.
  auto linear = [](int v) {
    double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The order of the colours does not matter. The result runs from 1 for equal colours to 21 for
// white on black (1.05 / 0.05), and the 0.05 keeps black from dividing by zero.
double contrast(Rgb a, Rgb b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Drawn over the brightest ground there is, the name's box holds only the
// plate and the name's letters, at 4.5:1 or more, and the whole name fits.
TEST_F(EndScreens, TheNewShipsNameReadsOnItsBox) {
  for (int model = 2; model <= SHIP_MODELS; model++) {
    clearMenu();
    clear_to_color(session.backBuffer, makecol(255, 255, 255));
    openShipUnlocked(model);
    MenuItem* name = nullptr;
    for (MenuItem* m = session.menuItems; m; m = m->next)
      if (m->itemKind == ITEM_LABEL && m->y == 215) name = m;
    ASSERT_NE(name, nullptr);
    drawMenu(session.backBuffer, session.menuColour, {0, 0, 0});
    Rgb letters = rgbOf(name->colour);
    int half = text_length(assetStore.gameFont, name->text) / 2;
    // The text is centred, so half of it is compared with half the box: at a width of 200, half
    // the name must stay under 96 pixels.
    EXPECT_LT(half + 4, name->w / 2) << name->text;
    std::set<std::tuple<int, int, int>> seen;
    for (int y = name->y - name->h / 2; y < name->y + name->h / 2; y++)
      for (int x = name->x - name->w / 2; x < name->x + name->w / 2; x++) {
        Rgb c = pixelAt(session.backBuffer, x, y);
        seen.insert({c.r, c.g, c.b});
      }
    // Exactly two colours means a flat plate with no ground showing through and no smoothed letter
    // edges. A third colour would have a contrast of its own.
    ASSERT_EQ(seen.size(), 2u) << name->text;
    ASSERT_TRUE(seen.count({letters.r, letters.g, letters.b})) << name->text;
    for (const auto& [r, g, b] : seen) {
      // The letters against themselves would give a contrast of 1 and fail.
      if (Rgb{r, g, b} == letters) continue;
      EXPECT_GE(contrast(letters, Rgb{r, g, b}), 4.5) << name->text;
    }
  }
}

TEST_F(EndScreens, NewShipBoxIgnoresModelsThatAreNeverLocked) {
  // The list is not cleared between these calls, so each must return before it adds an item, sets
  // the menu or pauses.
  for (int model : {0, 1, 6}) {
    openShipUnlocked(model);
    EXPECT_EQ(session.menuItems, nullptr) << model;
    EXPECT_EQ(session.currentMenu, MENU_NONE);
    EXPECT_FALSE(world.paused);
  }
}

TEST_F(EndScreens, KeepOnFightingResumesAndReturnKeepsTheGamePaused) {
  world.survivalMode = true;
  world.wave = 7;
  openShipUnlocked(2);
  // With the last clock at 0 and the current one at 12345, the next tick would count all that time
  // as played unless resuming moves lastClockMs forward.
  world.lastClockMs = 0;
  world.tickInput.clockMs = 12345;
  activateItem(buttonWith("Keep on fighting!"));
  EXPECT_FALSE(world.paused);
  EXPECT_EQ(session.currentMenu, MENU_NONE);
  EXPECT_EQ(session.menuItems, nullptr);
  EXPECT_EQ(world.screenMode, SCREEN_PLAYING);
  EXPECT_NE(world.lastClockMs, 0u) << "the time in the box is not counted";

  openShipUnlocked(3);
  activateItem(buttonWith("Return to Main Menu"));
  EXPECT_EQ(session.currentMenu, MENU_MAIN);
  EXPECT_TRUE(world.paused);
  EXPECT_EQ(world.screenMode, SCREEN_PLAYING) << "the ship still has lives: the game can be resumed";
  // The world is global, so the mode is switched off by hand before another test uses it.
  world.survivalMode = false;
}

TEST_F(EndScreens, ABoxIsAddedToWhatTheListHolds) {
  addLabel(10, 10, "left over", makecol(1, 2, 3));
  openGameOver();
  std::vector<Item> shown = itemsShown();
  // Six items of the game-over box and the label that was already there.
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[0].kind, ITEM_PANEL) << "the panel goes beneath everything";
  EXPECT_EQ(shown[1].text, "left over");
}

// --- The survival result ------------------------------------------------------------

TEST_F(EndScreens, SurvivalResultShowsTimeWaveAndRankAndEndsTheGame) {
  world.survivalMode = true;
  world.wave = 14;
  // 125999 ms is cut to 125 s, "2:05", not rounded up to 2:06. Wave 14 gives 14 / 3 = 4, "Membrane
  // Mauler".
  showSurvivalResult(125999);
  expectItems({
      panel(160, 130, 320, 300),
      label(150, "You have been destroyed!", kYellow),
      label(153, "____________________________", kYellow),
      label(200, "Your Survival time was:", kWhite),
      label(220, "2:05", kGreen),
      label(260, "You made it to Wave 14!", kCyan),
      label(310, "You have attained the rank of:", kWhite),
      label(335, "Membrane Mauler", kGreen),
      button(190, 385, 265, 25, "Return to Main Menu", ACTION_MAIN_MENU),
  });
  EXPECT_EQ(session.currentMenu, MENU_SURVIVAL_OVER);
  EXPECT_TRUE(world.paused);
  // This box leaves no game to resume, unlike the story box below, which offers a restart and
  // keeps SCREEN_PLAYING.
  EXPECT_EQ(world.screenMode, SCREEN_NO_GAME);
  world.survivalMode = false;
}

// --- The story game over ---------------------------------------------------------

TEST_F(EndScreens, GameOverBoxOffersTheMainMenuAndARestart) {
  openGameOver();
  expectItems({
      panel(160, 130, 320, 240),
      label(150, "You have been destroyed!", kYellow),
      label(153, "____________________________", kYellow),
      label(200, "Game Over!", kWhite),
      button(190, 265, 265, 25, "Exit to Main Menu", ACTION_MAIN_MENU),
      button(190, 300, 265, 25, "Restart Level", ACTION_RESTART_LEVEL),
  });
  EXPECT_EQ(session.currentMenu, MENU_STORY_OVER);
  EXPECT_TRUE(world.paused);
  EXPECT_EQ(world.screenMode, SCREEN_PLAYING);
}

TEST_F(EndScreens, LosingTheLastLifeOpensTheGameOverBoxAtFullCover) {
  // Lives count the spares: losing a ship at 0 leaves -1 and ends the game, while at 1 it leaves 0
  // and the ship returns.
  for (int lives : {0, 1}) {
    // The pass with 0 lives ends in the main menu with the ship destroyed, so the menu, pause,
    // fade and ship are set again for the next one.
    clearMenu();
    session.currentMenu = MENU_NONE;
    world.paused = false;
    world.level = 1;
    world.wave = 2;
    world.cellCount = 3;
    world.fadeState = world.fadeAlpha = 0;
    arena.ship->inPlay = 1;
    arena.ship->lives = lives;
    // A position away from the respawn point, so that x shows afterwards whether the ship was
    // placed there.
    arena.ship->x = arena.ship->originX = 900;
    arena.ship->y = arena.ship->originY = 700;
    world.shipHealth = 0;
    logicTick(world.tickInput);  // the ship's update destroys it and starts the cyan fade
    ASSERT_EQ(arena.ship->inPlay, 0);
    ASSERT_EQ(arena.ship->lives, lives - 1);
    ASSERT_EQ(world.fadeStep, 4);
    // Starts at 1 to count the tick that destroyed the ship. At 4 a tick, 63 steps make 252 and 64
    // make 256, the first to pass 255.
    int ticks = 1;
    while (world.fadeState == FADE_RISING) {
      logicTick(world.tickInput);
      ticks++;
    }
    EXPECT_EQ(ticks, 64);
    if (lives == 0) {
      EXPECT_EQ(session.currentMenu, MENU_STORY_OVER);
      EXPECT_TRUE(world.paused);
      EXPECT_NE(arena.ship->x, arena.ship->respawnX) << "no respawn placement";
      // The fade goes on under the box and the world stands still.
      int cameraAtBox = world.cameraX;
      // The rise took 64 ticks, so 70 leave time for the fade to clear, which it must do although
      // the game is paused.
      for (int i = 0; i < 70; i++) logicTick(world.tickInput);
      EXPECT_EQ(world.fadeState, FADE_NONE);
      EXPECT_NE(world.cameraX, cameraAtBox) << "the camera drifts behind the box";
      activateItem(buttonWith("Exit to Main Menu"));
      // The main-menu action left the game resumable while the ship had lives; with lives at -1 it
      // ends the game.
      EXPECT_EQ(world.screenMode, SCREEN_NO_GAME);
      EXPECT_EQ(session.currentMenu, MENU_MAIN);
    } else {
      EXPECT_EQ(session.currentMenu, MENU_NONE);
      EXPECT_FALSE(world.paused);
      EXPECT_EQ(arena.ship->x, arena.ship->respawnX) << "placed at its respawn point";
    }
  }
}

}  // namespace
