// The copy of the game's picture to the window at a whole factor: every
// pixel becomes a factor x factor square, row by row, with no smoothing.
#pragma once

struct BITMAP;

// Copies `source` into `target` with its top-left corner at (x, y), each
// pixel drawn as a factor x factor square; what falls outside `target` is
// cut off. Both bitmaps have the same colour depth (8, 15, 16, 24 or 32).
// Pixel for pixel what stretch_blit draws for the same rectangles.
void scaleCopy(BITMAP* source, BITMAP* target, int x, int y, int factor);
