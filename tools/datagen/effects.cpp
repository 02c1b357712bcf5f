// Effect pictures: the flame puff strip (drawn additively, so its dark edges
// fade into what lies below), the smoke puff strip (drawn translucently) and
// the bubble's highlights.
#include <algorithm>
#include <cmath>
#include <string>

#include "noise.h"
#include "pictures.h"
#include "shapes.h"

namespace {

const int frameSize = 24;

// A puff: a few overlapping round lobes with a ragged, boiling outline.
// Returns 0 outside, up to about 1 at the puff's heart.
float puffDensity(float x, float y, float radius, uint32_t seed, float time) {
  Rng rng(seed);
  float density = 0;
  for (int lobe = 0; lobe < 5; lobe++) {
    float a = rng.range(0, 6.2831853f), spread = rng.range(0.1f, 0.3f) * radius;
    float cx = 12 + spread * std::cos(a), cy = 12 + spread * std::sin(a);
    float r = radius * rng.range(0.55f, 0.7f);
    float d = std::hypot(x - cx, y - cy) / r;
    density = std::max(density, 1 - d * d);
  }
  // Nothing reaches the frame's edge, so the frames stay apart.
  density *= 1 - smoothstep(9.0f, 11.0f, std::hypot(x - 12, y - 12));
  if (density <= 0) return 0;
  float boil = fbm(x / 4.5f + time, y / 4.5f - time * 0.7f, seed + 9, 3);
  return std::max(0.0f, density * (1 + 0.6f * boil));
}

Colour flameColour(float heat) {
  struct Stop {
    float at;
    Colour c;
  };
  const Stop stops[] = {{0.0f, {40, 6, 0}},      {0.2f, {150, 34, 6}},     {0.42f, {236, 104, 20}},
                        {0.65f, {255, 196, 60}}, {0.85f, {255, 244, 170}}, {1.0f, {255, 255, 236}}};
  heat = clamp01(heat);
  for (int i = 1; i < 6; i++)
    if (heat <= stops[i].at)
      return mix(stops[i - 1].c, stops[i].c,
                 (heat - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
  return stops[5].c;
}

// Bright specks of debris thrown out from the centre: `reach` 0..1 of the way
// to the frame's edge; 0 where there is none at (x, y).
float debrisAt(float x, float y, float reach, uint32_t seed) {
  Rng rng(seed);
  float best = 0;
  for (int i = 0; i < 9; i++) {
    float a = rng.range(0, 6.2831853f), speed = rng.range(0.6f, 1.0f);
    float d = 2.5f + 7.5f * reach * speed;
    float px = 12 + d * std::cos(a), py = 12 + d * std::sin(a);
    float size = 0.9f + 0.5f * rng.uniform();
    best = std::max(best, 1 - std::hypot(x - px, y - py) / size);
  }
  return best;
}

// Five frames: a white flash filling most of the frame, a fireball that
// swells and cools from yellow to orange and red with debris flying out, and
// the last embers. Drawn additively, so dark means see-through.
Image flameStrip() {
  const int frames = 5;
  Image img(frameSize * frames, frameSize);
  for (int k = 0; k < frames; k++) {
    float radius = 8.0f + 0.8f * k, fire = 1.15f - 0.22f * k;
    for (int y = 0; y < frameSize; y++)
      for (int x = 0; x < frameSize; x++) {
        float px = x + 0.5f, py = y + 0.5f;
        float heat;
        if (k == 0) {
          float d = std::hypot(px - 12, py - 12) / 10.5f;
          heat = d < 1 ? 1.05f - 0.55f * d * d : 0;
        } else {
          heat = puffDensity(px, py, radius, 501, k * 0.35f) * fire;
          float speck = debrisAt(px, py, k / 4.0f, 511);
          if (speck > 0) heat = std::max(heat, (0.95f - 0.12f * k) * std::min(1.0f, speck * 2));
        }
        if (heat < 0.07f) continue;
        img.at(k * frameSize + x, y) = flameColour(heat) * std::min(1.0f, heat * 5);
        img.cover(k * frameSize + x, y) = 1;
      }
  }
  return img;
}

// Six frames: a grey puff that grows, lightens and breaks up into wisps.
Image smokeStrip() {
  const int frames = 6;
  Image img(frameSize * frames, frameSize);
  for (int k = 0; k < frames; k++) {
    float radius = 4.5f + 1.3f * k, thickness = 1 - 0.08f * k;
    float threshold = 0.08f + 0.07f * k;
    for (int y = 0; y < frameSize; y++)
      for (int x = 0; x < frameSize; x++) {
        float px = x + 0.5f, py = y + 0.5f;
        float d = puffDensity(px, py, radius, 601, k * 0.25f) * thickness;
        float wisp = 0.5f + 0.5f * fbm(px / 2.5f + k, py / 2.5f, 602, 2);
        float density = d * (0.55f + 0.7f * wisp);
        if (density < threshold) continue;
        // Lit from the top left: lighter there, darker towards the bottom
        // right and in the thin parts.
        float lit = clamp01(0.5f + 0.045f * ((12 - px) + (12 - py)));
        float g = 70 + 62 * lit + 34 * clamp01(density - threshold) + 14 * k / 5.0f;
        // The first puffs are soot still glowing from the fire inside.
        float glow = std::max(0.0f, 1 - k / 2.0f) * clamp01(density * 1.4f);
        Colour grey{g * 0.8f, g * 0.8f, g * 0.8f + 6};
        img.at(k * frameSize + x, y) = mix(grey, Colour{210, 110, 40}, 0.6f * glow);
        img.cover(k * frameSize + x, y) = 1;
      }
  }
  return img;
}

// The bubble's own drawing supplies the body and the outline; this picture
// adds the shine: a thin bright skin all round (what tells a bubble from a
// shot), stronger low on the right, and a bright spot with a small second
// glint up on the left.
Image bubbleShine() {
  const int size = 32, ss = 4;
  Image big(size * ss, size * ss);
  const float c = 16, r = 15.2f;
  Sdf ring = [=](float x, float y) {
    float d = std::hypot(x - c, y - c);
    return std::max(d - r, (r - 2.2f) - d);
  };
  // Only the part of the ring facing down-right, fading in from the sides.
  Sdf rim = [=](float x, float y) {
    float facing = ((x - c) + (y - c)) / (std::hypot(x - c, y - c) + 1e-3f) / 1.414f;
    return std::max(ring(x, y), (0.35f - facing) * 6);
  };
  Sdf skin = [=](float x, float y) {
    float d = std::hypot(x - c, y - c);
    return std::max(d - r, (r - 1.1f) - d);
  };
  paintFlat(big, ss, skin, {150, 200, 235});
  paintFlat(big, ss, rim, {200, 235, 255});
  Sdf spot = [=](float x, float y) {
    float u = (x - 10.5f) * 0.8f + (y - 10) * 0.6f, v = -(x - 10.5f) * 0.6f + (y - 10) * 0.8f;
    return sdEllipse(u, v, 0, 0, 5, 3);
  };
  paintFlat(big, ss, grow(spot, 1.2f), {200, 232, 255});
  paintFlat(big, ss, spot, {255, 255, 255});
  paintFlat(big, ss, circleShape(18, 7.5f, 1.4f), {240, 250, 255});
  return downsample(big, ss);
}

}  // namespace

bool writeEffects(const std::string& dir) {
  return savePicture(dir + "/explosion_trail.bmp", flameStrip()) &&
         savePicture(dir + "/smoke_trail.bmp", smokeStrip()) &&
         savePicture(dir + "/bubble.bmp", bubbleShine());
}
