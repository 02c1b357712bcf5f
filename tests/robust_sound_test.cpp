// Sound held within bounds: effect volumes clamped to the mixer's range, and
// looping music that joins its end to its start without a gap, checked on the
// PCM the pump would feed the device.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "audio_mp3.h"
#include "base/fsound.h"
#include "base/settings.h"
#include "base/sound.h"
#include "sim/world.h"
#include "support/test_world.h"

namespace {

TEST(EffectVolume, SettingsBeyondTheMixersRangeAreHeldToIt) {
  const int saved = settings.sfxVolume;
  //  setting     heard at
  const int cases[][2] = {{99999, 255}, {INT_MAX, 255}, {255, 255}, {128, 128}, {-7, 0}, {INT_MIN, 0}};
  for (const auto& c : cases) {
    settings.sfxVolume = c[0];
    EXPECT_EQ(effectVolume(), c[1]) << c[0];
  }
  settings.sfxVolume = saved;
}

constexpr int RATE = 44100;
constexpr int TONE_FRAMES = RATE / 2;  // 0.5 s of 440 Hz: exactly 220 periods

class LoopingMusic : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installHeadlessSound();
    path = ::testing::TempDir() + "quellbane_loop_" + std::to_string(getpid()) + ".mp3";
    std::vector<float> left(TONE_FRAMES), right(TONE_FRAMES);
    for (int i = 0; i < TONE_FRAMES; i++)
      left[i] = right[i] = (float)(0.5 * std::sin(2 * M_PI * 440.0 * i / RATE));
    ASSERT_TRUE(audio::writeMp3(path, left, right));
  }
  static void TearDownTestSuite() { std::remove(path.c_str()); }
  void SetUp() override { ASSERT_TRUE(FSOUND_Init(RATE, 64, 0)); }
  void TearDown() override { FSOUND_Close(); }

  // The longest run of frames whose left sample is near zero: a 440 Hz tone
  // at half scale passes zero within one frame, so a longer run is a gap.
  static int longestQuietRun(const std::vector<short>& pcm, int frames) {
    int longest = 0, run = 0;
    for (int i = 0; i < frames; i++) {
      run = std::abs(pcm[2 * i]) < 1000 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return longest;
  }
  static std::string path;
};
std::string LoopingMusic::path;

TEST_F(LoopingMusic, AOnceStreamDecodesToItsTrueLength) {
  MusicStream* stream = FSOUND_Stream_Open(path.c_str(), 0, 0, 0);
  ASSERT_NE(stream, nullptr);
  std::vector<short> pcm(2 * 3 * TONE_FRAMES);
  int frames = FSOUND_Stream_Decode(stream, pcm.data(), 3 * TONE_FRAMES);
  // The encoder's delay and padding are cut off: the tone alone remains.
  EXPECT_NEAR(frames, TONE_FRAMES, 2);
  EXPECT_LT(longestQuietRun(pcm, frames), 20);
  EXPECT_EQ(FSOUND_Stream_Decode(stream, pcm.data(), 100), 0);
  FSOUND_Stream_Close(stream);
}

TEST_F(LoopingMusic, ALoopingStreamJoinsWithoutAGap) {
  MusicStream* stream = FSOUND_Stream_Open(path.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  ASSERT_NE(stream, nullptr);
  // Six loops, decoded in buffers of the pump's size and an odd size, so
  // joins fall inside buffers and on their edges.
  for (int chunk : {2048, 1777}) {
    SCOPED_TRACE(chunk);
    std::vector<short> pcm(2 * 6 * TONE_FRAMES);
    int total = 0;
    while (total < 6 * TONE_FRAMES) {
      int want = std::min(chunk, 6 * TONE_FRAMES - total);
      int got = FSOUND_Stream_Decode(stream, pcm.data() + 2 * total, want);
      ASSERT_EQ(got, want) << "a looping stream never runs dry";
      total += got;
    }
    // At most 5 ms of silence anywhere, the joins included.
    EXPECT_LT(longestQuietRun(pcm, total), RATE * 5 / 1000);
    // And the joins fall a whole tone apart: the loop adds nothing.
    for (int loop = 1; loop < 5; loop++)
      for (int i = 0; i < 200; i += 7)
        EXPECT_NEAR(pcm[2 * (loop * TONE_FRAMES + i)], pcm[2 * ((loop + 1) * TONE_FRAMES + i)], 600)
            << "loop " << loop << " frame " << i;
  }
  FSOUND_Stream_Close(stream);
}

TEST_F(LoopingMusic, ALoopingStreamPlaysOnPastItsLength) {
  MusicStream* once = FSOUND_Stream_Open(path.c_str(), 0, 0, 0);
  MusicStream* looping = FSOUND_Stream_Open(path.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  ASSERT_EQ(FSOUND_Stream_Play(0, looping), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  EXPECT_TRUE(FSOUND_IsPlaying(0));
  // A new play still takes over, and a stream opened once still ends.
  ASSERT_EQ(FSOUND_Stream_Play(0, once), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(900));
  EXPECT_FALSE(FSOUND_IsPlaying(0));
  FSOUND_Stream_Close(once);
  FSOUND_Stream_Close(looping);
}

}  // namespace
