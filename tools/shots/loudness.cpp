// loudness: the loudness of a 16-bit PCM WAV capture as ITU-R BS.1770 measures
// it (K-weighted, 400 ms blocks, gated: integrated LUFS), its loudest 3 s
// (short-term maximum) and its sample peak in dBFS, over the whole file or
// the seconds FROM..TO of it. A capture cut off by a kill may claim no data
// in its header; the data is taken to run to the end of the file.
//
//   loudness FILE.wav [FROM TO]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

struct Biquad {
  double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
  double run(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two stages of the K-weighting at sample rate fs.
void kWeighting(double fs, Biquad& shelf, Biquad& highPass) {
  double gain = 3.99984385397, q = 0.7071752369554193, fc = 1681.9744509555319;
  double a = std::pow(10, gain / 40), w = 2 * M_PI * fc / fs, alpha = std::sin(w) / (2 * q);
  double c = std::cos(w), s = 2 * std::sqrt(a) * alpha;
  double a0 = (a + 1) - (a - 1) * c + s;
  shelf = {a * ((a + 1) + (a - 1) * c + s) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
           a * ((a + 1) + (a - 1) * c - s) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
           ((a + 1) - (a - 1) * c - s) / a0};
  q = 0.5003270373253953, fc = 38.13547087613982;
  w = 2 * M_PI * fc / fs, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  a0 = 1 + alpha;
  highPass = {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

double lufs(double meanSquare) { return -0.691 + 10 * std::log10(meanSquare + 1e-20); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: loudness FILE.wav [FROM TO]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Walk the chunks to "fmt " and "data".
  int channels = 2, rate = 44100;
  size_t data = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t size;
    std::memcpy(&size, &bytes[at + 4], 4);
    if (!std::memcmp(&bytes[at], "fmt ", 4)) {
      channels = *(int16_t*)&bytes[at + 10];
      rate = *(int32_t*)&bytes[at + 12];
    }
    if (!std::memcmp(&bytes[at], "data", 4)) {
      data = at + 8;
      break;
    }
    at += 8 + size;
  }
  if (!data) return 1;
  size_t frames = (bytes.size() - data) / (2 * channels);
  size_t from = 0, to = frames;
  if (argc == 4) {
    from = std::min(frames, (size_t)(std::atof(argv[2]) * rate));
    to = std::min(frames, (size_t)(std::atof(argv[3]) * rate));
  }
  const int16_t* pcm = (const int16_t*)&bytes[data];
  std::vector<std::vector<double>> weighted(channels);
  int peak = 0;
  for (int ch = 0; ch < channels; ch++) {
    Biquad shelf, highPass;
    kWeighting(rate, shelf, highPass);
    for (size_t i = from; i < to; i++) {
      int v = pcm[i * channels + ch];
      peak = std::max(peak, std::abs(v));
      weighted[ch].push_back(highPass.run(shelf.run(v / 32768.0)));
    }
  }
  // Mean squares of 400 ms blocks every 100 ms, summed over the channels.
  size_t block = rate * 4 / 10, hop = rate / 10, n = to - from;
  std::vector<double> blocks;
  for (size_t at = 0; at + block <= n; at += hop) {
    double sum = 0;
    for (int ch = 0; ch < channels; ch++)
      for (size_t i = at; i < at + block; i++) sum += weighted[ch][i] * weighted[ch][i];
    blocks.push_back(sum / block);
  }
  double total = 0;
  int kept = 0;
  for (double b : blocks)
    if (lufs(b) > -70) total += b, kept++;
  double relative = lufs(kept ? total / kept : 0) - 10, sum = 0;
  kept = 0;
  for (double b : blocks)
    if (lufs(b) > -70 && lufs(b) > relative) sum += b, kept++;
  // Short-term: 3 s windows of the same blocks (30 hops).
  double shortMax = -100;
  for (size_t i = 0; i + 23 < blocks.size(); i++) {
    double s = 0;
    for (size_t k = i; k < i + 24; k++) s += blocks[k];
    shortMax = std::max(shortMax, lufs(s / 24));
  }
  std::printf("%s %.1f..%.1f s: integrated %.1f LUFS, short-term max %.1f LUFS, peak %.2f dBFS\n",
              argv[1], (double)from / rate, (double)to / rate, lufs(kept ? sum / kept : 0), shortMax,
              20 * std::log10(std::max(1, peak) / 32768.0));
  return 0;
}
