// The three boxes that interrupt a game: a new ship unlocked in survival, the
// survival result with the time, the wave and a rank title, and the story
// game over. Each is a menu screen built over the frozen game.
#include "flow/endscreens.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "base/assets.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/sound.h"
#include "flow/player_files.h"
#include "flow/records.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "flow/suspend.h"
#include "sim/listener.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"

const ShipUnlock shipUnlocks[SHIP_UNLOCKS] = {
    {7, 2, 255, 64, 64},
    {14, 3, 255, 64, 255},
    {21, 4, 32, 170, 32},
    {28, 5, 200, 180, 32},
};

const char* const rankTitles[RANK_TITLES] = {
    "Sir Suck-A-Lot",
    "Dust Bunny",
    "Seat Warmer",
    "Cytoplasm Stealer",
    "Membrane Mauler",
    "Biology Bigshot",
    "Captain Cleansor",
    "Cell Crusher",
    "Bacteria Badass",
    "Endoplasmic Reticulum Eliminator",
    "Julius Nucleus",
    "Microscopic Madman",
    "Membrane Master",
    "God's Gift to Science",
};

int modelUnlockedAtWave(int wave) {
  for (const ShipUnlock& unlock : shipUnlocks)
    if (unlock.wave == wave) return unlock.model;
  return 0;
}

const char* rankTitle(int wave) {
  int index = std::min(wave, 42) / 3;
  return rankTitles[std::clamp(index, 0, RANK_TITLES - 1)];
}

void formatSurvivalTime(char* text, uint32_t milliseconds) {
  int seconds = (int)(milliseconds / 1000);
  int minutes = seconds / 60, rest = seconds % 60;
  std::snprintf(text, 24, rest < 10 ? "%d:0%d" : "%d:%d", minutes, rest);
}

namespace {

int yellow() { return makecol(255, 255, 0); }
int white() { return makecol(255, 255, 255); }

void playBonusAtShip() {
  if (world.playerShip) playAt(assets.bonusSound, (int)world.playerShip->x, (int)world.playerShip->y);
}

const ShipUnlock* unlockOfModel(int model) {
  for (const ShipUnlock& unlock : shipUnlocks)
    if (unlock.model == model) return &unlock;
  return nullptr;
}

}  // namespace

// Models 2 to 5 only; model 1 is never locked.
void openShipUnlocked(int model) {
  const ShipUnlock* unlock = unlockOfModel(model);
  if (!unlock) return;
  playBonusAtShip();
  addPanel(160, 130, 320, 295);
  addLabel(320, 150, "You have unlocked a new ship!", yellow());
  addLabel(320, 153, "_________________________________", yellow());
  addLabel(320, 200, "The", white());
  // The name's own colour would be lost on the orange panel (red on orange
  // is under 2:1); on a dark plate every model's colour reads at over 4.5:1.
  addPlatedLabel(320, 215, 200, 19, shipNames[model - 1],
                 makecol(unlock->red, unlock->green, unlock->blue));
  addLabel(320, 230, "is now under your command!", white());
  addButton(200, 350, 220, 25, "Return to Main Menu", ACTION_MAIN_MENU);
  addButton(200, 385, 220, 25, "Keep on fighting!", ACTION_RESUME_GAME);
  world.unlockedShip = model;
  session.currentMenu = MENU_SHIP_UNLOCKED;
  world.paused = true;
  world.shipUnlocked[model - 1] = 1;
  keepUnlocksForPlayer();
}

namespace {

// The labels do not own their texts, so the composed ones live here for as
// long as the box shows them.
char survivalTimeText[24];
char survivalWaveText[48];

}  // namespace

void showSurvivalResult(uint32_t survivedMs) {
  offerSurvivalResult(world.wave, survivedMs);
  formatSurvivalTime(survivalTimeText, survivedMs);
  std::snprintf(survivalWaveText, sizeof survivalWaveText, "You made it to Wave %d!", world.wave);
  playBonusAtShip();
  // With "Save Replay" the box grows to hold the line that says it was kept.
  addPanel(160, 130, 320, session.replaysOffered ? 320 : 300);
  addLabel(320, 150, "You have been destroyed!", yellow());
  addLabel(320, 153, "____________________________", yellow());
  addLabel(320, 200, "Your Survival time was:", white());
  addLabel(320, 220, survivalTimeText, makecol(0, 255, 0));
  addLabel(320, 260, survivalWaveText, makecol(0, 255, 255));
  addLabel(320, 310, "You have attained the rank of:", white());
  addLabel(320, 335, rankTitle(world.wave), makecol(0, 255, 0));
  if (session.replaysOffered) {
    addButton(172, 385, 140, 25, "Return to Main Menu", ACTION_MAIN_MENU);
    addButton(328, 385, 140, 25, "Save Replay", ACTION_SAVE_REPLAY);
  } else {
    addButton(190, 385, 265, 25, "Return to Main Menu", ACTION_MAIN_MENU);
  }
  session.currentMenu = MENU_SURVIVAL_OVER;
  world.paused = true;
  world.screenMode = SCREEN_NO_GAME;
  forgetSuspendedGame();
}

// Leaving through "Exit to Main Menu" ends the game, because lives is below 0.
void openGameOver() {
  playBonusAtShip();
  addPanel(160, 130, 320, session.replaysOffered ? 285 : 240);
  addLabel(320, 150, "You have been destroyed!", yellow());
  addLabel(320, 153, "____________________________", yellow());
  addLabel(320, 200, "Game Over!", white());
  addButton(190, 265, 265, 25, "Exit to Main Menu", ACTION_MAIN_MENU);
  addButton(190, 300, 265, 25, "Restart Level", ACTION_RESTART_LEVEL);
  if (session.replaysOffered) addButton(190, 335, 265, 25, "Save Replay", ACTION_SAVE_REPLAY);
  session.currentMenu = MENU_STORY_OVER;
  world.paused = true;
  forgetSuspendedGame();
}

void openSurvivalOver() { showSurvivalResult(world.survivalTimeMs); }

// Not over a menu: a story won while its menu was open (the final cell's
// music fading out under the pause) shows the picture without it.
void offerSaveReplayOnVictory() {
  if (session.replaysOffered && session.currentMenu == MENU_NONE)
    addButton(250, 385, 140, 25, "Save Replay", ACTION_SAVE_REPLAY);
}
