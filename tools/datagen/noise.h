// Deterministic randomness for the generator: a small seeded generator and
// gradient noise, fractal sums and cellular (Worley) noise that can wrap
// around a period so textures tile without seams.
#pragma once

#include <cstdint>

struct Rng {
  uint64_t state;
  explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t next();
  float uniform();                  // 0 <= u < 1
  float range(float lo, float hi);  // lo <= u < hi
  int below(int n);                 // 0 .. n-1
};

uint32_t hash3(int x, int y, uint32_t seed);

// Gradient noise in about -1..1. With period p > 0 the lattice wraps every p
// units, so noise(x + p, y) == noise(x, y).
float gradientNoise(float x, float y, uint32_t seed, int period = 0);
// Fractal sum of `octaves` layers, each twice the frequency and `gain` of the
// amplitude of the one before; the period doubles with the frequency.
float fbm(float x, float y, uint32_t seed, int octaves, float gain = 0.5f, int period = 0);
// Sharp-crested ridges (1 - |noise|) summed the same way, 0..~1.
float ridged(float x, float y, uint32_t seed, int octaves, int period = 0);

struct WorleyResult {
  float f1, f2;  // distances to the nearest and second nearest feature point
  float px, py;  // position of the nearest feature point
  uint32_t id;   // hash of the nearest point's lattice cell
};
// One jittered feature point per unit cell, wrapping every `period` cells.
WorleyResult worley(float x, float y, uint32_t seed, int period = 0, float jitter = 0.85f);

float smoothstep(float e0, float e1, float x);
float clamp01(float x);
