// A cell's soft body: the ring of membrane points around its centre, the
// spring step that relaxes it, the blows that dent it, the outline hit check,
// and the wall check with its bounce.
#include "sim/membrane.h"

#include <allegro.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/angles.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/settings.h"
#include "sim/camera.h"
#include "sim/object_geometry.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/world.h"

namespace {

// cos and sin of every whole degree, worked out with the very expression the
// wall check used per point, so the values are the same doubles.
struct DegreeTable {
  double cosine[360], sine[360];
  DegreeTable() {
    for (int k = 0; k < 360; k++) {
      double a = k * EXACT_DEGREES_TO_RADIANS;
      cosine[k] = std::cos(a);
      sine[k] = std::sin(a);
    }
  }
};
const DegreeTable degreeTable;

// Direction of (dx, dy) in degrees within [-1, 359]: values between 359 and
// 360 fold to just below 0, so they land on ring index 0 and never on n.
double ringDegrees(double dx, double dy) {
  double deg = std::atan2(dy, dx) / EXACT_DEGREES_TO_RADIANS;
  if (deg < 0) deg += 360;
  if (deg > 359) deg -= 360;
  return deg;
}

// Index of the ring point facing a direction in degrees.
int ringIndex(double deg, int n) { return (int)(deg / 360 * n); }

// Small cells are kicked harder, big ones less.
float kickSizeFactor(int n) {
  if (n <= 16) return 1.2f;
  if (n <= 24) return 0.99f;
  if (n <= 32) return 0.9f;
  if (n <= 40) return 0.85f;
  if (n <= 48) return 0.8f;
  return 0.75f;
}

// Share of the blow a point `offset` steps from the centre takes: full at the
// centre, inward to width / 2, outward beyond. A blow of zero width still
// lands on its centre point; the quotient is left out there, since 0 / 0
// would poison the ring with NaN.
float dentFactor(int offset, float width) {
  if (offset == 0) return 1.0f;
  return 1 - 2 * std::abs(offset) / width;
}

}  // namespace

MembranePoint* newMembrane(int n) {
  MembranePoint* ring =
      static_cast<MembranePoint*>(std::calloc(n > 0 ? n : 1, sizeof(MembranePoint)));
  for (int i = 0; i < n; i++) ring[i].distance = (float)n;
  return ring;
}

void stepMembrane(GameObject* cell, float damping) {
  int n = cell->radius;
  MembranePoint* ring = cell->membrane;
  for (int i = 0; i < n; i++) {
    MembranePoint& point = ring[i];
    MembranePoint& next = ring[i + 1 < n ? i + 1 : 0];
    MembranePoint& previous = ring[i > 0 ? i - 1 : n - 1];
    point.radialVelocity += (n - point.distance) * 0.01f;
    point.radialVelocity *= damping;
    next.radialVelocity = 0.5f * point.radialVelocity + 0.5f * next.radialVelocity;
    previous.radialVelocity = 0.5f * point.radialVelocity + 0.5f * previous.radialVelocity;
    point.distance += point.radialVelocity;
  }
}

void pushMembrane(GameObject* cell, float strength, float width, int px, int py) {
  if (cell->dead || cell->cellType == 6) return;
  int n = cell->radius;
  double deg = ringDegrees(px - cell->x, py - cell->y);
  int centre = ringIndex(deg, n);
  int last = (int)std::floor(width);
  for (int i = (int)(-width); i <= last; i++) {
    MembranePoint& point = cell->membrane[((centre + i) % n + n) % n];
    point.radialVelocity -= strength * dentFactor(i, width);
    point.radialVelocity = clampTo(point.radialVelocity, cell->topSpeed);
  }
  double kick = (deg - 180) * EXACT_DEGREES_TO_RADIANS;
  float k = strength;
  if (strength != 8.0f) k *= kickSizeFactor(n);
  k *= cell->pushFactor;
  if (k < 0) k = 0.1f;
  cell->velX = clampTo((float)(cell->velX + std::cos(kick) * k * 0.4), cell->topSpeed);
  cell->velY = clampTo((float)(cell->velY + std::sin(kick) * k * 0.4), cell->topSpeed);
}

bool membraneContact(GameObject* cell, int px, int py) {
  if (cell->dead) return false;
  float dx = px - cell->x, dy = py - cell->y;
  float reach = 2.0f * cell->radius;
  if (std::fabs(dx) > reach || std::fabs(dy) > reach) return false;
  double deg = ringDegrees(dx, dy);
  float d = cell->membrane[ringIndex(deg, cell->radius)].distance;
  double a = deg * EXACT_DEGREES_TO_RADIANS;
  double ex = cell->x + std::cos(a) * d, ey = cell->y + std::sin(a) * d;
  return std::hypot(px - ex, py - ey) <= 5;
}

void resizeMembrane(GameObject* cell, int n) {
  std::free(cell->membrane);
  cell->membrane = newMembrane(n);
  cell->radius = n;
}

void collideMembraneWithWalls(GameObject* cell) {
  RingContact contact;
  int n = cell->radius;
  float step = 360.0f / n;
  for (int i = 0; i < n; i++) {
    int degree = (int)(i * step);  // within 0..359 as i < n
    double c = degreeTable.cosine[degree], s = degreeTable.sine[degree];
    float d = cell->membrane[i].distance;
    probeMembranePoint(cell, (int)(cell->x + c * d), (int)(cell->y + s * d),
                       (int)(cell->originX + c * d), (int)(cell->originY + s * d), contact);
  }
  if (contact.blockedX) {
    cell->x = cell->originX - 2 * cell->velX;
    cell->velX = -cell->bounce * cell->velX;
  }
  if (contact.blockedY) {
    cell->y = cell->originY - 2 * cell->velY;
    cell->velY = -cell->bounce * cell->velY;
  }
}

namespace {

// The square root of the sum, not hypot as the shots have it (projectiles.cpp).
float sqrtSpeed(const GameObject* o) { return std::sqrt(o->velX * o->velX + o->velY * o->velY); }

}  // namespace

void probeMembranePoint(GameObject* cell, int nx, int ny, int ox, int oy, RingContact& contact) {
  if (!isOpen(nx, oy)) {
    contact.blockedX = true;
    if (isOpen(ox, oy)) pushMembrane(cell, 2 * sqrtSpeed(cell), 5, nx, oy);
  }
  if (!isOpen(ox, ny)) {
    contact.blockedY = true;
    if (isOpen(ox, oy)) pushMembrane(cell, 2 * sqrtSpeed(cell), 5, ox, ny);
  }
  if (nx < 1) cell->x += 3;
  if (nx >= world.terrainMask->w - 1) cell->x -= 3;
  if (ny < 1) cell->y += 3;
  if (ny >= world.terrainMask->h - 1) cell->y -= 3;
}
