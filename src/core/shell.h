// The program's frame: shell state, the logic tick in its fixed order, the
// screen fade, the attract drift behind the menus and the victory fireworks.
#pragma once

#include <atomic>

struct BITMAP;
struct FONT;

// Logic ticks owed; raised by the timer thread, lowered by the main loop.
extern std::atomic<int> tickCounter;
extern bool running;
// 0 no game (attract world behind the menus), 1 playing, 2 victory picture.
extern int screenMode;
// The world is frozen under a menu or an end-of-game box.
extern bool paused;
// Ticks run while not paused; the phase of many animations.
extern int gameTicks;
// Ticks counted always, also while paused.
extern int uiTicks;

// Fade machine: fadeState 0 none, 2 rising, 1 falling.
extern int fadeState;
extern int fadeAlpha;
extern int fadeStep;
extern int fadeColour;

// Heading in whole degrees of the camera's drift behind the menus.
extern int driftAngle;

extern FONT* gameFont;
// Every frame is composed here, then copied to the screen.
extern BITMAP* backBuffer;
// Size of the graphics mode (640 x 480); set when the mode is set.
extern int screenWidth;
extern int screenHeight;

// The 60 Hz timer callback: raises tickCounter and nothing else.
void timerTick();

void startFade(int step, int colour);
void resumeGame();
void quitGame();

// One logic tick, in the game's fixed order.
void logicTick();
// The fade's per-tick step, with the change it hides at full opacity.
void stepFade();
// Moves the camera along driftAngle, bouncing off the world's edges.
void attractDrift();
// A burst of sparks in a random light colour somewhere in the view.
void fireworkBurst();
