// Where an object is: records stand at their sprite's top-left corner, and
// these give the sprite's integer halves and the centre they make. A record
// without a sprite has its centre at its position.
#pragma once

#include <allegro.h>

#include "base/objects.h"

inline int halfWidth(const BITMAP* sprite) { return sprite ? sprite->w / 2 : 0; }
inline int halfHeight(const BITMAP* sprite) { return sprite ? sprite->h / 2 : 0; }
inline int halfWidth(const GameObject* o) { return halfWidth(o->sprite); }
inline int halfHeight(const GameObject* o) { return halfHeight(o->sprite); }
inline float centreX(const GameObject* o) { return o->x + halfWidth(o); }
inline float centreY(const GameObject* o) { return o->y + halfHeight(o); }

// A velocity held to -limit..limit along one axis.
inline float clampTo(float value, float limit) {
  if (value > limit) return limit;
  if (value < -limit) return -limit;
  return value;
}
