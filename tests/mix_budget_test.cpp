// The effects' share of the mix's headroom: a sample's peaks from each point
// on, and the volume a sample may start at so that the music's peak, the
// voices already playing and the new one together stay at -1 dBFS or below,
// at every effect and music volume.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

#include "base/mix_budget.h"

namespace {

// 1000 frames: a spike of 0.9 of full scale in the first block, 0.3 after.
SAMPLE* spikedSample() {
  if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
  SAMPLE* s = create_sample(16, 0, 44100, 1000);
  unsigned short* data = static_cast<unsigned short*>(s->data);
  for (int i = 0; i < 1000; i++) data[i] = (unsigned short)(32768 + (i < 100 ? 29491 : -9830));
  measureSamplePeaks(s);
  return s;
}

TEST(MixBudget, APeakCountsUntilThePlayHasPassedIt) {
  SAMPLE* s = spikedSample();
  EXPECT_NEAR(peakFrom(s, 0, false), 0.9f, 0.001f);
  EXPECT_NEAR(peakFrom(s, 600, false), 0.3f, 0.001f);
  EXPECT_NEAR(peakFrom(s, 600, true), 0.9f, 0.001f) << "a looped sample comes round again";
  EXPECT_EQ(peakFrom(s, 5000, false), 0.0f) << "past its end";
  SAMPLE* unmeasured = create_sample(16, 0, 44100, 10);
  EXPECT_EQ(peakFrom(unmeasured, 0, false), 1.0f);
  destroy_sample(unmeasured);
  destroy_sample(s);
}

TEST(MixBudget, ASampleStartsOnlyAsLoudAsTheRoomLeft) {
  SAMPLE* s = spikedSample();
  // The music at 128 or more peaks at 0.354 in the mix; a voice at 255 counts
  // half of its sample's peak.
  struct Case {
    float claimed;
    int volume, musicVolume, expected;
  } cases[] = {
      {0.0f, 255, 128, 255},  // 0.45 fits in 0.537
      {0.3f, 255, 128, 134},  // 0.237 left: 255 * 0.237 / 0.45
      {0.3f, 128, 128, 128},  // 0.226 fits
      {0.6f, 255, 128, 0},    // no room at all
      {0.3f, 255, 0, 255},    // no music: 0.591 left
      {0.3f, 255, 9999, 134},  // the music's voice stops at its top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "claimed " << c.claimed << ", volume " << c.volume
                                    << ", music " << c.musicVolume);
    EXPECT_NEAR(volumeThatFits(s, c.volume, false, c.claimed, c.musicVolume), c.expected, 1);
  }
  // Whatever the volumes, what it may start at keeps the sum at -1 dBFS.
  for (int music : {0, 64, 128, 255})
    for (int volume : {25, 128, 255})
      for (float claimed : {0.0f, 0.2f, 0.4f}) {
        int allowed = volumeThatFits(s, volume, false, claimed, music);
        EXPECT_LE(allowed, volume);
        EXPECT_LE(musicPeak(music) + claimed + 0.9f * allowed / 255.0f * 0.5f, 0.8913f)
            << music << " " << volume << " " << claimed;
      }
  destroy_sample(s);
}

}  // namespace
