// The picture of the game as it stands: the scene composed into the back
// buffer in a fixed order, the drawing of every object by kind, and the
// pieces the front end lays over the menus. Drawing reads the world and
// changes nothing in it.
#pragma once

#include "sim/world.h"

struct GameObject;

// The camera as drawn: the camera of the last tick displaced by this frame's
// shake (none outside drawScene).
int viewX();
int viewY();
// How far the last scene drawn was shaken off the camera.
void lastSceneShake(int& x, int& y);

// Clear, the world, the objects, the in-game display or the victory picture,
// the fade and the banners.
void drawScene();
// The backdrop, the walls' shadow and the walls over what the picture holds.
void drawWorld();
// The same over the whole picture in one pass, as on a cleared picture, when
// the three layers cover it (away from the world's edges); false, with
// nothing drawn, elsewhere.
bool drawWholeWorld();
void drawObjects();
void drawObject(const GameObject* object);
// The game's title over the menu screens.
void drawTitle();
// The model turning in the new-ship box.
void drawUnlockedShipPreview();
// The cross-hair cursor centred on the pointer.
void drawCursor(int x, int y);
