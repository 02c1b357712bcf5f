// Rules on the world's shared state (sim/world.h holds the state itself):
// starting the screen fade and the difficulty's factor.
#pragma once

// What the program shows: no game (the attract world behind the menus), a
// game being played, or the victory picture. The numbers are the ones the
// world hash takes.
enum ScreenMode { SCREEN_NO_GAME = 0, SCREEN_PLAYING = 1, SCREEN_VICTORY = 2 };

// The level of the final cell, which ends the story.
constexpr int FINAL_LEVEL = 4;
// A story level's last wave, the guardian wave.
constexpr int LAST_WAVE = 4;

// The fade machine: none, rising (the overlay grows more opaque) and falling.
enum FadeState { FADE_NONE = 0, FADE_FALLING = 1, FADE_RISING = 2 };
// A fade rising from clear by `step` a tick towards `colour`.
void startFade(int step, int colour);

// 0.8 Easy, 1.0 Normal, 1.2 Hard, 1.7 Impossible; scales cells' speed and health.
float difficultyFactor();
