// The three backdrops of the organ's inner space, seen behind the walls:
// a vessel network, a layer of tissue cells and flowing plasma with drifting
// blood cells. The game mirrors them into four quadrants and tints them, so
// they are kept dark and muted, far below the walls in front of them, with
// plenty of structure: open space must read as space at a glance.
// At 1280 x 960 the mirror lines never come into view: the backdrop scrolls
// at 0.3 of the camera's pace (src/view/world_draw.cpp), so a 640 x 480 view
// of the 2560 x 1920 world only ever shows columns 0..1216 and rows 0..922 of
// the picture, and no mirrored blood cell or vessel is ever seen.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "noise.h"
#include "pictures.h"
#include "surface.h"

namespace {

const int bgW = 1280, bgH = 960;
// Backdrops are painted in middle tones, then pushed far back: darkened to
// about a third, kept clear of pure black, and given a grain of half a step
// so their soft gradients do not show bands once quantised.
Colour backdropColour(Colour c, int index) {
  float grain = (hash3(index % bgW, index / bgW, 77) & 0xFF) / 255.0f - 0.5f;
  return clampChannels(c * 0.36f + grey(3 + grain), 3.0f, 100.0f);
}
void pushBack(Image& img) {
  for (int i = 0; i < (int)img.rgb.size(); i++) img.rgb[i] = backdropColour(img.rgb[i], i);
}

// Light from the top left on a normal (nx, ny, nz).
float diffuseOf(float nx, float ny, float nz) {
  return std::max(0.0f, -0.48f * nx - 0.64f * ny + 0.6f * nz);
}

// Murky fluid: slow clouds with brighter veils.
Colour fluidAt(float x, float y, uint32_t seed, Colour dark, Colour light) {
  float wx = x + 40 * fbm(x / 200, y / 200, seed, 2);
  float n = 0.5f + 0.5f * fbm(wx / 160, y / 160, seed + 1, 5);
  float veil = smoothstep(0.55f, 0.9f, 0.5f + 0.5f * fbm(x / 90, y / 260, seed + 2, 3));
  return mix(dark, light, clamp01(n * 0.8f + 0.35f * veil));
}

struct Vessel {
  Vec2 a, b;
  float ra, rb;
  int layer;  // 0 far, 1 near
};

void growVessel(std::vector<Vessel>& out, Rng& rng, Vec2 p, float heading, float radius, int layer,
                int depth) {
  while (radius > 1.4f) {
    float step = std::max(3.0f, radius * 1.2f);
    heading += rng.range(-0.22f, 0.22f);
    Vec2 q{p.x + step * std::cos(heading), p.y + step * std::sin(heading)};
    float next = radius * rng.range(0.975f, 0.995f);
    out.push_back({p, q, radius, next, layer});
    p = q;
    radius = next;
    if (p.x < -60 || p.y < -60 || p.x > bgW + 60 || p.y > bgH + 60) return;
    if (depth < 4 && rng.uniform() < 0.05f) {
      float side = rng.below(2) ? 1.0f : -1.0f;
      growVessel(out, rng, p, heading + side * rng.range(0.5f, 1.0f),
                 radius * rng.range(0.55f, 0.75f), layer, depth + 1);
      heading -= side * 0.2f;
    }
  }
}

// Tubes lit across their width, nearer ones drawn over farther ones.
void drawVessels(Image& img, std::vector<float>& depth, const std::vector<Vessel>& vessels,
                 Colour wall, Colour far) {
  for (const Vessel& v : vessels) {
    float r = std::max(v.ra, v.rb) + 1;
    int x0 = std::max(0, int(std::min(v.a.x, v.b.x) - r)),
        x1 = std::min(bgW - 1, int(std::max(v.a.x, v.b.x) + r));
    int y0 = std::max(0, int(std::min(v.a.y, v.b.y) - r)),
        y1 = std::min(bgH - 1, int(std::max(v.a.y, v.b.y) + r));
    float dx = v.b.x - v.a.x, dy = v.b.y - v.a.y, len2 = dx * dx + dy * dy, len = std::sqrt(len2);
    for (int y = y0; y <= y1; y++)
      for (int x = x0; x <= x1; x++) {
        float px = x + 0.5f - v.a.x, py = y + 0.5f - v.a.y;
        float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
        float ex = px - dx * t, ey = py - dy * t;
        float d = std::hypot(ex, ey), rad = v.ra + (v.rb - v.ra) * t;
        if (d > rad + 0.5f) continue;
        float q = std::min(d / rad, 1.0f);
        float side = (dx * ey - dy * ex) >= 0 ? 1.0f : -1.0f;
        float nx = -dy / len * q * side, ny = dx / len * q * side, nz = std::sqrt(1 - q * q);
        float z = v.layer * 1000 + nz * rad;
        float& zb = depth[y * bgW + x];
        if (z <= zb) continue;
        zb = z;
        // Soft light (half from the front, half from the top left) and no
        // glint: seen through the fluid the tubes are hazy, smoothly rounded.
        float lit = 0.5f * nz + 0.5f * diffuseOf(nx, ny, nz);
        Colour c = wall * (0.45f + 0.6f * lit);
        c = mix(c, wall * 0.6f, smoothstep(0.8f, 1.0f, q));  // a soft rim for definition
        c = mix(c, far, v.layer == 0 ? 0.7f : 0.4f);
        float cover = std::clamp(rad + 0.5f - d, 0.0f, 1.0f);
        img.at(x, y) = mix(img.at(x, y), c, cover);
      }
  }
}

Image vesselBackdrop() {
  Image img = opaqueImage(bgW, bgH);
  Colour dark{34, 30, 40}, light{104, 92, 102};
  for (int y = 0; y < bgH; y++)
    for (int x = 0; x < bgW; x++) img.at(x, y) = fluidAt(x, y, 41, dark, light);
  std::vector<float> depth(bgW * bgH, -1);
  Rng rng(42);
  std::vector<Vessel> vessels;
  for (int i = 0; i < 28; i++)
    growVessel(vessels, rng, {rng.range(0, bgW), rng.range(0, bgH)}, rng.range(0, 2 * PI),
               rng.range(5, 9), 0, 1);
  for (int i = 0; i < 20; i++) {
    int edge = i % 4;
    Vec2 p = edge == 0   ? Vec2{-20, rng.range(0, bgH)}
             : edge == 1 ? Vec2{bgW + 20.0f, rng.range(0, bgH)}
             : edge == 2 ? Vec2{rng.range(0, bgW), -20}
                         : Vec2{rng.range(0, bgW), bgH + 20.0f};
    float heading = std::atan2(bgH / 2 - p.y, bgW / 2 - p.x) + rng.range(-0.5f, 0.5f);
    growVessel(vessels, rng, p, heading, rng.range(11, 17), 1, 0);
  }
  drawVessels(img, depth, vessels, {132, 104, 114}, dark);
  pushBack(img);
  return img;
}

// Tissue: a sheet of swollen cells, each with a nucleus, seen from close by.
Image tissueBackdrop() {
  Image img = opaqueImage(bgW, bgH);
  HeightField f(bgW, bgH, false);
  std::vector<float> nucleus(bgW * bgH), wallLine(bgW * bgH);
  const float scale = 58;
  for (int y = 0; y < bgH; y++)
    for (int x = 0; x < bgW; x++) {
      float wx = x + 14 * fbm(x / 90.0f, y / 90.0f, 51, 3);
      float wy = y + 14 * fbm(x / 90.0f + 3, y / 90.0f, 52, 3);
      WorleyResult w = worley(wx / scale, wy / scale, 53, 0, 0.9f);
      float edge = w.f2 - w.f1;
      float dome = std::sqrt(smoothstep(0.0f, 0.5f, edge));
      // The nucleus sits off-centre, in a direction fixed per cell.
      float angle = (w.id & 0xFFF) / 4096.0f * 2 * PI;
      float nx = w.px + 0.12f * std::cos(angle), ny = w.py + 0.12f * std::sin(angle);
      float nd = std::hypot(wx / scale - nx, wy / scale - ny);
      float nr = 0.16f + 0.05f * ((w.id >> 12) & 0xFF) / 255.0f;
      float inNucleus = 1 - smoothstep(nr - 0.03f, nr + 0.01f, nd);
      nucleus[y * bgW + x] = inNucleus;
      wallLine[y * bgW + x] = 1 - smoothstep(0.0f, 0.06f, edge);
      f.at(x, y) = dome + 0.25f * inNucleus * std::sqrt(clamp01(1 - nd / nr)) +
                   0.04f * fbm(x / 7.0f, y / 7.0f, 54, 2);
    }
  for (int y = 0; y < bgH; y++)
    for (int x = 0; x < bgW; x++) {
      Light l = lightAt(f, x, y, 18, 14);
      float depthShade = 0.75f + 0.35f * fbm(x / 150.0f, y / 150.0f, 55, 3);
      Colour cyto = mix({70, 60, 70}, {120, 108, 116}, clamp01(f.at(x, y)));
      float mottle = fbm(x / 4.0f, y / 4.0f, 56, 2);
      Colour nuc = Colour{64, 46, 70} * (0.9f + 0.25f * mottle);
      Colour c = mix(cyto, nuc, nucleus[y * bgW + x]);
      c = c * (0.5f + 0.8f * l.diffuse) + grey(40 * l.specular);
      c = mix(c, {150, 140, 150}, 0.5f * wallLine[y * bgW + x]);
      img.at(x, y) = c * depthShade;
    }
  pushBack(img);
  return img;
}

// Flowing plasma in streaks, with blood cells tumbling at different depths.
Image plasmaBackdrop() {
  Image img = opaqueImage(bgW, bgH);
  for (int y = 0; y < bgH; y++)
    for (int x = 0; x < bgW; x++) {
      float qx = fbm(x / 220.0f, y / 220.0f, 61, 3), qy = fbm(x / 220.0f + 4, y / 220.0f, 62, 3);
      float n = fbm(x / 260.0f + 1.6f * qx, y / 90.0f + 1.6f * qy, 63, 5);
      float streak = 0.5f + 0.5f * std::sin((y + 70 * n) / 11.0f + 4 * qx);
      float base = clamp01(0.5f + 0.7f * n);
      float glow = smoothstep(0.2f, 0.7f, 0.5f + 0.5f * fbm(x / 130.0f, y / 130.0f, 65, 3));
      Colour c = mix({26, 24, 34}, {112, 100, 120}, clamp01(base * 0.75f + 0.3f * streak * base));
      img.at(x, y) = c + Colour{30, 22, 26} * glow;
    }
  // Blood cells: discs with a thick rim and a dimpled middle, tilted at
  // random; far ones small and faded into the plasma.
  Rng rng(64);
  auto height = [](float u, float v) {
    float d = std::hypot(u, v);
    if (d > 1) return 0.0f;
    float rim = std::exp(-std::pow((d - 0.66f) / 0.26f, 2));
    return (0.35f + 0.65f * rim) * std::sqrt(1 - d * d * d * d);
  };
  for (int i = 0; i < 320; i++) {
    float nearness = rng.uniform();
    float r = 4 + 16 * nearness * nearness;
    float cx = rng.range(0, bgW), cy = rng.range(0, bgH);
    float turn = rng.range(0, PI), squash = rng.range(0.4f, 1.0f);
    float c = std::cos(turn), s = std::sin(turn);
    int x0 = std::max(0, int(cx - r - 2)), x1 = std::min(bgW - 1, int(cx + r + 2));
    int y0 = std::max(0, int(cy - r - 2)), y1 = std::min(bgH - 1, int(cy + r + 2));
    float fade = 0.75f - 0.7f * nearness;
    auto local = [&](float x, float y) {
      float u = ((x - cx) * c + (y - cy) * s) / r,
            v = (-(x - cx) * s + (y - cy) * c) / (r * squash);
      return height(u, v);
    };
    for (int y = y0; y <= y1; y++)
      for (int x = x0; x <= x1; x++) {
        float px = x + 0.5f, py = y + 0.5f;
        float u = ((px - cx) * c + (py - cy) * s) / r,
              v = (-(px - cx) * s + (py - cy) * c) / (r * squash);
        float d = std::hypot(u, v);
        if (d > 1.04f) continue;
        float hx = (local(px + 0.5f, py) - local(px - 0.5f, py)) * r * 0.5f;
        float hy = (local(px, py + 0.5f) - local(px, py - 0.5f)) * r * 0.5f;
        float len = std::sqrt(hx * hx + hy * hy + 1);
        float lit = diffuseOf(-hx / len, -hy / len, 1 / len);
        float h = local(px, py);
        Colour cell =
            mix({70, 40, 50}, {176, 120, 126}, clamp01(0.25f + 0.6f * h)) * (0.3f + 1.2f * lit);
        Colour& out = img.at(x, y);
        float cover = clamp01((1.04f - d) * r) * (1 - fade);
        out = mix(out, cell, cover);
      }
  }
  pushBack(img);
  return img;
}

}  // namespace

bool writeVesselBackdrop(const std::string& dir) {
  return savePicture(dir + "/bg1.bmp", vesselBackdrop());
}
bool writeTissueBackdrop(const std::string& dir) {
  return savePicture(dir + "/bg2.bmp", tissueBackdrop());
}
bool writePlasmaBackdrop(const std::string& dir) {
  return savePicture(dir + "/bg3.bmp", plasmaBackdrop());
}
