// One whole frame: the scene, the menus over it with their extras, and the
// cursor. Returns the button clicked in this frame's menu pass, for the
// program to carry out once the frame is shown; or null.
#pragma once

#include "front/menu.h"

MenuItem* drawFrame(const Pointer& pointer);
