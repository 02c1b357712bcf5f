// Hurting cells and the death of an ordinary cell with its effects; membrane
// fragments (kind 9), the blobs a dying, dividing or arriving cell throws.
#pragma once

struct GameObject;

// Takes `amount` of health (doubled in survival, scaled by difficulty for the
// final cell); an ordinary cell brought to 0 or below dies here, once.
void damageCell(GameObject* cell, int amount);
// `count` fragments of `size` around (x, y) flying out at angles and speeds
// drawn from the given ranges; nothing far from the view.
void spawnFragments(int count, int x, int y, float angleMin, float angleMax, float speedMin,
                    float speedMax, int size, int red, int green, int blue);
void updateFragment(GameObject* fragment);
