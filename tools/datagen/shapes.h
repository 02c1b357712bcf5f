// Signed-distance shapes and a shaded painter: sprites, icons and lettering
// are built from these, painted at a larger scale with a bevel lit from the
// top left, then reduced for antialiasing.
#pragma once

#include <functional>
#include <vector>

#include "image.h"

struct Vec2 {
  float x, y;
};

// A signed distance in output pixels: negative inside, positive outside.
using Sdf = std::function<float(float x, float y)>;

float sdCircle(float x, float y, float cx, float cy, float r);
float sdEllipse(float x, float y, float cx, float cy, float rx, float ry);
float sdBox(float x, float y, float cx, float cy, float halfW, float halfH, float round = 0);
float sdSegment(float x, float y, Vec2 a, Vec2 b);  // unsigned distance to the segment
// A stroke from a to b of half width hw with square ends reaching hw past them.
float sdSquareStroke(float x, float y, Vec2 a, Vec2 b, float hw);
float sdPolygon(float x, float y, const std::vector<Vec2>& points);

Sdf circleShape(float cx, float cy, float r);
Sdf ellipseShape(float cx, float cy, float rx, float ry);
Sdf boxShape(float x0, float y0, float x1, float y1, float round = 0);
Sdf polygonShape(std::vector<Vec2> points);
Sdf capsuleShape(Vec2 a, Vec2 b, float r);
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);  // a without b
Sdf intersect(Sdf a, Sdf b);
Sdf grow(Sdf a, float by);  // positive grows, negative shrinks

// The upper half of a shape symmetric about y = axis, listed from the tip
// round to the tail; returns the whole outline.
std::vector<Vec2> mirrorAcrossY(const std::vector<Vec2>& half, float axis);

// A region of the picture, in output pixels, that painting is limited to.
struct Bounds {
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};

struct Material {
  Colour base{200, 200, 200};
  float bevel = 1.5f;  // width in output pixels of the rounded edge
  float diffuse = 0.7f;
  float specular = 0.35f;
  float shininess = 18;
  // Optional colour by position (output pixels); replaces `base`.
  std::function<Colour(float x, float y)> colourAt;
};

// Paints the shape over img, which holds `scale` samples per output pixel.
void paintShape(Image& img, float scale, const Sdf& sdf, const Material& m, Bounds b = {});
// Paints a flat colour with antialiased coverage times `opacity`.
void paintFlat(Image& img, float scale, const Sdf& sdf, Colour c, float opacity = 1, Bounds b = {});
// An opaque halo outside a shape: its colour runs from `inner` at the edge to
// `outer` at `radius` pixels out, where it ends (antialiased). Opaque, so it
// reads as a soft glow over the dark world without any alpha.
void paintHalo(Image& img, float scale, const Sdf& sdf, Colour inner, Colour outer, float radius,
               Bounds b = {});

// Many convex pieces (octagon-brush strokes or round strokes) joined into one
// shape, with a cheap bounding-box reject so big pictures stay fast.
struct StrokeSet {
  struct Piece {
    std::vector<Vec2> hull;                // convex outline, for octagon strokes
    Vec2 a{0, 0}, b{0, 0};                 // centre line, for round strokes
    float radius = 0;                      // round strokes: half width
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounding box
  };
  std::vector<Piece> pieces;
  float reach = 16;  // distances beyond this are reported as `reach`

  // A stroke swept with a regular octagon of apothem hw (flat sides on the
  // axes): blocky, with bevelled corners and nearly even width at any angle.
  void addOctagonStroke(Vec2 a, Vec2 b, float hw);
  void addRoundStroke(Vec2 a, Vec2 b, float hw);
  float distance(float x, float y) const;
  Sdf shape() const;
};
