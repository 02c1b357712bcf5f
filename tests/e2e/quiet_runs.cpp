// Measures a captured 16-bit stereo WAV: its length in seconds and the
// longest run of silence after its first sound, in milliseconds. A capture cut
// off by a kill may claim no data, so the data runs to the end of the file.
// usage: quiet_runs FILE.wav   prints "SECONDS LONGEST_MS AT_SECONDS"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* file = std::fopen(argv[1], "rb");
  if (!file) return 1;
  std::vector<unsigned char> bytes;
  unsigned char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(file);
  size_t at = 12;
  while (at + 8 <= bytes.size() && std::memcmp(&bytes[at], "data", 4) != 0)
    at += 8 + (bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | (size_t)bytes[at + 7] << 24);
  if (at + 8 > bytes.size()) return 1;
  at += 8;
  const int rate = 44100;
  size_t frames = (bytes.size() - at) / 4;
  const int16_t* pcm = reinterpret_cast<const int16_t*>(&bytes[at]);
  // Silence: both channels within 8 of zero (a 12-bit quiet).
  size_t run = 0, longest = 0, longestAt = 0;
  bool heard = false;
  for (size_t i = 0; i < frames; i++) {
    bool quiet = std::abs(pcm[2 * i]) <= 8 && std::abs(pcm[2 * i + 1]) <= 8;
    if (!quiet) {
      heard = true;
      run = 0;
    } else if (heard && ++run > longest) {
      longest = run;
      longestAt = i - run + 1;
    }
  }
  // A run still going at the end is the program being ended, not a gap.
  if (run == longest && run > 0) longest = 0;
  std::printf("%.1f %.1f %.2f\n", (double)frames / rate, longest * 1000.0 / rate,
              (double)longestAt / rate);
  return heard ? 0 : 1;
}
