// The picture into the game's X window in one pass: scaled, converted to the
// window image's own pixels where the screen has another depth, written
// straight into the image's rows and handed to the X server as one rectangle.
#pragma once

struct BITMAP;

// Shows `picture` at (x, y) of the window, each pixel a factor x factor
// square, with every window pixel what scaleCopy onto the screen and
// Allegro's update of it give. False, with nothing done, where the screen is
// not an X window image this can write (another driver, a window of 8 or 16
// bits, a 24-bit picture) or the picture reaches past the window's edges:
// the caller then copies through Allegro.
bool copyIntoWindowImage(BITMAP* picture, int x, int y, int factor);
