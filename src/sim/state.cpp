// Starting the screen fade and the difficulty's factor.
#include "sim/state.h"

#include "base/settings.h"
#include "sim/world.h"

void startFade(int step, int colour) {
  world.fadeState = FADE_RISING;
  world.fadeAlpha = 0;
  world.fadeStep = step;
  world.fadeColour = colour;
}

float difficultyFactor() {
  switch (settings.difficulty) {
    case 1: return 0.8f;
    case 3: return 1.2f;
    case 4: return 1.7f;
    default: return 1.0f;
  }
}
