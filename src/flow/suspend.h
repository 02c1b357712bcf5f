// A game left and continued: ending the program while a story or survival
// game runs keeps the whole game in one file beside the settings; the next
// start offers "Continue", which brings it back at the same tick, paused,
// with the game's menu open. A new game, a won or a lost one removes it.
#pragma once

#include <string>

#include "flow/game_state.h"

// A story or survival game is under way (not ended by its last box).
bool gameUnderWay();
// At the end of a session of the player's own: the game under way, if any,
// into the suspended file (written beside and renamed into place).
void suspendGame();
// The suspended file is gone: a game was started, won or lost.
void forgetSuspendedGame();
// At start-up: whether a suspended game is there to be offered. A file that
// is not one is set aside with a line on the terminal.
bool suspendedGameThere();
// "Continue": reads the suspended game into `state`, keeping its bytes as
// the session's `continuedFrom`; false, with a line on the terminal and the
// file set aside, when it cannot be read.
bool readSuspendedGame(GameState& state);
