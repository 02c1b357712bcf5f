// The four cell textures, 128 x 128 and seamless in both directions: the
// game maps them into each cell's body with coordinates running past the
// edges, centred on (64, 64), and lights them halfway towards the cell's
// colour, so they are light with clear detail. The nucleus sits in the
// middle; everything else wraps around the edges.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "noise.h"
#include "pictures.h"
#include "surface.h"

namespace {

const int size = 128;

// The shortest offset from b to a on the 128-pixel torus.
float wrapDelta(float a, float b) {
  float d = std::fmod(a - b, float(size));
  if (d > size / 2) d -= size;
  if (d < -size / 2) d += size;
  return d;
}

float torusDistance(float x, float y, Vec2 c) {
  return std::hypot(wrapDelta(x, c.x), wrapDelta(y, c.y));
}

// A rounded blob of an organelle: position, half length and half width
// along its turn.
struct Blob {
  Vec2 c;
  float halfLength, halfWidth, turn;
  // Signed distance (pixels) and the coordinate along the long axis.
  float distance(float x, float y, float* along = nullptr) const {
    float dx = wrapDelta(x, c.x), dy = wrapDelta(y, c.y);
    float u = dx * std::cos(turn) + dy * std::sin(turn);
    float v = -dx * std::sin(turn) + dy * std::cos(turn);
    if (along) *along = u;
    float core = std::max(0.0f, halfLength - halfWidth);
    float du = std::max(0.0f, std::fabs(u) - core);
    return std::hypot(du, v) - halfWidth;
  }
};

// Places `count` blobs at random, away from the nucleus and from each other.
std::vector<Blob> scatter(Rng& rng, int count, float minLength, float maxLength, float widthShare,
                          float keepOut, std::vector<Blob>& placed) {
  std::vector<Blob> out;
  for (int tries = 0; tries < count * 60 && int(out.size()) < count; tries++) {
    Blob b;
    b.c = {rng.range(0, size), rng.range(0, size)};
    b.halfLength = rng.range(minLength, maxLength) / 2;
    b.halfWidth = std::max(1.5f, b.halfLength * widthShare * rng.range(0.8f, 1.2f));
    b.turn = rng.range(0, PI);
    if (torusDistance(b.c.x, b.c.y, {64, 64}) < keepOut + b.halfLength) continue;
    bool clear = true;
    for (const Blob& other : placed)
      if (torusDistance(b.c.x, b.c.y, other.c) < b.halfLength + other.halfLength + 2) clear = false;
    if (!clear) continue;
    placed.push_back(b);
    out.push_back(b);
  }
  return out;
}

float periodicFbm(float x, float y, float cell, uint32_t seed, int octaves) {
  int period = int(size / cell);
  return fbm(x / cell, y / cell, seed, octaves, 0.5f, period);
}

// Cell textures stay mid-toned: the game tints and shades them further.
Colour cellColour(Colour c) { return clampChannels(c, 20.0f, 245.0f); }

// The nucleus: a dome with a dark envelope, mottled chromatin and a
// nucleolus; returns its cover (0 outside) and adds to the height.
struct Nucleus {
  float rx, ry;
  Vec2 nucleolus;
  float nucleolusR;
  Colour inside, envelope, spot;
};

float nucleusCover(const Nucleus& n, float x, float y, float* depth) {
  float u = (x - 64) / n.rx, v = (y - 64) / n.ry;
  float d = std::hypot(u, v);
  *depth = 1 - d;
  return 1 - smoothstep(0.95f, 1.05f, d);
}

// Lights a soft cell's colours by its height field: a gentle relief with a
// moist sheen of the given strength.
void lightSoftCell(Image& img, const HeightField& f, float sheen) {
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      Light l = lightAt(f, x, y, 2.5f, 16);
      img.at(x, y) =
          cellColour(img.at(x, y) * (0.55f + 0.75f * l.diffuse) + grey(sheen * l.specular));
    }
}

// Cell 1: granular cytoplasm with sausage-shaped mitochondria, round
// vesicles and strands of reticulum around a large nucleus.
Image plainCell() {
  Rng rng(101);
  std::vector<Blob> placed;
  std::vector<Blob> mito = scatter(rng, 12, 12, 20, 0.34f, 20, placed);
  std::vector<Blob> vesicles = scatter(rng, 18, 4, 9, 1.0f, 19, placed);
  Nucleus nuc{15, 13, {59, 61}, 4.2f, {170, 158, 186}, {86, 74, 104}, {104, 82, 122}};
  HeightField f(size, size, true);
  Image img = opaqueImage(size, size);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      float px = x + 0.5f, py = y + 0.5f;
      float grain = periodicFbm(px, py, 8, 102, 3);
      WorleyResult speck = worley(px / 4, py / 4, 103, size / 4);
      float er = std::fabs(std::sin(periodicFbm(px, py, 32, 104, 2) * 14));
      Colour c = Colour{222, 220, 206} * (0.93f + 0.08f * grain);
      c = mix(c, {150, 146, 136}, 0.55f * (1 - smoothstep(0.0f, 0.22f, speck.f1)));
      c = mix(c, {176, 170, 160}, 0.5f * (1 - smoothstep(0.0f, 0.12f, er)));
      float h = 0.1f * grain;
      for (const Blob& m : mito) {
        float along = 0;
        float d = m.distance(px, py, &along);
        if (d > 1) continue;
        float inside = 1 - smoothstep(-0.6f, 0.6f, d);
        float crista = 0.5f + 0.5f * std::cos(along / 2.2f * 2 * PI);
        Colour body =
            mix({188, 150, 132}, {140, 102, 92}, crista * smoothstep(-m.halfWidth, -1.5f, -d));
        body = mix(body, {110, 80, 76}, smoothstep(-1.6f, -0.3f, d));  // outer membrane
        c = mix(c, body, inside);
        h += inside * 0.9f * std::sqrt(clamp01(-d / m.halfWidth));
      }
      for (const Blob& v : vesicles) {
        float d = v.distance(px, py);
        if (d > 1) continue;
        float inside = 1 - smoothstep(-0.6f, 0.6f, d);
        Colour body = mix({236, 238, 230}, {126, 122, 120}, smoothstep(-1.8f, -0.2f, d));
        c = mix(c, body, inside);
        h += inside * 0.5f * std::sqrt(clamp01(-d / v.halfWidth));
      }
      float depth;
      float cover = nucleusCover(nuc, px, py, &depth);
      if (cover > 0) {
        float chromatin = periodicFbm(px, py, 3, 105, 2);
        Colour body = nuc.inside * (0.9f + 0.18f * chromatin);
        float spot = 1 - smoothstep(nuc.nucleolusR - 1, nuc.nucleolusR + 0.5f,
                                    std::hypot(px - nuc.nucleolus.x, py - nuc.nucleolus.y));
        body = mix(body, nuc.spot, spot);
        body = mix(body, nuc.envelope, 1 - smoothstep(0.06f, 0.14f, depth));
        c = mix(c, body, cover);
        h += cover * (1.4f * std::sqrt(clamp01(depth)) + 0.3f * spot);
      }
      img.at(x, y) = c;
      f.at(x, y) = h;
    }
  lightSoftCell(img, f, 70);
  return img;
}

// Cell 2: packed with clear, glassy vacuoles of every size round a small,
// dense nucleus.
Image vacuoleCell() {
  Rng rng(201);
  std::vector<Blob> placed;
  std::vector<Blob> big = scatter(rng, 10, 16, 26, 0.5f, 16, placed);
  std::vector<Blob> small = scatter(rng, 40, 5, 11, 0.5f, 14, placed);
  std::vector<Blob> vacuoles = big;
  vacuoles.insert(vacuoles.end(), small.begin(), small.end());
  for (Blob& v : vacuoles) v.halfWidth = v.halfLength = v.halfLength * 0.5f + v.halfWidth * 0.5f;
  Nucleus nuc{11, 10, {66, 62}, 3.5f, {150, 126, 160}, {80, 60, 96}, {92, 66, 112}};
  HeightField f(size, size, true);
  Image img = opaqueImage(size, size);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      float px = x + 0.5f, py = y + 0.5f;
      float grain = periodicFbm(px, py, 6, 202, 3);
      WorleyResult speck = worley(px / 3, py / 3, 203, size / 3 + 1);
      Colour c = Colour{204, 200, 186} * (0.92f + 0.1f * grain);
      c = mix(c, {140, 132, 120}, 0.4f * (1 - smoothstep(0.0f, 0.25f, speck.f1)));
      float h = 0.1f * grain;
      for (const Blob& v : vacuoles) {
        float d = v.distance(px, py);
        if (d > 1) continue;
        float inside = 1 - smoothstep(-0.6f, 0.6f, d);
        float r = v.halfWidth;
        // Glassy: bright in the middle, a dark rim, a highlight up-left.
        Colour body = mix({240, 244, 240}, {214, 222, 222}, clamp01(1 + d / r));
        body = mix(body, {110, 112, 112}, smoothstep(-1.6f, -0.2f, d));
        float hx = wrapDelta(px, v.c.x) + 0.35f * r, hy = wrapDelta(py, v.c.y) + 0.35f * r;
        body =
            mix(body, {255, 255, 255}, 0.8f * (1 - smoothstep(0.0f, 0.3f * r, std::hypot(hx, hy))));
        c = mix(c, body, inside);
        h -= inside * 0.5f * std::sqrt(clamp01(-d / r));  // sunk, a lens under the surface
      }
      float depth;
      float cover = nucleusCover(nuc, px, py, &depth);
      if (cover > 0) {
        float chromatin = periodicFbm(px, py, 2.5f, 205, 2);
        Colour body = nuc.inside * (0.85f + 0.25f * chromatin);
        float spot = 1 - smoothstep(nuc.nucleolusR - 1, nuc.nucleolusR + 0.5f,
                                    std::hypot(px - nuc.nucleolus.x, py - nuc.nucleolus.y));
        body = mix(body, nuc.spot, spot);
        body = mix(body, nuc.envelope, 1 - smoothstep(0.06f, 0.16f, depth));
        c = mix(c, body, cover);
        h += cover * 1.4f * std::sqrt(clamp01(depth));
      }
      img.at(x, y) = c;
      f.at(x, y) = h;
    }
  lightSoftCell(img, f, 60);
  return img;
}

// Cell 3: a granulocyte: a nucleus of three joined lobes, cytoplasm full of
// dark granules and fine fibres.
Image granuleCell() {
  const Vec2 lobes[] = {{52, 56}, {70, 52}, {66, 72}};
  const float lobeR[] = {9, 8.5f, 9.5f};
  HeightField f(size, size, true);
  Image img = opaqueImage(size, size);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      float px = x + 0.5f, py = y + 0.5f;
      float grain = periodicFbm(px, py, 8, 302, 3);
      float fibres = std::fabs(std::sin(periodicFbm(px, py, 16, 303, 2) * 18));
      WorleyResult granule = worley(px / 8, py / 8, 304, size / 8, 0.9f);
      float granuleR = 0.12f + 0.2f * ((granule.id >> 8) & 0xFF) / 255.0f;
      if ((granule.id >> 20) % 3 == 0) granuleR = 0;  // leave some gaps
      float inGranule = 1 - smoothstep(granuleR - 0.06f, granuleR + 0.04f, granule.f1);
      Colour c = Colour{226, 214, 210} * (0.93f + 0.08f * grain);
      c = mix(c, {170, 150, 156}, 0.55f * (1 - smoothstep(0.0f, 0.14f, fibres)));
      Colour granuleColour = (granule.id >> 16) & 1 ? Colour{136, 96, 112} : Colour{186, 132, 96};
      c = mix(c, granuleColour, 0.85f * inGranule);
      float h = 0.1f * grain + 0.35f * inGranule * std::sqrt(clamp01(1 - granule.f1 / granuleR));
      // The lobes join smoothly (a soft minimum of their distances).
      float sum = 0;
      for (int i = 0; i < 3; i++) {
        float d = std::hypot(px - lobes[i].x, py - lobes[i].y) - lobeR[i];
        sum += std::exp(-d / 2.2f);
      }
      float d = -2.2f * std::log(sum);
      float cover = 1 - smoothstep(-0.6f, 0.6f, d);
      if (cover > 0) {
        float chromatin = periodicFbm(px, py, 2.5f, 305, 2);
        Colour body = Colour{156, 128, 176} * (0.88f + 0.22f * chromatin);
        body = mix(body, {84, 62, 104}, smoothstep(-2.2f, -0.4f, d));
        c = mix(c, body, cover);
        h += cover * 1.2f * std::sqrt(clamp01(-d / 8));
      }
      img.at(x, y) = c;
      f.at(x, y) = h;
    }
  lightSoftCell(img, f, 60);
  return img;
}

// Cell 4, the armoured type: overlapping metal plates of irregular shape
// with bevelled seams, scratches and rivets.
Image armourCell() {
  const int plates = 4;  // plate cells across the tile
  const float cell = float(size) / plates;
  HeightField f(size, size, true);
  std::vector<float> seam(size * size), tone(size * size), rivet(size * size);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      float px = x + 0.5f, py = y + 0.5f;
      WorleyResult w = worley(px / cell, py / cell, 401, plates, 0.7f);
      float edge = (w.f2 - w.f1) * cell;  // pixels to the seam, roughly doubled
      float bevel = smoothstep(0.0f, 5.0f, edge);
      // Rivets: a pair of round heads on either side of each plate's middle.
      float best = 1e9f;
      for (int k = 0; k < 2; k++) {
        float a = k * PI + ((w.id & 0xFF) / 255.0f) * PI;
        float rx = w.px * cell + 0.28f * cell * std::cos(a),
              ry = w.py * cell + 0.28f * cell * std::sin(a);
        best = std::min(best, std::hypot(px - rx, py - ry));
      }
      float head = clamp01(1 - best / 1.9f);
      float scratch = std::fabs(std::sin(periodicFbm(px, py, 32, 402 + (w.id & 3), 2) * 30));
      f.at(x, y) =
          0.9f * std::sqrt(bevel) + 0.8f * std::sqrt(head) + 0.03f * periodicFbm(px, py, 4, 403, 2);
      seam[y * size + x] = 1 - smoothstep(0.0f, 1.2f, edge);
      tone[y * size + x] = 0.86f + 0.22f * ((w.id >> 8) & 0xFF) / 255.0f -
                           0.12f * (1 - smoothstep(0.0f, 0.05f, scratch));
      rivet[y * size + x] = head > 0 ? 1 : 0;
    }
  Image img = opaqueImage(size, size);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      Light l = lightAt(f, x, y, 3.5f, 30);
      float brushed = periodicFbm(x + 0.5f, (y + 0.5f) * 0.1f, 4, 404, 2);
      Colour metal = Colour{188, 192, 198} * (tone[y * size + x] + 0.05f * brushed);
      metal = mix(metal, {214, 214, 220}, 0.5f * rivet[y * size + x]);
      Colour c = metal * (0.45f + 0.9f * l.diffuse) + grey(120 * l.specular);
      c = mix(c, {64, 66, 72}, 0.85f * seam[y * size + x]);
      img.at(x, y) = cellColour(c);
    }
  return img;
}

}  // namespace

bool writeCellTextures(const std::string& dir) {
  return savePicture(dir + "/cell.bmp", plainCell()) &&
         savePicture(dir + "/cell2.bmp", vacuoleCell()) &&
         savePicture(dir + "/cell3.bmp", granuleCell()) &&
         savePicture(dir + "/cell4.bmp", armourCell());
}
