// Taking the whole game and putting it back (see game_state.h).
#include "flow/game_state.h"

#include "base/session.h"

GameState captureGame() {
  GameState state{world, copyMenu(), settings, session.running};
  return state;
}

void restoreGame(const GameState& state) {
  world = state.world;
  restoreMenu(state.menu);
  // The game's own settings come back with it; how it is shown and heard
  // stays as the player has it now.
  Settings game = state.settings;
  keepPlayersOwnSettings(game, settings);
  settings = game;
  session.running = state.running;
}
