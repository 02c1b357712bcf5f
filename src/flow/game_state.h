// The whole game as one value: the world, the menu shown over it and the
// settings it runs with, which together are everything the world hash takes.
// Taking one and putting it back later gives the same game, tick for tick.
#pragma once

#include "base/menu_items.h"
#include "base/settings.h"
#include "sim/world.h"

struct GameState {
  World world;
  MenuCopy menu;
  Settings settings;
  bool running = true;
};

GameState captureGame();
// Puts the game back; the sound volumes and the display settings stay the
// player's of now.
void restoreGame(const GameState& state);
