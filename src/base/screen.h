// The picture the game composes lives in the session (base/session.h): the
// back buffer every frame is drawn into and its size (the 640 x 480 of the
// game's coordinates). The game's font is an asset (base/assets.h).
#pragma once

#include "base/assets.h"
#include "base/session.h"
