// Building blocks of the generated sounds: oscillators, filters, envelopes,
// a small reverb, and the WAV writer. Everything runs at 44100 Hz on floats
// in -1..1; randomness comes from seeded generators, so every run writes the
// same files.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

constexpr int RATE = 44100;
constexpr float TAU = 6.28318531f;

using Signal = std::vector<float>;

inline int framesOf(float seconds) { return (int)(seconds * RATE); }
inline float midiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// A small fast generator of repeatable noise.
struct Random {
  uint32_t state;
  explicit Random(uint32_t seed) : state(seed * 2654435761u + 1u) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  float uniform() { return (next() >> 8) * (1.0f / 16777216.0f); }  // 0..1
  float bipolar() { return uniform() * 2.0f - 1.0f; }                // -1..1
  float range(float low, float high) { return low + (high - low) * uniform(); }
};

// Phase-accumulating oscillator; saw and pulse are band-limited at their
// jumps so bright sweeps stay clean.
struct Oscillator {
  float phase = 0;  // 0..1
  float advance(float hz);
  float sine(float hz);
  float saw(float hz);
  float pulse(float hz, float width);
  float triangle(float hz);
};

// One-pole smoothing filter; `coefficientFor` turns a cutoff into its factor.
struct OnePole {
  float state = 0;
  static float coefficientFor(float hz);
  float lowpass(float in, float coefficient) { return state += coefficient * (in - state); }
  float highpass(float in, float coefficient) { return in - lowpass(in, coefficient); }
};

// State-variable filter (trapezoidal form): stable under fast cutoff sweeps.
// `resonance` 0..1 (1 rings almost forever).
struct Filter {
  float ic1 = 0, ic2 = 0;
  float low = 0, band = 0, high = 0;
  float lastHz = -1, lastResonance = -1, k = 0, a1 = 0, a2 = 0, a3 = 0;
  void run(float in, float hz, float resonance);
  float lowpass(float in, float hz, float resonance) { return run(in, hz, resonance), low; }
  float bandpass(float in, float hz, float resonance) { return run(in, hz, resonance), band; }
  float highpass(float in, float hz, float resonance) { return run(in, hz, resonance), high; }
};

// Two-pole resonator at a centre frequency with a bandwidth, unity gain at
// DC; a cascade of these shapes a voice's formants.
struct Resonator {
  float y1 = 0, y2 = 0;
  float lastHz = -1, lastBandwidth = -1, a = 0, b = 0, c = 0;
  float run(float in, float hz, float bandwidth);
};

// Attack, then exponential decay towards zero with time constant `decay`.
float strike(float t, float attack, float decay);
// Linear attack, hold at 1, linear release ending at `length`.
float gate(float t, float length, float attack, float release);
// 0..1 smooth ramp over [from, to].
float smoothStep(float t, float from, float to);

inline float softClip(float x) { return std::tanh(x); }

// Scales so that the loudest sample is `peak`.
void normalise(Signal& signal, float peak);
// Short linear fades at both ends against clicks.
void fadeEnds(Signal& signal, float inSeconds, float outSeconds);
// Adds `source` into `target` from `offset`, scaled by `gain`, growing the target.
void mixInto(Signal& target, const Signal& source, int offset, float gain);

// A plate-like stereo reverb: four damped combs and two all-passes per side.
struct Reverb {
  Reverb(float roomSize, float damping);
  void run(float in, float& left, float& right);

 private:
  struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    size_t at = 0;
  };
  float feedback, damping;
  Comb combs[2][4];
  AllPass allPasses[2][2];
};

// Loudness figures of a rendered sound.
struct Measure {
  float seconds, peak, rms;
};
Measure measure(const Signal& signal);

// 16-bit mono PCM WAV.
bool writeWav(const std::string& path, const Signal& signal);
// 16-bit stereo PCM WAV (for looking at rendered music).
bool writeStereoWav(const std::string& path, const Signal& left, const Signal& right);

}  // namespace audio
