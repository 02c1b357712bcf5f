// The player's ship.
#include "ship/ship.h"

GameObject* playerShip = nullptr;
