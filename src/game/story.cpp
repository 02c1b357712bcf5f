// Story mode: levels, waves, weapon awards and lives.
#include "game/story.h"

int level = -1;
int wave = 0;
