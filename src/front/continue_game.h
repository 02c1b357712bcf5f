// "Continue" on the main menu: the game left at the last exit brought back
// at the same tick, paused, with the game's main menu open.
#pragma once

#include "flow/game_state.h"

// Reads the suspended game and enters it; false when it could not be read
// (the main menu is then shown again without "Continue").
bool continueSuspendedGame();
// Puts `state` in place as a continued game: paused, the game's main menu
// open and its music playing. A playback of a continued session does the
// same from the recording's snapshot.
void enterSuspendedGame(const GameState& state);
