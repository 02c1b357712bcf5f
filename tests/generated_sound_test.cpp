// The generated sounds and music as the mixer gets them: every sample stays
// clear of full scale so a heavy fight's pile of voices does not clip, and
// every looping track runs long enough that a wave does not hear it over
// and over.
#include <allegro.h>
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bar_similarity.h"

namespace {

// Seconds of an MP3 as the game's decoder reads it (encoder delay and
// padding removed by the file's own tag).
double trackSeconds(const std::string& path) {
  mpg123_init();
  int error = 0;
  mpg123_handle* decoder = mpg123_new(nullptr, &error);
  if (!decoder) return -1;
  double seconds = -1;
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_open(decoder, path.c_str()) == MPG123_OK &&
      mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK &&
      mpg123_scan(decoder) == MPG123_OK) {
    off_t frames = mpg123_length(decoder);
    if (frames > 0 && rate > 0) seconds = double(frames) / rate;
  }
  mpg123_close(decoder);
  mpg123_delete(decoder);
  return seconds;
}

TEST(GeneratedMusic, LoopingTracksLastTwoToThreeMinutesAndTheFanfareIsShort) {
  struct Range {
    const char* file;
    double least, most;
  };
  const Range ranges[] = {
      {"Track_0.mp3", 120, 180}, {"Track_1.mp3", 120, 180}, {"Track_2.mp3", 120, 180},
      {"Track_3.mp3", 120, 180}, {"Track_4.mp3", 120, 180}, {"Track_5.mp3", 120, 180},
      {"Track_6.mp3", 120, 180}, {"victory.mp3", 10, 60},
  };
  for (const Range& range : ranges) {
    SCOPED_TRACE(range.file);
    double seconds = trackSeconds(std::string("Data/") + range.file);
    EXPECT_GE(seconds, range.least);
    EXPECT_LE(seconds, range.most);
  }
}

// A looping track changes its harmony, beat and melody from section to
// section: at most half its bars have a near-copy anywhere else in it.
TEST(GeneratedMusic, NoLoopingTrackRepeatsMoreThanHalfItsBars) {
  struct Track {
    const char* file;
    double bpm;
  };
  const Track tracks[] = {{"Track_0.mp3", 84},  {"Track_1.mp3", 116}, {"Track_2.mp3", 104},
                          {"Track_3.mp3", 128}, {"Track_4.mp3", 142}, {"Track_5.mp3", 136},
                          {"Track_6.mp3", 96}};
  for (const Track& track : tracks) {
    SCOPED_TRACE(track.file);
    long rate = 44100;
    std::vector<float> sound = bars::decodeMono((std::string("Data/") + track.file).c_str(), rate);
    std::vector<bars::BarMatch> matches = bars::bestMatches(sound, rate, track.bpm);
    ASSERT_GT(matches.size(), 40u);
    EXPECT_LE(2 * bars::nearCopies(matches), (int)matches.size());
  }
}

// The game leaves the effects the headroom over the music's -3 dBFS
// (src/base/mix_budget.cpp), so no track, as decoded, may peak above it.
TEST(GeneratedMusic, EveryTrackPeaksAtMinusThreeDecibelsAtMost) {
  for (const char* file : {"Track_0.mp3", "Track_1.mp3", "Track_2.mp3", "Track_3.mp3",
                           "Track_4.mp3", "Track_5.mp3", "Track_6.mp3", "victory.mp3"}) {
    SCOPED_TRACE(file);
    float peak = bars::decodedPeak((std::string("Data/") + file).c_str());
    EXPECT_LE(peak, 0.708f);
    EXPECT_GE(peak, 0.5f) << "the limiter should hold the loudest moments near the ceiling";
  }
}

TEST(GeneratedSounds, EverySampleLeavesHeadroomBelowFullScale) {
  if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
  const char* const files[] = {
      "mg.wav",        "blaster.wav",  "boom.wav",      "rocket.wav",   "laser.wav",
      "fbomb.wav",     "freeze1.wav",  "freeze2.wav",   "pop1.wav",     "pop2.wav",
      "bonus.wav",     "fireworks.wav", "stretch.wav",  "levellock.wav", "highlight.wav",
      "select.wav",    "wave1.wav",    "wave2.wav",     "wave3.wav",    "wave4.wav",
      "respawn.wav",   "respawnblast.wav",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    SAMPLE* sample = load_sample((std::string("Data/") + file).c_str());
    ASSERT_NE(sample, nullptr);
    ASSERT_EQ(sample->bits, 16);
    const unsigned short* data = static_cast<const unsigned short*>(sample->data);
    long count = (long)sample->len * (sample->stereo ? 2 : 1), peak = 0;
    for (long i = 0; i < count; i++) peak = std::max(peak, std::labs(long(data[i]) - 32768));
    EXPECT_GT(peak, 32768 / 20) << "all but silent";
    EXPECT_LE(peak, long(32768 * 0.75)) << "no headroom left for the mix";
    destroy_sample(sample);
  }
}

// A 16-bit mono sample of Data as floats in -1..1.
std::vector<float> sampleValues(const char* file) {
  if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
  std::vector<float> values;
  SAMPLE* sample = load_sample((std::string("Data/") + file).c_str());
  if (!sample) return values;
  const unsigned short* data = static_cast<const unsigned short*>(sample->data);
  for (unsigned long i = 0; i < sample->len; i++) values.push_back((data[i] - 32768) / 32768.0f);
  destroy_sample(sample);
  return values;
}

float rmsOf(const std::vector<float>& v, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; i++) sum += double(v[i]) * v[i];
  return to > from ? float(std::sqrt(sum / double(to - from))) : 0;
}

// The held laser starts its sample every 30 ticks; the voices laid over each
// other must hum on evenly, with no gap where one ends before the next.
TEST(GeneratedSounds, HeldLaserHumsWithoutGapsWhenRestartedEveryThirtyTicks) {
  std::vector<float> laser = sampleValues("laser.wav");
  const size_t repeat = 44100 / 2, window = 2205;  // 30 ticks; 50 ms
  ASSERT_GT(laser.size(), repeat) << "the sample ends before the next start";
  std::vector<float> held(repeat * 6, 0.0f);
  for (size_t start = 0; start < held.size(); start += repeat)
    for (size_t i = 0; i < laser.size() && start + i < held.size(); i++) held[start + i] += laser[i];
  std::vector<float> levels;
  for (size_t at = repeat; at + window <= repeat * 5; at += window)
    levels.push_back(rmsOf(held, at, at + window));
  auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_GT(*quietest, 0.7f * *loudest) << "the hum dips where one start hands over to the next";
}

// The warning of a dividing cell is quieter than the explosions it warns of.
TEST(GeneratedSounds, DivisionWarningSitsBelowTheExplosions) {
  std::vector<float> stretch = sampleValues("stretch.wav"), boom = sampleValues("boom.wav");
  ASSERT_FALSE(stretch.empty());
  ASSERT_FALSE(boom.empty());
  float decibels = 20 * std::log10(rmsOf(stretch, 0, stretch.size()) / rmsOf(boom, 0, boom.size()));
  EXPECT_LT(decibels, -2.0f);
  auto peak = [](const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
  };
  EXPECT_LT(peak(stretch), peak(boom));
}

}  // namespace
