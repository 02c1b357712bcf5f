// What the test pilots of whole games share: the live cell nearest a point.
#pragma once

#include "base/objects.h"

// The nearest live cell to (x, y) and the square of its distance, or null.
inline GameObject* nearestLiveCell(float x, float y, float& distanceSquared) {
  GameObject* nearest = nullptr;
  distanceSquared = 1e30f;
  for (GameObject* o = mainList; o && o->kind == KIND_CELL; o = o->next) {
    float d = (o->x - x) * (o->x - x) + (o->y - y) * (o->y - y);
    if (!o->dead && d < distanceSquared) distanceSquared = d, nearest = o;
  }
  return nearest;
}
