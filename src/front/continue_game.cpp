// "Continue" (see continue_game.h).
#include "front/continue_game.h"

#include "base/menu_items.h"
#include "base/session.h"
#include "flow/music.h"
#include "flow/suspend.h"
#include "front/screens.h"
#include "sim/world.h"

bool continueSuspendedGame() {
  GameState state;
  if (!readSuspendedGame(state)) {
    session.continueOffered = false;
    clearMenu();
    openMainMenu();
    return false;
  }
  enterSuspendedGame(state);
  return true;
}

void enterSuspendedGame(const GameState& state) {
  // The left button is as it is now, not as the snapshot had it: the press
  // that chose "Continue" is still down over "Resume Game", which stands in
  // its place, and must not count as a click on it.
  int clickNow = session.clickState;
  restoreGame(state);
  session.continueOffered = false;
  world.paused = true;
  clearMenu();
  openMainMenu();
  session.clickState = clickNow;
  switchTrack(world.currentTrack);
}
