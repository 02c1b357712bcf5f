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
  Settings kept = settings;
  settings = state.settings;
  settings.sfxVolume = kept.sfxVolume, settings.musicVolume = kept.musicVolume;
  settings.fullscreen = kept.fullscreen, settings.colourDepth = kept.colourDepth;
  settings.windowScale = kept.windowScale, settings.frameLimit = kept.frameLimit;
  session.running = state.running;
}
