// Small drawing routines shared by all drawing: glowing lines, four-corner
// gradients, additive outlines and cut-corner frames. They work on any memory
// bitmap in 16, 24 or 32 bits.
#pragma once

struct BITMAP;

// A line with a halo: thickness 2 or more adds parallel lines on both sides,
// fading outwards when translucent.
void glowLine(BITMAP* bitmap, int x1, int y1, int x2, int y2, int thickness, int red, int green,
              int blue, bool translucent);
// A Gouraud-shaded quad with the colours of its four corners, clockwise from
// the top left.
void gradientRect(BITMAP* bitmap, int x1, int y1, int x2, int y2, int topLeft, int topRight,
                  int bottomRight, int bottomLeft);
// An additive one-pixel rectangle outline into the back buffer, covering
// columns x1..x2-1 and rows y1..y2-1.
void additiveOutline(int x1, int y1, int x2, int y2, int colour, int alpha);
// A w+1 by h+1 frame with each corner cut by a 5-pixel diagonal.
void chamferedFrame(BITMAP* bitmap, int x, int y, int w, int h, int colour);
