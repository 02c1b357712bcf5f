// Story mode: levels, waves, weapon awards and lives.
#pragma once

// Story level 1 to 4; -1 before the first game.
extern int level;
// Wave within the level (story) or overall wave number (survival).
extern int wave;
