// The effects' share of the mixer's headroom (see mix_budget.h).
#include "base/mix_budget.h"

#include <allegro.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "base/settings.h"

namespace {

// A centred voice at full volume reaches half of full scale on each side
// (Allegro's volume per voice of 1, see installSoundQuietly); the music's
// stream is a voice like the others, at twice the music volume (fsound.cpp).
constexpr float VOICE_SCALE = 0.5f;
// The generator limits every music track to this peak (-3 dBFS).
constexpr float MUSIC_FILE_PEAK = 0.708f;
// What the whole mix may reach: -1 dBFS.
constexpr float MIX_CEILING = 0.891f;
// The peak envelope is kept in blocks of this many sample frames.
constexpr int BLOCK = 256;

// For each block of a sample, the loudest it gets from there to its end, as
// a share of full scale.
std::map<const SAMPLE*, std::vector<float>>& peaksFrom() {
  static std::map<const SAMPLE*, std::vector<float>> peaks;
  return peaks;
}

struct Voice {
  int voice;
  const SAMPLE* sample;
  int volume;
  bool looped;
};
std::vector<Voice>& voices() {
  static std::vector<Voice> playing;
  return playing;
}

float share(const SAMPLE* sample, int volume, long position, bool looped) {
  return peakFrom(sample, position, looped) * volume / 255.0f * VOICE_SCALE;
}

// Forgets the voices that have ended or been given to another sample.
void forgetEnded() {
  auto& playing = voices();
  playing.erase(std::remove_if(playing.begin(), playing.end(),
                               [](const Voice& v) {
                                 return voice_check(v.voice) != v.sample ||
                                        voice_get_position(v.voice) < 0;
                               }),
                playing.end());
}

}  // namespace

float peakFrom(const SAMPLE* sample, long position, bool looped) {
  auto found = peaksFrom().find(sample);
  if (found == peaksFrom().end() || found->second.empty()) return 1;
  const std::vector<float>& peaks = found->second;
  if (looped || position < 0) return peaks[0];
  size_t block = (size_t)position / BLOCK;
  return block < peaks.size() ? peaks[block] : 0;
}

void measureSamplePeaks(const SAMPLE* sample) {
  if (!sample || sample->bits != 16) return;
  long count = (long)sample->len * (sample->stereo ? 2 : 1);
  const unsigned short* data = static_cast<const unsigned short*>(sample->data);
  std::vector<float> peaks((sample->len + BLOCK - 1) / BLOCK, 0.0f);
  for (long i = 0; i < count; i++) {
    long frame = sample->stereo ? i / 2 : i;
    float v = std::abs((int)data[i] - 32768) / 32768.0f;
    float& p = peaks[frame / BLOCK];
    p = std::max(p, v);
  }
  for (size_t b = peaks.size(); b-- > 1;) peaks[b - 1] = std::max(peaks[b - 1], peaks[b]);
  peaksFrom()[sample] = peaks;
}

float musicPeak(int musicVolume) {
  int voice = std::clamp(2 * musicVolume, 0, 255);
  return MUSIC_FILE_PEAK * voice / 255.0f * VOICE_SCALE;
}

float claimedPeak() {
  forgetEnded();
  float claimed = 0;
  for (const Voice& v : voices())
    claimed += share(v.sample, v.volume, voice_get_position(v.voice), v.looped);
  return claimed;
}

int budgetedVolume(const SAMPLE* sample, int volume, bool looped) {
  return volumeThatFits(sample, volume, looped, claimedPeak(), settings.musicVolume);
}

int volumeThatFits(const SAMPLE* sample, int volume, bool looped, float claimed,
                   int musicVolume) {
  float room = MIX_CEILING - musicPeak(musicVolume) - claimed;
  float wanted = share(sample, volume, 0, looped);
  if (wanted <= room) return volume;
  if (room <= 0) return 0;
  return (int)(volume * room / wanted);
}

void noteVoice(int voice, const SAMPLE* sample, int volume, bool looped) {
  if (voice >= 0) voices().push_back({voice, sample, volume, looped});
}
