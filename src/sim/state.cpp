// The game's shared state that is not an object, and the difficulty's factor.
#include "sim/state.h"

#include "base/settings.h"

bool running = true;
int screenMode = SCREEN_NO_GAME;
bool paused = false;
int gameTicks = 0;
int uiTicks = 0;

int level = -1;
int wave = 0;
bool survivalMode = false;

int fadeState = FADE_NONE;
int fadeAlpha = 0;
int fadeStep = 3;
int fadeColour = 0;

int bannerTimer = 0;
int weaponFlashTimer = 0;
int musicFadeTimer = 0;

void startFade(int step, int colour) {
  fadeState = FADE_RISING;
  fadeAlpha = 0;
  fadeStep = step;
  fadeColour = colour;
}

float difficultyFactor() {
  switch (difficulty) {
    case 1: return 0.8f;
    case 3: return 1.2f;
    case 4: return 1.7f;
    default: return 1.0f;
  }
}
