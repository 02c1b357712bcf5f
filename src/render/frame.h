// One frame, composed into the back buffer in a fixed order; the pass that
// draws every object by kind; the mouse cursor; and the camera.
#pragma once

struct GameObject;

// World coordinates of the view's top-left pixel.
extern int cameraX;
extern int cameraY;
// Screen-shake amplitude in pixels; lowered by 1 per tick.
extern float shakeAmount;

void drawFrame();
void drawObjects();
void drawObject(GameObject* object);
void drawCursor();
// Once per tick: drift behind menus, follow the ship in play, then clamp.
void updateCamera();
