// Lighting of height fields, shared by the organ walls, the backdrops and
// the cell textures: a surface given as heights per pixel, lit from the top
// left like every sprite of the game.
#pragma once

#include <vector>

#include "image.h"
#include "shapes.h"

struct HeightField {
  int w, h;
  bool wraps;  // the surface tiles: neighbours of the edge are across it
  std::vector<float> v;
  HeightField(int w, int h, bool wraps) : w(w), h(h), wraps(wraps), v(w * h, 0) {}
  float& at(int x, int y) { return v[y * w + x]; }
  float get(int x, int y) const;  // wraps or clamps outside
};

struct Light {
  float diffuse;   // 0..1, about 0.6 on a flat surface
  float specular;  // 0..1
  float nz;        // z of the normal: 1 flat, smaller on slopes
};

// `relief` scales the heights into pixels before the normal is taken.
Light lightAt(const HeightField& f, int x, int y, float relief, float shininess);

// A picture that is fully opaque (coverage 1 everywhere).
Image opaqueImage(int w, int h);

// Keeps a colour off pure black, so walls never read as open on the map.
Colour awayFromBlack(Colour c, float least);
