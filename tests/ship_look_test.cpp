// Not part of the unit run: a way to look at the ship in a real window. It
// starts the game as the program does, builds the attract world, then starts
// the ship's arrival there as a game would, and runs the real loop for a
// while so the ship can be flown with the keyboard and mouse. Run it from
// build/run on an X display (a private Xvfb one is fine):
//   ../unit_tests --gtest_also_run_disabled_tests --gtest_filter='ShipLook.*'
// QUELLBANE_LOOK_SECONDS sets how long it runs (default 20).
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>

#include "app/startup.h"
#include "app/tick.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/settings.h"
#include "front/menu.h"
#include "sim/cell_types.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "support/tick_harness.h"
#include "view/frame.h"

TEST(ShipLook, DISABLED_FlyInTheAttractWorld) {
  const char* seconds = std::getenv("QUELLBANE_LOOK_SECONDS");
  int ticks = 60 * (seconds ? std::atoi(seconds) : 20);
  fullscreen = 0;
  startUp();
  setUpLoop();

  // What a game start does to the ship: out of play on a point it flies to.
  screenMode = 1;
  currentMenu = 0;
  cellCount = 1;  // no wave to end: the world has no cells of its own yet
  playerShip->x = playerShip->originX = terrainMask->w / 2;
  playerShip->y = playerShip->originY = terrainMask->h / 2;
  playerShip->respawnX = playerShip->x;
  playerShip->respawnY = playerShip->y;
  playerShip->inPlay = 0;
  respawnTimer = 240;

  while (gameTicks < ticks) {
    while (tickCounter > 0) logicTick(tickInput);
    drawTestFrame();
    acquire_screen();
    blit(backBuffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    release_screen();
  }
  SUCCEED();
}
