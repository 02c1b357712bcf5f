// The picture the game composes, its size and the game's font.
#include "base/screen.h"

FONT* gameFont = nullptr;
BITMAP* backBuffer = nullptr;
int screenWidth = 640;
int screenHeight = 480;
