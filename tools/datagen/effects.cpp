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

// How far a lobed, boiling outline reaches in direction `angle`, as a
// factor of the puff's radius: a few broad lobes and finer ragged ones.
float lobedReach(float angle, uint32_t seed, float time) {
  Rng rng(seed);
  float reach = 1;
  for (int i = 0; i < 3; i++) {
    int lobes = 3 + 2 * i + rng.below(2);
    float phase = rng.range(0, 6.2831853f), depth = rng.range(0.07f, 0.12f) / (1 + i);
    reach += depth * std::cos(lobes * angle + phase + time * (1 + i));
  }
  return reach;
}

Colour flameColour(float heat) {
  struct Stop {
    float at;
    Colour c;
  };
  // Drawn additively: dark is see-through, so the cool end runs to black
  // through a deep red that tints whatever lies below.
  const Stop stops[] = {{0.0f, {0, 0, 0}},         {0.16f, {96, 8, 2}},
                        {0.34f, {186, 34, 6}},     {0.52f, {240, 102, 16}},
                        {0.7f, {255, 176, 40}},    {0.86f, {255, 236, 136}},
                        {1.0f, {255, 255, 246}}};
  const int count = sizeof stops / sizeof stops[0];
  heat = clamp01(heat);
  for (int i = 1; i < count; i++)
    if (heat <= stops[i].at)
      return mix(stops[i - 1].c, stops[i].c,
                 (heat - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
  return stops[count - 1].c;
}

// Five frames of a fireball: a lobed ball with a white core, swelling and
// cooling through yellow and orange to a deep red that breaks into ragged
// tongues and embers. The frame's last pixel of margin stays empty, so the
// frames never touch.
Image flameStrip() {
  const int frames = 5, ss = 3;
  // radius, heat at the core, how much of the ball has burnt through
  const float radius[frames] = {7.5f, 9.5f, 10.3f, 10.8f, 11.0f};
  const float core[frames] = {1.25f, 1.08f, 0.86f, 0.66f, 0.46f};
  const float burnt[frames] = {0.0f, 0.08f, 0.22f, 0.4f, 0.58f};
  Image img(frameSize * frames, frameSize);
  for (int k = 0; k < frames; k++) {
    float time = k * 0.55f;
    for (int y = 0; y < frameSize; y++)
      for (int x = 0; x < frameSize; x++) {
        float sum = 0;
        for (int sy = 0; sy < ss; sy++)
          for (int sx = 0; sx < ss; sx++) {
            float px = x + (sx + 0.5f) / ss - 12, py = y + (sy + 0.5f) / ss - 12;
            float d = std::hypot(px, py);
            float reach = radius[k] * lobedReach(std::atan2(py, px), 701 + k, time);
            reach = std::min(reach, 11.4f);
            float r = d / reach;
            if (r >= 1) continue;
            // Hot in the middle, cooling outwards, with boiling pockets.
            float boil = fbm(px / 3.2f + time, py / 3.2f - time, 703, 3);
            float heat = core[k] * (1 - r * r) * (1 + 0.35f * boil);
            // Later frames burn through from the inside out into tongues.
            float holes = 0.5f + 0.5f * fbm(px / 2.6f - time, py / 2.6f + time, 709, 3);
            heat *= smoothstep(burnt[k] - 0.12f, burnt[k] + 0.12f, holes + 0.25f * (1 - r));
            // A soft rim, so the outline is round rather than cut.
            heat *= smoothstep(1.0f, 0.82f, r);
            sum += std::max(0.0f, heat);
          }
        float heat = sum / (ss * ss);
        if (heat < 0.05f) continue;
        img.at(k * frameSize + x, y) = flameColour(heat);
        img.cover(k * frameSize + x, y) = 1;
      }
  }
  return img;
}

// Six frames of smoke: a dark, sooty ball, still glowing at first, that
// grows, spreads into wisps and thins out (fewer and fewer of its pixels
// drawn, as the strip is drawn at one opacity) until little is left.
Image smokeStrip() {
  const int frames = 6;
  // Ordered dither thresholds: the thinning takes away pixels evenly.
  const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  Image img(frameSize * frames, frameSize);
  for (int k = 0; k < frames; k++) {
    float radius = 6.5f + 0.95f * k, time = k * 0.4f;
    float thinning = 0.1f * k;  // how much of the puff has gone by this frame
    for (int y = 0; y < frameSize; y++)
      for (int x = 0; x < frameSize; x++) {
        float px = x + 0.5f - 12, py = y + 0.5f - 12;
        float reach = std::min(radius * lobedReach(std::atan2(py, px), 601, time), 11.4f);
        float r = std::hypot(px, py) / reach;
        if (r >= 1) continue;
        float wisp = 0.5f + 0.5f * fbm(px / 3.0f + time, py / 3.0f - time * 0.5f, 602, 3);
        float density = (1 - r * r) * (0.45f + 0.9f * wisp);
        float keep = density - thinning * (1.1f - 0.5f * wisp);
        float dither = (bayer[y & 3][x & 3] + 0.5f) / 16;
        if (keep <= 0.06f + 0.45f * dither * std::min(1.0f, thinning * 2.5f)) continue;
        // Lit from the top left; thin parts darker.
        float lit = clamp01(0.5f - 0.05f * (px + py) / 1.4f);
        float g = 54 + 40 * lit + 24 * clamp01(density);
        // The first puffs are soot still glowing from the fire inside.
        float glow = std::max(0.0f, 1 - k / 2.2f) * clamp01(density * 1.5f - 0.2f);
        Colour soot{g * 0.96f, g * 0.92f, g * 0.9f};
        img.at(k * frameSize + x, y) = mix(soot, Colour{190, 84, 26}, 0.7f * glow);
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
