// How much of a track repeats itself bar for bar. The track (an MP3) is
// decoded and cut into bars of its tempo; each bar's sound is summed up as
// the log energies of 40 frequency bands (60 Hz to 11 kHz) in each of its
// eighth notes, and two bars are near-copies when those figures correlate at
// NEAR_COPY or more.
#pragma once

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bars {


// Two bars whose figures correlate this well are near-copies.
constexpr double NEAR_COPY = 0.93;
constexpr int BANDS = 40, WINDOW = 4096;

// Decodes the MP3 as 16-bit stereo and hands each frame's left and right
// values (-1..1) to `use`.
template <typename Use>
void decodeFrames(const char* path, long& rate, Use use) {
  mpg123_init();
  int error = 0;
  mpg123_handle* m = mpg123_new(nullptr, &error);
  if (!m) return;
  mpg123_param(m, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_GAPLESS | MPG123_QUIET, 0);
  int channels = 0, encoding = 0;
  if (mpg123_open(m, path) == MPG123_OK &&
      mpg123_getformat(m, &rate, &channels, &encoding) == MPG123_OK) {
    mpg123_format_none(m);
    mpg123_format(m, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    std::vector<short> buffer(8192);
    size_t got = 0;
    while (true) {
      int r = mpg123_read(m, buffer.data(), buffer.size() * 2, &got);
      for (size_t i = 0; i + 1 < got / 2; i += 2) use(buffer[i] / 32768.0f, buffer[i + 1] / 32768.0f);
      if (r != MPG123_OK) break;
    }
    mpg123_close(m);
  }
  mpg123_delete(m);
}

// The track as one channel, the mean of its two.
inline std::vector<float> decodeMono(const char* path, long& rate) {
  std::vector<float> out;
  decodeFrames(path, rate, [&](float l, float r) { out.push_back((l + r) / 2); });
  return out;
}

// The loudest value of either channel.
inline float decodedPeak(const char* path) {
  long rate = 44100;
  float peak = 0;
  decodeFrames(path, rate, [&](float l, float r) {
    peak = std::max(peak, std::max(std::fabs(l), std::fabs(r)));
  });
  return peak;
}

inline void fft(std::vector<std::complex<double>>& a) {
  size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; i++) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> w(std::cos(-2 * M_PI / len), std::sin(-2 * M_PI / len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> u(1);
      for (size_t k = 0; k < len / 2; k++, u *= w) {
        auto x = a[i + k], y = a[i + k + len / 2] * u;
        a[i + k] = x + y, a[i + k + len / 2] = x - y;
      }
    }
  }
}

// Log band energies of the window starting at `at`.
inline std::vector<double> bandsAt(const std::vector<float>& s, size_t at, long rate) {
  std::vector<std::complex<double>> a(WINDOW);
  for (int i = 0; i < WINDOW; i++) {
    double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / (WINDOW - 1));
    a[i] = at + i < s.size() ? s[at + i] * hann : 0;
  }
  fft(a);
  std::vector<double> bands(BANDS, 0.0);
  for (int k = 1; k < WINDOW / 2; k++) {
    double hz = (double)k * rate / WINDOW;
    double place = std::log(hz / 60) / std::log(11000.0 / 60) * BANDS;
    if (place < 0 || place >= BANDS) continue;
    bands[(int)place] += std::norm(a[k]);
  }
  for (double& b : bands) b = std::log10(b + 1e-6);
  return bands;
}

inline double correlation(const std::vector<double>& a, const std::vector<double>& b) {
  double ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); i++) ma += a[i], mb += b[i];
  ma /= a.size(), mb /= b.size();
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < a.size(); i++) {
    sab += (a[i] - ma) * (b[i] - mb), saa += (a[i] - ma) * (a[i] - ma), sbb += (b[i] - mb) * (b[i] - mb);
  }
  return sab / std::sqrt(saa * sbb + 1e-12);
}


struct BarMatch {
  int bar, match;  // from 0
  double similarity;
};

// For every bar of the decoded track, the most similar other bar.
inline std::vector<BarMatch> bestMatches(const std::vector<float>& s, long rate, double bpm) {
  double barFrames = 4 * 60.0 / bpm * rate, eighth = barFrames / 8;
  int count = (int)(s.size() / barFrames);
  std::vector<std::vector<double>> features(count);
  for (int b = 0; b < count; b++)
    for (int e = 0; e < 8; e++) {
      std::vector<double> f = bandsAt(s, (size_t)(b * barFrames + e * eighth), rate);
      features[b].insert(features[b].end(), f.begin(), f.end());
    }
  std::vector<BarMatch> out;
  for (int b = 0; b < count; b++) {
    BarMatch m{b, -1, -1};
    for (int o = 0; o < count; o++) {
      double c = o != b ? correlation(features[b], features[o]) : -1;
      if (c > m.similarity) m.similarity = c, m.match = o;
    }
    out.push_back(m);
  }
  return out;
}

inline int nearCopies(const std::vector<BarMatch>& matches, double threshold = NEAR_COPY) {
  int n = 0;
  for (const BarMatch& m : matches) n += m.similarity >= threshold;
  return n;
}

}  // namespace bars
