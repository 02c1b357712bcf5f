// The destructible world: the wall bitmaps, the backdrop behind them, building
// a world from an organ map and cutting holes.
#pragma once

struct BITMAP;

// Collision map and visible walls at once: a pixel of the mask colour is open
// space, anything else (and anything outside the bitmap) is wall.
extern BITMAP* terrainMask;
// The walls' black silhouette, used only for their drop shadow; it always
// agrees with terrainMask on which pixels are open.
extern BITMAP* terrainImage;
// The mirrored, tinted backdrop drawn behind everything with parallax.
extern BITMAP* backdrop;
// The organ map the current world was tiled from.
extern BITMAP* levelMap;
// Tint the current backdrop was made with (the minimap colours walls from it).
extern int backdropTint[3];

// World bitmaps are this size; everything else reads the size off terrainMask.
constexpr int WORLD_WIDTH = 2560;
constexpr int WORLD_HEIGHT = 1920;

// The mask colour (magenta) in the current colour depth.
int maskColour();
// True when the terrain pixel is open space (outside the world is wall).
bool isOpen(int x, int y);

BITMAP* makeBackdrop(BITMAP* picture, int red, int green, int blue);
void tileLevelMap(BITMAP* map);
void carveTunnels();
// Builds a world: the organ map replaced by the named picture of the Data
// directory (kept as it is when mapName is null), a new backdrop from a random
// backdrop picture with the tint, the map tiled into the terrain and a fresh
// tunnel network carved.
void buildWorld(const char* mapName, int red, int green, int blue);
void carveHole(int x, int y, int radius);
