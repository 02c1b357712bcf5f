// The three boxes that interrupt a game: a new ship unlocked in survival, the
// survival result with the time, the wave and a rank title, and the story
// game over. Each is a menu screen built over the frozen game. The two that
// end a game, and the victory picture, offer "Save Replay" when the menus do.
#pragma once

#include "sim/world.h"

#include <cstdint>

// The survival wave at whose start a still locked model is unlocked, and the
// colour of its name in the box.
struct ShipUnlock {
  int wave;
  int model;
  int red, green, blue;
};
constexpr int SHIP_UNLOCKS = 4;
extern const ShipUnlock shipUnlocks[SHIP_UNLOCKS];
// The model unlocked at the start of survival wave `wave`, or 0 for none.
int modelUnlockedAtWave(int wave);

// Rank titles, lowest first, three survival waves per title.
constexpr int RANK_TITLES = 14;
extern const char* const rankTitles[RANK_TITLES];
// The title for reaching survival wave `wave`.
const char* rankTitle(int wave);
// "m:ss" of the whole seconds in a survival time, into text (at least 24 bytes).
void formatSurvivalTime(char* text, uint32_t milliseconds);

// Each plays the bonus sound at the ship, adds its items to the current
// (during play empty) menu list and freezes the game.
void openShipUnlocked(int model);
void openGameOver();
// The survival-over box for a game that lasted survivedMs, reaching `wave`;
// the game ends (SCREEN_NO_GAME) and the world becomes the attract world.
void showSurvivalResult(uint32_t survivedMs);
// The survival-over box for the game being played: its time and its wave.
void openSurvivalOver();
// The victory picture's one button, "Save Replay", when the menus offer it
// (session.replaysOffered); the boxes above have theirs beside their others.
void offerSaveReplayOnVictory();
