// The destructible world: the wall bitmaps, the backdrop behind them, building
// a world from an organ map and cutting holes.
#pragma once

struct BITMAP;

// World bitmaps are this size; everything else reads the size off terrainMask.
constexpr int WORLD_WIDTH = 2560;
constexpr int WORLD_HEIGHT = 1920;

// The mask colour (magenta) in the current colour depth.
int maskColour();
// True when the terrain pixel is open space (outside the world is wall).
bool isOpen(int x, int y);

// Reads the organ map of the Data directory into levelMap, noting its name.
void loadLevelMap(const char* mapName);
// A backdrop from one of the backdrop pictures, noting which and the tint.
BITMAP* makeBackdrop(BITMAP* picture, int red, int green, int blue);
// The same picture, noting nothing.
BITMAP* mirroredBackdrop(BITMAP* picture, int red, int green, int blue);
void tileLevelMap(BITMAP* map);
// The map mirror-tiled over `target` as it is over the terrain.
void tileLevelMapInto(BITMAP* target, BITMAP* map);
void carveTunnels();
// Builds a world: the organ map replaced by the named picture of the Data
// directory (kept as it is when mapName is null), a new backdrop from a random
// backdrop picture with the tint, the map tiled into the terrain and a fresh
// tunnel network carved.
void buildWorld(const char* mapName, int red, int green, int blue);
void carveHole(int x, int y, int radius);
