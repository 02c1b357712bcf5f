// What the test pilots of whole games share: the live cell nearest a point,
// and the autopilot that flies a game towards it.
#pragma once

#include "base/objects.h"
#include "sim/world.h"
#include "support/tick_harness.h"

// The nearest live cell to (x, y) and the square of its distance, or null.
inline GameObject* nearestLiveCell(float x, float y, float& distanceSquared) {
  GameObject* nearest = nullptr;
  distanceSquared = 1e30f;
  for (GameObject* o = world.mainList; o && o->kind == KIND_CELL; o = o->next) {
    float d = (o->x - x) * (o->x - x) + (o->y - y) * (o->y - y);
    if (!o->dead && d < distanceSquared) distanceSquared = d, nearest = o;
  }
  return nearest;
}

// How the autopilot moves on to the next weapon every four seconds.
enum WeaponPicking { PICK_BY_NUMBER = 1, PICK_BY_WHEEL = 2, PICK_BY_RIGHT_BUTTON = 3 };

// How a pilot flies: whether the game steers along the screen's axes
// (absolute control), whether it rams, how it picks weapons.
struct PilotStyle {
  bool absoluteControl = false;
  bool ram = false;  // flies into the cells instead of keeping its distance
  int picking = PICK_BY_NUMBER;
};

// One tick of the autopilot: aims at the nearest live cell, closes in when
// far, backs off when close, strafes now and then to get round walls, fires
// all the time and picks the next loaded weapon every four seconds. Under
// absolute control it steers along the screen's axes towards or away.
void flyAutopilot(const PilotStyle& style, TickHarness& input, int tick);
