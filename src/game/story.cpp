// Story mode: levels, waves, weapon awards and lives.
#include "game/story.h"

#include "frontend/settings.h"

int level = -1;
int wave = 0;

float difficultyFactor() {
  switch (difficulty) {
    case 1: return 0.8f;
    case 3: return 1.2f;
    case 4: return 1.7f;
    default: return 1.0f;
  }
}
