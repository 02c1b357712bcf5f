// The picture the game composes: the back buffer every frame is drawn into,
// its size (the 640 x 480 of the game's coordinates) and the game's font.
#pragma once

struct BITMAP;
struct FONT;

extern FONT* gameFont;
// Every frame is composed here, then copied to the window.
extern BITMAP* backBuffer;
// Size of the picture (640 x 480); set when the graphics mode is set.
extern int screenWidth;
extern int screenHeight;
