// Level and wave banners, digit lettering, ship previews and stat bars.
#pragma once

struct BITMAP;

// Ticks left of the current banner; 200 when a wave starts.
extern int bannerTimer;

// A new 170 x 160 bitmap: the model's ship turning on a green ground, as a
// black silhouette when the model is locked, optionally with scan lines. The
// caller draws it and releases it.
BITMAP* makeShipPreview(int model, bool scanLines);
// Five rating segments into the back buffer, the first `rating` of them lit.
void drawStatBar(int x, int y, int rating);
