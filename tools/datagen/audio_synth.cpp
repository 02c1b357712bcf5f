// Building blocks of the generated sounds (see audio_synth.h).
#include "audio_synth.h"

#include <algorithm>
#include <cstdio>

namespace audio {

// Polynomial correction of a waveform's jump at phase 0, spread over one
// sample on either side (PolyBLEP).
static float jumpCorrection(float phase, float step) {
  // Just after the jump x runs from 0 to 1 and the result climbs from -1 to 0: phase 0.01 with
  // step 0.04 gives x = 0.25 and -0.5625.
  if (phase < step) {
    float x = phase / step;
    return x + x - x * x - 1.0f;
  }
  // Just before the jump the result climbs from 0 to 1, so subtracting it brings a falling edge to
  // its midpoint from both sides.
  if (phase > 1.0f - step) {
    float x = (phase - 1.0f) / step;
    return x * x + x + x + 1.0f;
  }
  return 0.0f;
}

float Oscillator::advance(float hz) {
  float step = hz / RATE;
  phase += step;
  // Taking off the floor wraps the phase even when one step spans several periods. The waveforms
  // read the phase before advancing, so a new oscillator starts at phase 0.
  phase -= std::floor(phase);
  return step;
}

float Oscillator::sine(float hz) {
  float value = std::sin(TAU * phase);
  advance(hz);
  return value;
}

float Oscillator::saw(float hz) {
  // The lower bound keeps jumpCorrection from dividing by zero at 0 Hz; the phase still moves by
  // the true frequency.
  float step = std::max(hz / RATE, 1e-6f);
  float value = 2.0f * phase - 1.0f - jumpCorrection(phase, step);
  advance(hz);
  return value;
}

float Oscillator::pulse(float hz, float width) {
  float step = std::max(hz / RATE, 1e-6f);
  // Moves the falling edge to phase 0, where jumpCorrection expects it: at width 0.25, phase 0.25
  // becomes 1 and wraps to 0.
  float shifted = phase + (1.0f - width);
  shifted -= std::floor(shifted);
  float value = (phase < width ? 1.0f : -1.0f) + jumpCorrection(phase, step) -
                jumpCorrection(shifted, step);
  advance(hz);
  return value;
}

float Oscillator::triangle(float hz) {
  // The ramps meet at -1 and 1, so there is no jump to correct.
  float value = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
  advance(hz);
  return value;
}

float OnePole::coefficientFor(float hz) {
  // The share of the remaining gap closed per sample: 441 Hz gives about 0.061.
  return 1.0f - std::exp(-TAU * std::min(hz, RATE * 0.49f) / RATE);
}

void Filter::run(float in, float hz, float resonance) {
  // Most voices hold their cutoff for many samples: the coefficients are
  // worked out again only when it or the resonance changes.
  if (hz != lastHz || resonance != lastResonance) {
    lastHz = hz;
    lastResonance = resonance;
    // The clamp keeps tan well short of its pole at half the sample rate.
    float g = std::tan(3.14159265f * std::clamp(hz, 10.0f, RATE * 0.45f) / RATE);
    // k is the damping, from 2 at resonance 0 down to 0.02 at the cap, so some damping remains.
    k = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.99f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  float v3 = in - ic2;
  float v1 = a1 * ic1 + a2 * v3;
  float v2 = ic2 + a2 * ic1 + a3 * v3;
  // Both states change only after v1 and v2 have been worked out from their old values.
  ic1 = 2.0f * v1 - ic1;
  ic2 = 2.0f * v2 - ic2;
  low = v2;
  band = v1;
  high = in - k * v1 - v2;
}

float Resonator::run(float in, float hz, float bandwidth) {
  if (hz != lastHz || bandwidth != lastBandwidth) {  // as in Filter::run
    lastHz = hz;
    lastBandwidth = bandwidth;
    // The pole radius: a wider bandwidth shrinks it and shortens the ringing.
    float r = std::exp(-3.14159265f * bandwidth / RATE);
    c = -r * r;
    b = 2.0f * r * std::cos(TAU * hz / RATE);
    // For a constant input the gain is a / (1 - b - c), which this makes 1.
    a = 1.0f - b - c;
  }
  float out = a * in + b * y1 + c * y2;
  y2 = y1;
  y1 = out;
  return out;
}

float strike(float t, float attack, float decay) {
  if (t < 0) return 0;
  // With an attack of 0 this is skipped, so nothing is divided by zero and the sound starts at 1.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float gate(float t, float length, float attack, float release) {
  if (t < 0 || t >= length) return 0;
  float level = 1.0f;
  if (attack > 0 && t < attack) level = t / attack;
  // Where attack and release overlap, the lower ramp wins: length 0.1 with both at 0.08 gives
  // min(0.75, 0.5) at t = 0.06.
  if (release > 0 && t > length - release) level = std::min(level, (length - t) / release);
  return level;
}

float smoothStep(float t, float from, float to) {
  float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

void normalise(Signal& signal, float peak) {
  float loudest = 0;
  for (float v : signal) loudest = std::max(loudest, std::fabs(v));
  // Silent or empty signals stay as they are, which also avoids dividing by zero.
  if (loudest <= 0) return;
  float scale = peak / loudest;
  for (float& v : signal) v *= scale;
}

void fadeEnds(Signal& signal, float inSeconds, float outSeconds) {
  int n = (int)signal.size();
  // Fades longer than the signal are cut to its length; where the two overlap, their gains
  // multiply.
  int in = std::min(n, framesOf(inSeconds)), out = std::min(n, framesOf(outSeconds));
  for (int i = 0; i < in; i++) signal[i] *= (float)i / in;
  for (int i = 0; i < out; i++) signal[n - 1 - i] *= (float)i / out;
}

void mixInto(Signal& target, const Signal& source, int offset, float gain) {
  // `offset` must not be negative, as it joins an unsigned sum. 100 samples with 50 added at 80
  // grow to 130.
  if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
  for (size_t i = 0; i < source.size(); i++) target[offset + i] += source[i] * gain;
}

Reverb::Reverb(float roomSize, float damping) : feedback(roomSize), damping(damping) {
  static const int combLengths[4] = {1116, 1277, 1422, 1557};
  static const int allPassLengths[2] = {556, 341};
  for (int side = 0; side < 2; side++) {
    // The second side's lines are 23 samples longer, so its echoes fall at different times from
    // the first's.
    for (int i = 0; i < 4; i++) combs[side][i].line.assign(combLengths[i] + side * 23, 0.0f);
    for (int i = 0; i < 2; i++) allPasses[side][i].line.assign(allPassLengths[i] + side * 23, 0.0f);
  }
}

void Reverb::run(float in, float& left, float& right) {
  float out[2] = {0, 0};
  for (int side = 0; side < 2; side++) {
    for (Comb& comb : combs[side]) {
      float delayed = comb.line[comb.at];
      // A low-pass inside the feedback loop: higher `damping` makes treble die away sooner than
      // bass.
      comb.store = delayed * (1.0f - damping) + comb.store * damping;
      // The slot is read before it is overwritten, so `delayed` is as old as the line is long.
      comb.line[comb.at] = in + comb.store * feedback;
      if (++comb.at == comb.line.size()) comb.at = 0;
      out[side] += delayed;
    }
    for (AllPass& pass : allPasses[side]) {
      float delayed = pass.line[pass.at];
      pass.line[pass.at] = out[side] + delayed * 0.5f;
      if (++pass.at == pass.line.size()) pass.at = 0;
      // Must follow the write to the line, which needs the all-pass input still held in out[side].
      out[side] = delayed - out[side];
    }
  }
  left = out[0] * 0.25f;
  right = out[1] * 0.25f;
}

Measure measure(const Signal& signal) {
  double sum = 0;
  float peak = 0;
  for (float v : signal) {
    peak = std::max(peak, std::fabs(v));
    sum += (double)v * v;
  }
  float rms = signal.empty() ? 0.0f : (float)std::sqrt(sum / signal.size());
  return {(float)signal.size() / RATE, peak, rms};
}

static int16_t toPcm(float v) {
  // Clamping first keeps the product within 16 bits; -1 becomes -32767.
  return (int16_t)std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
}

static void putLe(std::vector<unsigned char>& out, uint32_t value, int bytes) {
  // Lowest byte first: 44100 (0xAC44) in four bytes goes out as 44 AC 00 00.
  for (int i = 0; i < bytes; i++) out.push_back((unsigned char)(value >> (8 * i)));
}

static bool writePcm(const std::string& path, const std::vector<int16_t>& samples, int channels) {
  uint32_t dataBytes = (uint32_t)(samples.size() * 2);
  std::vector<unsigned char> header;
  header.insert(header.end(), {'R', 'I', 'F', 'F'});
  // The size counts what follows this field: the other 36 of the 44 header bytes, plus the
  // samples.
  putLe(header, 36 + dataBytes, 4);
  header.insert(header.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  putLe(header, 16, 4);
  putLe(header, 1, 2);  // PCM
  putLe(header, channels, 2);
  putLe(header, RATE, 4);
  putLe(header, RATE * channels * 2, 4);
  putLe(header, channels * 2, 2);
  putLe(header, 16, 2);
  header.insert(header.end(), {'d', 'a', 't', 'a'});
  putLe(header, dataBytes, 4);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
  // Little-endian machine: the samples go out as they lie in memory.
  ok = ok && std::fwrite(samples.data(), 2, samples.size(), file) == samples.size();
  // fclose comes first so that the file is closed even after a failed write; it can also report
  // errors from flushing buffered data.
  return std::fclose(file) == 0 && ok;
}

bool writeWav(const std::string& path, const Signal& signal) {
  std::vector<int16_t> samples(signal.size());
  std::transform(signal.begin(), signal.end(), samples.begin(), toPcm);
  return writePcm(path, samples, 1);
}

bool writeStereoWav(const std::string& path, const Signal& left, const Signal& right) {
  // The longer channel's tail is dropped, so each frame has both sides.
  size_t n = std::min(left.size(), right.size());
  std::vector<int16_t> samples(n * 2);
  for (size_t i = 0; i < n; i++) {
    samples[2 * i] = toPcm(left[i]);
    samples[2 * i + 1] = toPcm(right[i]);
  }
  return writePcm(path, samples, 2);
}

}  // namespace audio
