// The minimap: the whole world shrunk to 150 x 150 pixels in a corner of the
// screen, with the walls, the objects of the main list as dots and the laser.
#pragma once

// Side of the map in pixels.
constexpr int MINIMAP_SIZE = 150;

// The map's top-left corner on the screen: top right, or below the top bar on
// the left while the view touches the world's right edge, so that it never
// hides the ship there.
void minimapPlace(int& x, int& y);
// Draws the map and its frame into the back buffer; changes nothing.
void drawMinimap();
