// The game's shared state that is not an object: what the program is showing,
// whether the world runs, the tick counters, the story's level and wave, the
// mode, the screen fade and the display timers. The game flow moves these on;
// the simulation and the view read them.
#pragma once

// The program runs until "Exit" clears this.
extern bool running;

// What the program shows: no game (the attract world behind the menus), a
// game being played, or the victory picture. The numbers are the ones the
// world hash takes.
enum ScreenMode { SCREEN_NO_GAME = 0, SCREEN_PLAYING = 1, SCREEN_VICTORY = 2 };
extern int screenMode;
// The world is frozen under a menu or an end-of-game box.
extern bool paused;
// Ticks run while not paused; the phase of many animations.
extern int gameTicks;
// Ticks counted always, also while paused.
extern int uiTicks;

// Story level 1 to 4; -1 before the first game, 0 while a game starts.
extern int level;
// The level of the final cell, which ends the story.
constexpr int FINAL_LEVEL = 4;
// Wave within the level (story) or overall wave number (survival).
extern int wave;
// A story level's last wave, the guardian wave.
constexpr int LAST_WAVE = 4;
// Set while the game being played (or last played) is a survival game.
extern bool survivalMode;

// The fade machine: none, rising (the overlay grows more opaque) and falling.
enum FadeState { FADE_NONE = 0, FADE_FALLING = 1, FADE_RISING = 2 };
extern int fadeState;
extern int fadeAlpha;
extern int fadeStep;
extern int fadeColour;
// A fade rising from clear by `step` a tick towards `colour`.
void startFade(int step, int colour);

// Ticks left of the level and wave banners' slide across the screen.
extern int bannerTimer;
// Ticks left of the flashing weapon name after an award.
extern int weaponFlashTimer;

// Ticks left of the music fade-out after the final cell's death.
extern int musicFadeTimer;

// 0.8 Easy, 1.0 Normal, 1.2 Hard, 1.7 Impossible; scales cells' speed and health.
float difficultyFactor();
