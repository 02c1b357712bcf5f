// Bombs and ice cracks: a bomb releases a ring of 180 pellets (kind 6) that
// freeze or burn what they meet, and freeze pellets striking walls start ice
// cracks (kind 7) that grow, branch and paint themselves into the walls.
#pragma once

struct GameObject;

// A fire pellet keeps exactly 1.0 in `angle`; freeze pellets keep their even
// heading there, so the two never mix up.
constexpr float FIRE_PELLET = 1.0f;

// A ring of pellets from the owner: the player's ship (freeze pellets, or fire
// pellets on the Crimson Wing) or a cell (hostile freeze pellets).
void dropBomb(GameObject* owner);
// An ice crack at (x, y) heading `heading` degrees with `budget` branches.
void spawnIceCrack(int x, int y, float heading, int budget);

// The kind-6 and kind-7 steps, once per tick; the dispatcher removes the
// object once its life is 0 or less.
void updateBombPellet(GameObject* pellet);
void updateIceCrack(GameObject* crack);

