// A cell's soft body: the ring of membrane points around its centre, the
// spring step that relaxes it, the blows that dent it, the outline hit check,
// and the wall check with its bounce.
#pragma once

#include "base/objects.h"

// MembranePoint i of a cell of radius n lies in the direction i / n of a full
// turn from +x towards +y.

// A ring of n points at rest (distance n); owned by the caller's cell.
MembranePoint* newMembrane(int n);

// Springs every point back towards the radius and smooths the velocities
// along the ring, in place and in index order.
void stepMembrane(GameObject* cell, float damping);
// A blow from (px, py): dents the facing side of the ring over `width` points
// either way and kicks the cell away from the point.
void pushMembrane(GameObject* cell, float strength, float width, int px, int py);
// True when (px, py) lies within 5 pixels of the outline.
bool membraneContact(GameObject* cell, int px, int py);
// Replaces the ring by n points at rest and makes n the radius.
void resizeMembrane(GameObject* cell, int n);
// Probes every membrane point against the terrain, denting the ring where it
// meets wall, and bounces the cell at most once per axis.
void collideMembraneWithWalls(GameObject* cell);
// What the points of one wall check met: wall on the x axis, on the y axis.
struct RingContact {
  bool blockedX = false;
  bool blockedY = false;
};
// One point: (nx, ny) where it is now, (ox, oy) where it was before the move;
// a wall met on either axis is added to `contact`.
void probeMembranePoint(GameObject* cell, int nx, int ny, int ox, int oy, RingContact& contact);
