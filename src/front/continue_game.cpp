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
  restoreGame(state);
  session.continueOffered = false;
  world.paused = true;
  clearMenu();
  openMainMenu();
  switchTrack(world.currentTrack);
}
