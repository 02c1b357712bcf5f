// Signed-distance shapes and the shaded painter (see shapes.h).
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Shapes are functions from a position in output pixels to a signed distance, and painting turns
// those distances into blended samples of an Image. The shape makers wrap the sd functions in
// closures that capture by value, and unite, subtract, intersect and grow build new closures from
// old ones. The painters hand a closure to forSamplesNear, whose callback works out coverage and
// blends over what is already there, so later paint calls lie on top. StrokeSet gathers pieces
// first and then offers them as one such closure.
float sdCircle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

float sdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  float px = (x - cx) / rx, py = (y - cy) / ry;
  float k = std::hypot(px, py);
  // Scaled distance: never more than the true one, close enough for painting.
  return (k - 1) * std::min(rx, ry);
}

float sdBox(float x, float y, float cx, float cy, float halfW, float halfH, float round) {
  // The box is shrunk by `round` and the distance then reduced by it, so rounding keeps the outer
  // size. With halfW 4, halfH 2 and round 1, a point 5 right of the centre has dx 2 and dy -1,
  // giving 2 + 0 - 1 = 1.
  float dx = std::fabs(x - cx) - (halfW - round), dy = std::fabs(y - cy) - (halfH - round);
  float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
  return outside + std::min(std::max(dx, dy), 0.0f) - round;
}

float sdSegment(float x, float y, Vec2 a, Vec2 b) {
  float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
  float len2 = bx * bx + by * by;
  float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0;
  return std::hypot(px - bx * t, py - by * t);
}

float sdSquareStroke(float x, float y, Vec2 a, Vec2 b, float hw) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len = std::hypot(dx, dy);
  if (len < 1e-4f) return sdBox(x, y, a.x, a.y, hw, hw);
  float ux = dx / len, uy = dy / len;
  float px = x - (a.x + b.x) / 2, py = y - (a.y + b.y) / 2;
  float along = px * ux + py * uy, across = -px * uy + py * ux;
  return sdBox(along, across, 0, 0, len / 2 + hw, hw);
}

// Keeps the smallest squared distance to an edge in d and flips s at edges that a horizontal ray
// from the point crosses, so an odd number of crossings means inside. Either winding works. The
// list must not be empty, and neighbouring points must differ because the squared edge length is a
// divisor.
float sdPolygon(float x, float y, const std::vector<Vec2>& v) {
  size_t n = v.size();
  float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, i++) {
    float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    float wx = x - v[i].x, wy = y - v[i].y;
    float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

Sdf circleShape(float cx, float cy, float r) {
  return [=](float x, float y) { return sdCircle(x, y, cx, cy, r); };
}
Sdf ellipseShape(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) { return sdEllipse(x, y, cx, cy, rx, ry); };
}
Sdf boxShape(float x0, float y0, float x1, float y1, float round) {
  return [=](float x, float y) {
    return sdBox(x, y, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, round);
  };
}
Sdf polygonShape(std::vector<Vec2> points) {
  return [points = std::move(points)](float x, float y) { return sdPolygon(x, y, points); };
}
Sdf capsuleShape(Vec2 a, Vec2 b, float r) {
  return [=](float x, float y) { return sdSegment(x, y, a, b) - r; };
}
Sdf unite(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf subtract(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf intersect(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf grow(Sdf a, float by) {
  return [=](float x, float y) { return a(x, y) - by; };
}

std::vector<Vec2> mirrorAcrossY(const std::vector<Vec2>& half, float axis) {
  std::vector<Vec2> all = half;
  // Walking back from the tail to the tip lets the outline run on in order. For axis 16, the half
  // (30.5, 16), (28, 15), (27.4, 16) gains just (28, 17); repeated end points would give sdPolygon
  // a zero-length edge.
  for (size_t i = half.size(); i-- > 0;) {
    Vec2 p{half[i].x, 2 * axis - half[i].y};
    if (std::fabs(p.y - half[i].y) < 1e-4f) continue;  // points on the axis once
    all.push_back(p);
  }
  return all;
}

// The sample rows and columns of img that lie within b.
struct Span {
  int x0, y0, x1, y1;
};
static Span spanOf(const Image& img, float scale, Bounds b) {
  // Clamping comes before the conversion: the default bound of 1e9 times a scale of 8 would not
  // fit in an int.
  auto lo = [&](float v, int n) { return int(std::clamp(std::floor(v * scale), 0.0f, float(n))); };
  auto hi = [&](float v, int n) { return int(std::clamp(std::ceil(v * scale), 0.0f, float(n))); };
  return {lo(b.x0, img.w), lo(b.y0, img.h), hi(b.x1, img.w), hi(b.y1, img.h)};
}

// Calls visit(x, y, px, py, d) for every sample of img within b whose
// distance d could be below `reach`. Samples are taken in blocks of one
// output pixel, and a block whose centre lies farther than `reach` plus its
// half diagonal is skipped whole: shape distances change no faster than
// the position does.
template <typename Visit>
static void forSamplesNear(Image& img, float scale, Bounds b, const Sdf& sdf, float reach,
                           Visit visit) {
  Span s = spanOf(img, scale, b);
  int block = std::max(1, int(std::lround(scale)));
  // Blocks start on multiples of `block` even when the bounds do not: with y0 = 12 and block 8 the
  // first starts at 8, and the inner loops trim it to the span.
  for (int by = s.y0 - s.y0 % block; by < s.y1; by += block)
    for (int bx = s.x0 - s.x0 % block; bx < s.x1; bx += block) {
      float centre = sdf((bx + block * 0.5f) / scale, (by + block * 0.5f) / scale);
      if (centre > reach + 0.75f * block / scale) continue;
      for (int y = std::max(by, s.y0); y < std::min(by + block, s.y1); y++)
        for (int x = std::max(bx, s.x0); x < std::min(bx + block, s.x1); x++) {
          float px = (x + 0.5f) / scale, py = (y + 0.5f) / scale;
          visit(x, y, px, py, sdf(px, py));
        }
    }
}

// Height of the bevel at depth s inside the edge: a quarter-round profile.
static float bevelSlope(float s, float bevel) {
  if (bevel <= 0 || s >= bevel) return 0;
  float t = std::max(s, 0.0f) / bevel;  // 0 at the edge, 1 at the flat top
  float u = 1 - t;
  // The floor of 0.02 keeps the slope finite at the very edge, where u = 1 gives about 7.1.
  // Halfway in, u = 0.5 gives about 0.58.
  return u / std::sqrt(std::max(1 - u * u, 0.02f));  // dh/ds of sqrt(1-(1-t)^2)
}

static Colour shade(const Material& m, Colour base, float slope, float gx, float gy) {
  // The distance gradient points out of the shape, so the normal leans outward on the bevel and
  // stands upright where slope is 0.
  float nx = slope * gx, ny = slope * gy, nz = 1;
  float len = std::sqrt(nx * nx + ny * ny + nz * nz);
  nx /= len, ny /= len, nz /= len;
  const float lx = -0.48f, ly = -0.64f, lz = 0.6f;  // light from the top left
  float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
  float hx = lx, hy = ly, hz = lz + 1;
  float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  float glint = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), m.shininess);
  // A flat top keeps the base colour; `diffuse` sets how far slopes turning
  // to or from the light brighten or darken it.
  Colour c = base * std::max(0.0f, 1 + m.diffuse * (diffuse - lz) / lz);
  return c + grey(255 * m.specular * glint);
}

void paintShape(Image& img, float scale, const Sdf& sdf, const Material& m, Bounds b) {
  const float e = 0.25f;
  forSamplesNear(img, scale, b, sdf, 0.5f / scale, [&](int x, int y, float px, float py, float d) {
    // Coverage falls from 1 to 0 across one sample centred on the edge: at scale 8, d = 0 gives
    // 0.5 and d = 0.0625 gives 0, hence the reach of 0.5 / scale.
    float coverage = std::clamp(0.5f - d * scale, 0.0f, 1.0f);
    if (coverage <= 0) return;
    float gx = (sdf(px + e, py) - sdf(px - e, py)) / (2 * e);
    float gy = (sdf(px, py + e) - sdf(px, py - e)) / (2 * e);
    Colour base = m.colourAt ? m.colourAt(px, py) : m.base;
    blendOver(img, x, y, shade(m, base, bevelSlope(-d, m.bevel), gx, gy), coverage);
  });
}

void paintFlat(Image& img, float scale, const Sdf& sdf, Colour c, float opacity, Bounds b) {
  forSamplesNear(img, scale, b, sdf, 0.5f / scale, [&](int x, int y, float, float, float d) {
    float coverage = std::clamp(0.5f - d * scale, 0.0f, 1.0f);
    if (coverage > 0) blendOver(img, x, y, c, coverage * opacity);
  });
}

void paintHalo(Image& img, float scale, const Sdf& sdf, Colour inner, Colour outer, float radius,
               Bounds b) {
  forSamplesNear(img, scale, b, sdf, radius, [&](int x, int y, float, float, float d) {
    if (d >= radius) return;
    float coverage = std::clamp((radius - d) * scale, 0.0f, 1.0f);
    // Inside the shape d is negative, so t is 0 and the interior is filled with `inner`; paint the
    // shape itself after its halo.
    float t = std::clamp(d / radius, 0.0f, 1.0f);
    blendOver(img, x, y, mix(inner, outer, std::sqrt(t)), coverage);
  });
}

static std::vector<Vec2> convexHull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Vec2> hull(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); i++) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) k--;
    hull[k++] = p[i];
  }
  // The second pass runs back from right to left to close the outline. t stops it from popping
  // points of the first chain, and the last point pushed repeats the first, so the resize drops
  // it.
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) k--;
    hull[k++] = p[i];
  }
  hull.resize(k - 1);
  return hull;
}

void StrokeSet::addOctagonStroke(Vec2 a, Vec2 b, float hw) {
  // Distance from the centre to a corner: an apothem of 2 gives about 2.16. Starting the angles at
  // 22.5 degrees is what puts flat sides on the axes.
  const float circum = hw / std::cos(3.14159265f / 8);
  std::vector<Vec2> points;
  for (Vec2 c : {a, b})
    for (int k = 0; k < 8; k++) {
      float angle = (22.5f + 45.0f * k) * 3.14159265f / 180;
      points.push_back({c.x + circum * std::cos(angle), c.y + circum * std::sin(angle)});
    }
  Piece piece;
  piece.hull = convexHull(points);
  piece.x0 = std::min(a.x, b.x) - circum, piece.x1 = std::max(a.x, b.x) + circum;
  piece.y0 = std::min(a.y, b.y) - circum, piece.y1 = std::max(a.y, b.y) + circum;
  pieces.push_back(piece);
}

void StrokeSet::addRoundStroke(Vec2 a, Vec2 b, float hw) {
  Piece piece;
  piece.a = a, piece.b = b, piece.radius = hw;
  piece.x0 = std::min(a.x, b.x) - hw, piece.x1 = std::max(a.x, b.x) + hw;
  piece.y0 = std::min(a.y, b.y) - hw, piece.y1 = std::max(a.y, b.y) + hw;
  pieces.push_back(piece);
}

float StrokeSet::distance(float x, float y) const {
  // An empty set therefore reports `reach`. A halo wider than `reach` would take far samples for
  // near ones, so raise `reach` to at least the halo's radius.
  float best = reach;
  for (const Piece& p : pieces) {
    // A piece farther away than `best` cannot improve it. Once `best` is negative the test
    // tightens: at -1, a box must hold the point at least 1 inside its sides to be worth
    // measuring.
    if (x < p.x0 - best || x > p.x1 + best || y < p.y0 - best || y > p.y1 + best) continue;
    float d = p.hull.empty() ? sdSegment(x, y, p.a, p.b) - p.radius : sdPolygon(x, y, p.hull);
    best = std::min(best, d);
  }
  return best;
}

Sdf StrokeSet::shape() const {
  // The closure owns a snapshot, so strokes added later do not show in it; copies of the closure
  // share that snapshot instead of duplicating the pieces.
  auto self = std::make_shared<StrokeSet>(*this);
  return [self](float x, float y) { return self->distance(x, y); };
}
