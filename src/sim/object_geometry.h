// Where an object is: the ship and the missiles stand at their top-left
// corner, and these give the integer halves of their size (object_sizes.h)
// and the centre they make. Other records stand at their centre.
#pragma once

#include "base/objects.h"

inline int halfWidth(const GameObject* o) { return o->halfW; }
inline int halfHeight(const GameObject* o) { return o->halfH; }
inline float centreX(const GameObject* o) { return o->x + halfWidth(o); }
inline float centreY(const GameObject* o) { return o->y + halfHeight(o); }

// A velocity held to -limit..limit along one axis.
inline float clampTo(float value, float limit) {
  if (value > limit) return limit;
  if (value < -limit) return -limit;
  return value;
}
