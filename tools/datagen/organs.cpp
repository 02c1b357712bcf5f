// The organ walls: stomach, brain and heart textures. The game mirror-tiles
// them over the world; at 2560 x 1920 a map covers the whole world, so no
// mirror line crosses it (at half that size the slanted heart fibres folded
// into a chevron and the folds and gyri into mirrored shapes along the
// world's middle lines). The walls are kept
// darker and flatter than the cells and shots drawn over them, so the action
// reads first. They never hold the mask colour or pure black (the minimap
// reads black as open).
#include <algorithm>
#include <cmath>
#include <string>

#include "noise.h"
#include "pictures.h"
#include "surface.h"

namespace {

const int mapW = 2560, mapH = 1920;
const float leastBrightness = 28;

// Pulls a lit colour towards the organ's middle tone and sets its brightness:
// the relief stays readable at a fraction of the contrast. Every organ's
// walls come out at about the same mean luminance, a light enough tone to
// stand at least 3:1 over the dark backdrops of open space.
Colour subdued(Colour c, Colour middle, float brightness) {
  return mix(middle, c, 0.5f) * brightness;
}

Colour wallColour(Colour c) {
  return awayFromBlack(clampChannels(c, 0.0f, 255.0f), leastBrightness);
}

// Stomach lining: long, wavy folds (rugae) of wet pink mucosa, dotted with
// the small pits of the glands.
Image stomach() {
  HeightField f(mapW, mapH, false);
  auto fold = [](float n) { return std::exp(-(n * n) / 0.09f); };  // a soft, rounded crest
  for (int y = 0; y < mapH; y++)
    for (int x = 0; x < mapW; x++) {
      float wx = x + 34 * fbm(x / 120.0f, y / 120.0f, 11, 3);
      float wy = y + 26 * fbm(x / 120.0f + 7, y / 120.0f, 12, 3);
      float big = fold(gradientNoise(wx / 130.0f, wy / 40.0f, 13));
      float small = fold(gradientNoise(wx / 70.0f, wy / 22.0f, 17));
      float bumps = fbm(x / 16.0f, y / 16.0f, 14, 2);
      WorleyResult pit = worley(x / 6.0f, y / 6.0f, 15);
      float dimple = 1 - smoothstep(0.0f, 0.3f, pit.f1);
      f.at(x, y) = 0.8f * big + 0.35f * small * (1 - 0.6f * big) + 0.05f * bumps - 0.025f * dimple;
    }
  Image img = opaqueImage(mapW, mapH);
  for (int y = 0; y < mapH; y++)
    for (int x = 0; x < mapW; x++) {
      float hgt = f.at(x, y);
      Light l = lightAt(f, x, y, 30, 30);
      Colour base = hgt < 0.45f
                        ? mix({118, 30, 50}, {200, 86, 104}, smoothstep(0.0f, 0.45f, hgt))
                        : mix({200, 86, 104}, {244, 156, 166}, smoothstep(0.45f, 0.95f, hgt));
      base = mix(base, {214, 110, 92}, 0.2f * clamp01(fbm(x / 60.0f, y / 60.0f, 16, 2) + 0.3f));
      Colour c = base * (0.45f + 0.9f * l.diffuse) + Colour{255, 225, 230} * (0.3f * l.specular);
      img.at(x, y) = wallColour(subdued(c, {176, 84, 100}, 0.92f));
    }
  return img;
}

// Brain surface: winding gyri separated by narrow, deep sulci, grey-pink,
// with a few fine blood vessels running over it.
Image brain() {
  HeightField f(mapW, mapH, false);
  std::vector<float> vessel(mapW * mapH), phase(mapW * mapH);
  for (int y = 0; y < mapH; y++)
    for (int x = 0; x < mapW; x++) {
      float wx = x + 18 * fbm(x / 70.0f, y / 70.0f, 21, 3);
      float wy = y + 18 * fbm(x / 70.0f + 5, y / 70.0f, 22, 3);
      float n = fbm(wx / 95.0f, wy / 95.0f, 23, 3);
      float s = std::cos(n * 6.2831853f * 6.5f);
      // Rounded gyri, narrow sulci: a steep fall only where s nears -1.
      float gyrus = std::sqrt(clamp01((s + 1) / 2 * 1.15f));
      f.at(x, y) = gyrus + 0.04f * fbm(x / 9.0f, y / 9.0f, 24, 2);
      phase[y * mapW + x] = fbm(x / 160.0f, y / 160.0f, 25, 4) * 13.8f;
    }
  // Vessels follow contour lines of the phase; the distance to the line is
  // the phase's sine over its gradient (taken between neighbouring pixels),
  // so they stay thin.
  for (int y = 0; y < mapH; y++)
    for (int x = 0; x < mapW; x++) {
      auto at = [&](int px, int py) {
        return phase[std::clamp(py, 0, mapH - 1) * mapW + std::clamp(px, 0, mapW - 1)];
      };
      float gx = (at(x + 1, y) - at(x - 1, y)) / 2, gy = (at(x, y + 1) - at(x, y - 1)) / 2;
      float distance = std::fabs(std::sin(at(x, y))) / (std::hypot(gx, gy) + 1e-4f);
      vessel[y * mapW + x] = 1 - smoothstep(0.4f, 1.1f, distance);
    }
  Image img = opaqueImage(mapW, mapH);
  for (int y = 0; y < mapH; y++)
    for (int x = 0; x < mapW; x++) {
      float hgt = f.at(x, y);
      Light l = lightAt(f, x, y, 7, 16);
      Colour sulcus{78, 46, 60}, gyrus{196, 160, 164};
      Colour base = mix(sulcus, gyrus, smoothstep(0.15f, 0.85f, hgt));
      base = mix(base, {206, 130, 142}, 0.35f * clamp01(fbm(x / 50.0f, y / 50.0f, 26, 2) + 0.3f));
      base = mix(base, {150, 30, 46}, 0.75f * vessel[y * mapW + x] * smoothstep(0.4f, 0.8f, hgt));
      Colour c = base * (0.45f + 0.85f * l.diffuse) + Colour{255, 220, 225} * (0.2f * l.specular);
      img.at(x, y) = wallColour(subdued(c, {150, 108, 118}, 0.92f));
    }
  return img;
}

// Heart muscle: red bundles of fine fibres running on a slant, each
// bundle rounded and shaded on its own, clefts of connective tissue between
// them, faint cross-stripes and a few patches of fat.
Image heart() {
  HeightField f(mapW, mapH, false);
  std::vector<float> fat(mapW * mapH), shade(mapW * mapH);
  const float ax = std::cos(0.5f), ay = std::sin(0.5f);  // along the fibres
  for (int y = 0; y < mapH; y++)
    for (int x = 0; x < mapW; x++) {
      float plain = -x * ay + y * ax;
      float along = x * ax + y * ay + 20 * fbm(x / 150.0f, y / 150.0f, 38, 2);
      float across = plain + 40 * fbm(x / 180.0f, y / 180.0f, 31, 3);
      WorleyResult bundle = worley(along / 230.0f, across / 17.0f, 32, 0, 0.9f);
      float edge = bundle.f2 - bundle.f1;
      float rounded = std::sqrt(smoothstep(0.0f, 0.35f, edge));
      float fibre = 0.5f + 0.5f * std::cos(across / 3.4f * 6.2831853f +
                                           3 * gradientNoise(along / 30, across / 9, 33));
      float stripe = 0.5f + 0.5f * std::cos(along / 2.4f * 6.2831853f);
      f.at(x, y) = 0.75f * rounded + 0.14f * fibre * rounded + 0.03f * stripe +
                   0.05f * fbm(x / 10.0f, y / 10.0f, 34, 2);
      shade[y * mapW + x] = 0.78f + 0.4f * ((bundle.id & 0xFF) / 255.0f);
      // Fat lies on top of the muscle as soft lumps.
      float blob = fbm(x / 55.0f, y / 55.0f, 35, 2) + 0.08f * fbm(x / 9.0f, y / 9.0f, 36, 2);
      fat[y * mapW + x] = smoothstep(0.4f, 0.46f, blob);
      f.at(x, y) += 0.5f * smoothstep(0.4f, 0.54f, blob);
    }
  Image img = opaqueImage(mapW, mapH);
  for (int y = 0; y < mapH; y++)
    for (int x = 0; x < mapW; x++) {
      float hgt = f.at(x, y);
      Light l = lightAt(f, x, y, 16, 24);
      Colour muscle = Colour{214, 92, 90} * shade[y * mapW + x];
      Colour base = mix({150, 50, 54}, muscle, smoothstep(0.1f, 0.6f, hgt));
      float lump = fbm(x / 5.0f, y / 5.0f, 37, 2);
      base = mix(base, Colour{214, 178, 100} * (0.88f + 0.2f * lump), 0.9f * fat[y * mapW + x]);
      Colour c = base * (0.45f + 0.95f * l.diffuse) + Colour{160, 90, 90} * (0.35f * l.specular);
      img.at(x, y) = wallColour(subdued(c, {190, 80, 80}, 1.0f));
    }
  return img;
}

}  // namespace

bool writeStomachMap(const std::string& dir) {
  return savePicture(dir + "/stomach.bmp", stomach());
}
bool writeBrainMap(const std::string& dir) { return savePicture(dir + "/brain.bmp", brain()); }
bool writeHeartMap(const std::string& dir) { return savePicture(dir + "/heart.bmp", heart()); }
