// The music layer against short MP3s encoded here: opening, playing for the
// stream's real length, ending, replaying from the start, channel 0 taken over
// by a new play, and every call harmless where nothing can play. The test
// machines have no sound card, so the layer runs on the silent driver and
// paces its decoding by the clock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "audio_mp3.h"
#include "base/fsound.h"
#include "sim/world.h"
#include "support/test_world.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double SHORT_SECONDS = 0.4;
constexpr double LONG_SECONDS = 3.0;

// Named per process: the test runner may run several test processes at once.
std::string tempFile(const char* name) {
  return ::testing::TempDir() + "quellbane_" + std::to_string(getpid()) + "_" + name;
}

// A chord of sines, so the file holds real sound to decode.
void writeTone(const std::string& path, double seconds) {
  size_t frames = (size_t)(seconds * 44100);
  std::vector<float> left(frames), right(frames);
  for (size_t i = 0; i < frames; i++) {
    double t = i / 44100.0;
    left[i] = (float)(0.3 * std::sin(2 * M_PI * 440 * t) + 0.2 * std::sin(2 * M_PI * 660 * t));
    right[i] = (float)(0.3 * std::sin(2 * M_PI * 550 * t));
  }
  ASSERT_TRUE(audio::writeMp3(path, left, right));
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Polls channel 0 until it falls silent; seconds from `start`, or a large
// number when it was still playing after `limit` seconds.
double secondsUntilSilent(Clock::time_point start, double limit = 10.0) {
  while (FSOUND_IsPlaying(0)) {
    if (secondsSince(start) > limit) return 1e9;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return secondsSince(start);
}

void sleepSeconds(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class MusicLayer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installHeadlessSound();
    writeTone(tempFile("short.mp3"), SHORT_SECONDS);
    writeTone(tempFile("long.mp3"), LONG_SECONDS);
  }

  static void TearDownTestSuite() {
    for (const char* name : {"short.mp3", "long.mp3", "not_audio.mp3"})
      std::remove(tempFile(name).c_str());
  }

  void SetUp() override {
    ASSERT_TRUE(FSOUND_Init(44100, 64, 0));
    shortTrack = FSOUND_Stream_Open(tempFile("short.mp3").c_str(), 0, 0, 0);
    longTrack = FSOUND_Stream_Open(tempFile("long.mp3").c_str(), 0, 0, 0);
    ASSERT_NE(shortTrack, nullptr);
    ASSERT_NE(longTrack, nullptr);
  }

  void TearDown() override {
    FSOUND_Stream_Close(shortTrack);
    FSOUND_Stream_Close(longTrack);
    FSOUND_Close();
  }

  MusicStream* shortTrack = nullptr;
  MusicStream* longTrack = nullptr;
};

// The pump may notice an end a little late, never early; the clock's ticks
// allow a few milliseconds either way.
constexpr double SLACK = 0.005;

TEST_F(MusicLayer, OpensOnlyReadableMpegAudio) {
  EXPECT_EQ(FSOUND_Stream_Open(tempFile("missing.mp3").c_str(), 0, 0, 0), nullptr);
  EXPECT_EQ(FSOUND_Stream_Open(nullptr, 0, 0, 0), nullptr);
  std::string text = tempFile("not_audio.mp3");
  FILE* file = std::fopen(text.c_str(), "w");
  ASSERT_NE(file, nullptr);
  for (int i = 0; i < 200; i++) std::fputs("this is not an mp3 file at all\n", file);
  std::fclose(file);
  EXPECT_EQ(FSOUND_Stream_Open(text.c_str(), 0, 0, 0), nullptr);
  EXPECT_FALSE(FSOUND_Stream_Close(nullptr));
  // Special files are refused at once: a FIFO with no writer would otherwise
  // hold the caller for ever, a device would be read without end.
  std::string fifo = tempFile("fifo.mp3");
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& special : {fifo, std::string("/dev/zero"), ::testing::TempDir()})
    EXPECT_EQ(FSOUND_Stream_Open(special.c_str(), 0, 0, 0), nullptr) << special;
  std::remove(fifo.c_str());
}

TEST_F(MusicLayer, PlaysForTheStreamsLengthThenStaysSilent) {
  EXPECT_FALSE(FSOUND_IsPlaying(0));
  Clock::time_point start = Clock::now();
  EXPECT_EQ(FSOUND_Stream_Play(0, shortTrack), 0);
  EXPECT_TRUE(FSOUND_IsPlaying(0));
  double heard = secondsUntilSilent(start);
  EXPECT_GE(heard, SHORT_SECONDS - SLACK);
  EXPECT_LT(heard, 1e9) << "the stream never ended";
  sleepSeconds(0.05);
  EXPECT_FALSE(FSOUND_IsPlaying(0)) << "an ended stream must not repeat by itself";
}

TEST_F(MusicLayer, AnEndedStreamReplaysFromItsStart) {
  FSOUND_Stream_Play(0, shortTrack);
  ASSERT_LT(secondsUntilSilent(Clock::now()), 1e9);
  Clock::time_point again = Clock::now();
  EXPECT_EQ(FSOUND_Stream_Play(0, shortTrack), 0);
  EXPECT_TRUE(FSOUND_IsPlaying(0));
  double heard = secondsUntilSilent(again);
  EXPECT_GE(heard, SHORT_SECONDS - SLACK);
  EXPECT_LT(heard, 1e9);
}

TEST_F(MusicLayer, PlayingAgainMidwayStartsOver) {
  FSOUND_Stream_Play(0, shortTrack);
  sleepSeconds(SHORT_SECONDS * 0.6);
  ASSERT_TRUE(FSOUND_IsPlaying(0));
  Clock::time_point again = Clock::now();
  FSOUND_Stream_Play(0, shortTrack);
  EXPECT_GE(secondsUntilSilent(again), SHORT_SECONDS - SLACK);
}

TEST_F(MusicLayer, ANewPlayTakesOverChannelZero) {
  FSOUND_Stream_Play(0, longTrack);
  sleepSeconds(0.1);
  Clock::time_point switched = Clock::now();
  FSOUND_Stream_Play(0, shortTrack);
  double heard = secondsUntilSilent(switched);
  EXPECT_GE(heard, SHORT_SECONDS - SLACK);
  // The long stream had well over two seconds left.
  EXPECT_LT(heard, LONG_SECONDS - 0.5) << "channel 0 went on with the old stream";
}

TEST_F(MusicLayer, ClosingThePlayingStreamSilencesTheChannel) {
  FSOUND_Stream_Play(0, longTrack);
  sleepSeconds(0.05);
  EXPECT_TRUE(FSOUND_Stream_Close(longTrack));
  longTrack = nullptr;
  EXPECT_FALSE(FSOUND_IsPlaying(0));
  EXPECT_EQ(FSOUND_Stream_Play(0, shortTrack), 0) << "the library goes on after a close";
  EXPECT_TRUE(FSOUND_IsPlaying(0));
}

TEST_F(MusicLayer, CallsThatCannotPlayAreHarmless) {
  EXPECT_EQ(FSOUND_Stream_Play(1, shortTrack), -1);
  EXPECT_EQ(FSOUND_Stream_Play(0, nullptr), -1);
  EXPECT_FALSE(FSOUND_IsPlaying(0));
  EXPECT_FALSE(FSOUND_IsPlaying(1));
  FSOUND_SetSFXMasterVolume(-20);
  FSOUND_SetSFXMasterVolume(1000);

  FSOUND_Close();
  FSOUND_Close();
  EXPECT_EQ(FSOUND_Stream_Play(0, shortTrack), -1) << "nothing plays before FSOUND_Init";
  EXPECT_FALSE(FSOUND_IsPlaying(0));
  FSOUND_SetSFXMasterVolume(128);
  // Streams opened before FSOUND_Init play once it runs.
  ASSERT_TRUE(FSOUND_Init(44100, 64, 0));
  EXPECT_EQ(FSOUND_Stream_Play(0, shortTrack), 0);
  EXPECT_TRUE(FSOUND_IsPlaying(0));
}

}  // namespace
