// The screen fade's per-tick step and what it hides at full opacity.
#include "flow/fade.h"

#include "base/objects.h"
#include "flow/endscreens.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "sim/cell_types.h"
#include "sim/ship.h"
#include "sim/state.h"

namespace {

// What the fade hides when it covers the screen completely.
// The first rule that applies wins: a cleared wave, then a survival wave whose
// time is up, then the ship's respawn placement in a story game.
void fadeCovered() {
  if (cellCount < 1) {
    if (survivalMode)
      advanceSurvival();
    else
      advanceStory();
    return;
  }
  if (survivalMode && waveTimeUp()) {
    advanceSurvival();
    return;
  }
  if (!survivalMode && playerShip && !playerShip->inPlay && !paused) {
    if (playerShip->lives < 0) {
      openGameOver();
      return;
    }
    playerShip->originX = playerShip->respawnX;
    playerShip->x = playerShip->originX;
    playerShip->originY = playerShip->respawnY;
    playerShip->y = playerShip->originY;
  }
}

}  // namespace

void stepFade() {
  if (fadeState == FADE_RISING) fadeAlpha += fadeStep;
  if (fadeState == FADE_FALLING) fadeAlpha -= fadeStep;
  if (fadeAlpha > 255) {
    fadeState = FADE_FALLING;
    fadeAlpha = 255;
    fadeCovered();
  } else if (fadeAlpha < 0) {
    fadeState = FADE_NONE;
    fadeAlpha = 0;
  }
}
