// Seeded randomness and noise functions (see noise.h).
#include "noise.h"

#include <cmath>
#include <vector>

uint32_t Rng::next() {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return uint32_t((state * 0x2545F4914F6CDD1Dull) >> 32);
}
float Rng::uniform() { return (next() >> 8) * (1.0f / 16777216.0f); }
float Rng::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
int Rng::below(int n) { return n > 0 ? int(next() % uint32_t(n)) : 0; }

uint32_t hash3(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  h *= 0x27D4EB2Du;
  h ^= h >> 16;
  return h;
}

static int wrap(int v, int period) {
  if (period <= 0) return v;
  v %= period;
  return v < 0 ? v + period : v;
}

// A lattice point's gradient is one of 65536 directions picked by its hash.
// They are worked out once (the same cos and sin as ever), because the noise
// of the big maps asks for them hundreds of millions of times.
struct Direction {
  float x, y;
};

static const std::vector<Direction>& gradientDirections() {
  static const std::vector<Direction> directions = [] {
    std::vector<Direction> table(65536);
    for (uint32_t i = 0; i < table.size(); i++) {
      float angle = i * (6.2831853f / 65536.0f);
      table[i] = {std::cos(angle), std::sin(angle)};
    }
    return table;
  }();
  return directions;
}

// The lattice point (ix, iy), already wrapped, seen from an offset (dx, dy).
static inline float gradientDot(const Direction* directions, int ix, int iy, float dx, float dy,
                                uint32_t seed) {
  const Direction& g = directions[hash3(ix, iy, seed) & 0xFFFF];
  return g.x * dx + g.y * dy;
}

static float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float gradientNoise(float x, float y, uint32_t seed, int period) {
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = x - ix, fy = y - iy;
  const Direction* g = gradientDirections().data();
  int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
  int y0 = wrap(iy, period), y1 = wrap(iy + 1, period);
  float a = gradientDot(g, x0, y0, fx, fy, seed);
  float b = gradientDot(g, x1, y0, fx - 1, fy, seed);
  float c = gradientDot(g, x0, y1, fx, fy - 1, seed);
  float d = gradientDot(g, x1, y1, fx - 1, fy - 1, seed);
  float u = fade(fx), v = fade(fy);
  float top = a + (b - a) * u, bottom = c + (d - c) * u;
  return (top + (bottom - top) * v) * 1.41f;
}

float fbm(float x, float y, uint32_t seed, int octaves, float gain, int period) {
  float sum = 0, amplitude = 1, norm = 0;
  for (int o = 0; o < octaves; o++) {
    sum += amplitude * gradientNoise(x, y, seed + o * 101, period);
    norm += amplitude;
    amplitude *= gain;
    x *= 2;
    y *= 2;
    period *= 2;
  }
  return sum / norm;
}

float ridged(float x, float y, uint32_t seed, int octaves, int period) {
  float sum = 0, amplitude = 1, norm = 0;
  for (int o = 0; o < octaves; o++) {
    float r = 1 - std::fabs(gradientNoise(x, y, seed + o * 131, period));
    sum += amplitude * r * r;
    norm += amplitude;
    amplitude *= 0.5f;
    x *= 2;
    y *= 2;
    period *= 2;
  }
  return sum / norm;
}

WorleyResult worley(float x, float y, uint32_t seed, int period, float jitter) {
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  WorleyResult best{1e9f, 1e9f, 0, 0, 0};
  for (int j = -2; j <= 2; j++)
    for (int i = -2; i <= 2; i++) {
      int cx = ix + i, cy = iy + j;
      uint32_t h = hash3(wrap(cx, period), wrap(cy, period), seed);
      float px = cx + 0.5f + jitter * (((h & 0xFFFF) / 65535.0f) - 0.5f);
      float py = cy + 0.5f + jitter * ((((h >> 16) & 0xFFFF) / 65535.0f) - 0.5f);
      // hypotf, worked out as glibc does (in double), but only for points
      // that could be among the two nearest: the square root is the cost.
      double dx = px - x, dy = py - y, squared = dx * dx + dy * dy;
      if (squared >= (double)best.f2 * best.f2) continue;
      float d = (float)std::sqrt(squared);
      if (d < best.f1) {
        best.f2 = best.f1;
        best.f1 = d;
        best.px = px;
        best.py = py;
        best.id = h;
      } else if (d < best.f2) {
        best.f2 = d;
      }
    }
  return best;
}

float clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
