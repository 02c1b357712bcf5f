// The screen fade's per-tick step and what it hides at full opacity.
#include "flow/fade.h"

#include "base/objects.h"
#include "flow/endscreens.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "sim/cell_types.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"

namespace {

// What the fade hides when it covers the screen completely.
// The first rule that applies wins: a cleared wave, then a survival wave whose
// time is up, then the ship's respawn placement in a story game.
void fadeCovered() {
  if (world.cellCount < 1) {
    if (world.survivalMode)
      advanceSurvival();
    else
      advanceStory();
    return;
  }
  if (world.survivalMode && waveTimeUp()) {
    advanceSurvival();
    return;
  }
  if (!world.survivalMode && world.playerShip && !world.playerShip->inPlay && !world.paused) {
    if (world.playerShip->lives < 0) {
      openGameOver();
      return;
    }
    world.playerShip->originX = world.playerShip->respawnX;
    world.playerShip->x = world.playerShip->originX;
    world.playerShip->originY = world.playerShip->respawnY;
    world.playerShip->y = world.playerShip->originY;
  }
}

}  // namespace

void stepFade() {
  if (world.fadeState == FADE_RISING) world.fadeAlpha += world.fadeStep;
  if (world.fadeState == FADE_FALLING) world.fadeAlpha -= world.fadeStep;
  if (world.fadeAlpha > 255) {
    world.fadeState = FADE_FALLING;
    world.fadeAlpha = 255;
    fadeCovered();
  } else if (world.fadeAlpha < 0) {
    world.fadeState = FADE_NONE;
    world.fadeAlpha = 0;
  }
}
