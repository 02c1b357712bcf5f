// Story mode: levels, waves, weapon awards and lives.
#pragma once

// Story level 1 to 4; -1 before the first game, 0 while a game starts.
extern int level;
// Wave within the level (story) or overall wave number (survival).
extern int wave;

// 0.8 Easy, 1.0 Normal, 1.2 Hard, 1.7 Impossible; scales cells' speed and health.
float difficultyFactor();
