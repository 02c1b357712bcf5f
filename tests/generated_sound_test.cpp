// The generated sounds and music as the mixer gets them: every sample stays
// clear of full scale so a heavy fight's pile of voices does not clip, and
// every looping track runs long enough that a wave does not hear it over
// and over.
#include <allegro.h>
#include <gtest/gtest.h>
#include <mpg123.h>

#include <cerrno>
#include <cstdlib>
#include <string>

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

}  // namespace
