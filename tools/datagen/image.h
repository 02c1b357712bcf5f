// Float pictures the generator paints into before they are written out: an
// RGB colour and a coverage per pixel, so shapes can be antialiased at a
// larger scale and only decided against the transparent magenta at the end.
#pragma once

#include <string>
#include <vector>

constexpr float PI = 3.14159265f;

struct Colour {
  float r, g, b;
};

Colour operator+(Colour a, Colour b);
Colour operator-(Colour a, Colour b);
Colour operator*(Colour a, float k);
Colour operator*(Colour a, Colour b);
Colour mix(Colour a, Colour b, float t);
Colour grey(float v);
// Each channel held to low..high.
Colour clampChannels(Colour c, float low, float high);

struct Image {
  int w = 0, h = 0;
  std::vector<Colour> rgb;
  std::vector<float> alpha;  // coverage 0..1; 0 is transparent

  Image() = default;
  Image(int w, int h, Colour fill = {0, 0, 0}, float coverage = 0);
  Colour& at(int x, int y) { return rgb[y * w + x]; }
  const Colour& at(int x, int y) const { return rgb[y * w + x]; }
  float& cover(int x, int y) { return alpha[y * w + x]; }
  float cover(int x, int y) const { return alpha[y * w + x]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// Paints c over the pixel with coverage a (Porter-Duff "over").
void blendOver(Image& img, int x, int y, Colour c, float a);
// Puts img on top of dst with its top-left at (x, y).
void composite(Image& dst, const Image& img, int x, int y);
// Averages factor x factor blocks; colours are weighted by coverage.
Image downsample(const Image& big, int factor);
// Transparent pixels that touch opaque ones become `rim` (blended with what
// little coverage they had) at least `rimCoverage` opaque: a one-pixel dark
// outline that keeps small sprites readable on any background.
void addOutline(Image& img, Colour rim, float rimCoverage);
// A sprite painted at `factor` times its size, reduced and given a full
// one-pixel `rim`.
Image reduceWithOutline(const Image& big, int factor, Colour rim);

// Writes a 24-bit BMP: pixels with coverage below `cutoff` are magenta, the
// rest their colour (kept clear of magenta so no sprite grows holes).
bool savePicture(const std::string& path, const Image& img, float cutoff = 0.5f);
