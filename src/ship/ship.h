// The player's ship.
#pragma once

struct GameObject;

// The one object of kind 1; created at start-up and never freed.
extern GameObject* playerShip;
