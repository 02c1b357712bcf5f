// Float pictures and their conversion into the 24-bit BMP files of Data/.
#include "image.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <mutex>

// Does the arithmetic on float colours, then composites, shrinks, outlines and saves pictures. A
// shape painted at several times its size passes through downsample, which turns fine samples into
// fractional coverage, then perhaps addOutline, and savePicture finally makes each pixel either a
// plain colour or the mask. Stored colours are not multiplied by their coverage, so blendOver and
// downsample weight by it and divide it out again. Channels may leave 0..255 until savePicture
// rounds and clamps them.
Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Colour operator-(Colour a, Colour b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
Colour operator*(Colour a, float k) { return {a.r * k, a.g * k, a.b * k}; }
Colour operator*(Colour a, Colour b) {
  return {a.r * b.r / 255.0f, a.g * b.g / 255.0f, a.b * b.b / 255.0f};
}
Colour mix(Colour a, Colour b, float t) { return a + (b - a) * t; }
Colour grey(float v) { return {v, v, v}; }
Colour clampChannels(Colour c, float low, float high) {
  auto hold = [=](float v) { return std::clamp(v, low, high); };
  return {hold(c.r), hold(c.g), hold(c.b)};
}

Image::Image(int w, int h, Colour fill, float coverage)
    : w(w), h(h), rgb(w * h, fill), alpha(w * h, coverage) {}

void blendOver(Image& img, int x, int y, Colour c, float a) {
  if (!img.inside(x, y) || a <= 0) return;
  a = std::min(a, 1.0f);
  float below = img.cover(x, y);
  float out = a + below * (1 - a);
  if (out <= 0) return;
  Colour& px = img.at(x, y);
  // Both colours are weighted by what shows of them, then divided by the total. Half coverage over
  // half gives out = 0.75, so the new colour counts 2/3 and the old 1/3.
  px = (c * a + px * (below * (1 - a))) * (1.0f / out);
  img.cover(x, y) = out;
}

void composite(Image& dst, const Image& img, int x, int y) {
  for (int j = 0; j < img.h; j++)
    for (int i = 0; i < img.w; i++) blendOver(dst, x + i, y + j, img.at(i, j), img.cover(i, j));
}

Image downsample(const Image& big, int factor) {
  Image out(big.w / factor, big.h / factor);
  float samples = float(factor * factor);
  for (int y = 0; y < out.h; y++)
    for (int x = 0; x < out.w; x++) {
      Colour sum{0, 0, 0};
      float cover = 0;
      for (int j = 0; j < factor; j++)
        for (int i = 0; i < factor; i++) {
          float a = big.cover(x * factor + i, y * factor + j);
          sum = sum + big.at(x * factor + i, y * factor + j) * a;
          cover += a;
        }
      // Dividing by the coverage, not the sample count, keeps edges from darkening: with 4 of 16
      // samples covered, the colour is the mean of those four and the coverage 0.25.
      out.at(x, y) = cover > 0 ? sum * (1.0f / cover) : Colour{0, 0, 0};
      out.cover(x, y) = cover / samples;
    }
  return out;
}

void addOutline(Image& img, Colour rim, float rimCoverage) {
  // Neighbours are read from this copy; otherwise fresh rim pixels would count as opaque and the
  // outline would spread along the scan.
  Image before = img;
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++) {
      if (before.cover(x, y) >= 0.5f) continue;
      float best = 0;
      for (int j = -1; j <= 1; j++)
        for (int i = -1; i <= 1; i++) {
          if (!before.inside(x + i, y + j)) continue;
          // A diagonal neighbour needs coverage of about 0.84 to reach the 0.5 threshold, a
          // straight one only 0.5.
          float weight = (i == 0 || j == 0) ? 1.0f : 0.6f;
          best = std::max(best, before.cover(x + i, y + j) * weight);
        }
      if (best >= 0.5f) {
        img.at(x, y) = mix(rim, before.at(x, y), before.cover(x, y));
        img.cover(x, y) = std::max(before.cover(x, y), rimCoverage);
      }
    }
}

Image reduceWithOutline(const Image& big, int factor, Colour rim) {
  Image img = downsample(big, factor);
  addOutline(img, rim, 1);
  return img;
}

static int channel(float v) { return std::clamp(int(std::lround(v)), 0, 255); }

bool savePicture(const std::string& path, const Image& img, float cutoff) {
  // Pictures are painted on several threads; Allegro is used by one at a time.
  static std::mutex allegroInUse;
  std::lock_guard<std::mutex> lock(allegroInUse);
  BITMAP* bmp = create_bitmap_ex(24, img.w, img.h);
  if (!bmp) return false;
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++) {
      int colour;
      if (img.cover(x, y) < cutoff) {
        colour = makecol24(255, 0, 255);
      } else {
        const Colour& c = img.at(x, y);
        int r = channel(c.r), g = channel(c.g), b = channel(c.b);
        // 16-bit screens drop the low bits: keep every colour well away from
        // the mask colour so it never turns transparent there.
        if (r > 200 && b > 200 && g < 48) g = 48;
        colour = makecol24(r, g, b);
      }
      putpixel(bmp, x, y, colour);
    }
  // save_bmp returns zero on success; the bitmap is freed whichever way it went.
  bool ok = save_bmp(path.c_str(), bmp, nullptr) == 0;
  destroy_bitmap(bmp);
  return ok;
}
