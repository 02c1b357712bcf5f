// Sounds of the world heard only near the listener, the music rules as they
// ask the music library for plays and volumes, and the generated sound files
// as the game loads them.
#include <gtest/gtest.h>

#include <allegro.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "app/tick.h"
#include "base/assets.h"
#include "base/fsound.h"
#include "base/input.h"
#include "base/objects.h"
#include "base/settings.h"
#include "base/sound.h"
#include "flow/music.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/listener.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "view/frame.h"

namespace {

// ---- Listening range ----

class Listening : public ::testing::Test {
 protected:
  // arena is a member, so its world exists before this runs and outlives TearDown. The ship and
  // its sprite belong to the fixture, which frees them itself. The position has fractions, so the
  // truncation of the centre is exercised.
  void SetUp() override {
    installHeadlessSound();
    sprite = create_bitmap(32, 24);
    ship = newObject(KIND_SHIP);
    ship->sprite = sprite;
    ship->halfW = 16, ship->halfH = 12;
    ship->x = 1000.7f;
    ship->y = 800.2f;
    world.playerShip = ship;
    world.screenMode = SCREEN_PLAYING;
  }
  void TearDown() override {
    freeObject(ship);
    destroy_bitmap(sprite);
  }
  TestWorld arena;
  BITMAP* sprite = nullptr;
  GameObject* ship = nullptr;
  // The ship's centre: trunc(1000.7 + 16), trunc(800.2 + 12).
  const int shipX = 1016, shipY = 812;
};

TEST_F(Listening, HeardWithinOneScreenOfTheShip) {
  struct Case {
    // Offsets from the ship's centre. The limits are 640 across and 480 down, both included and
    // tested apart: (640, -480) is heard although it lies 800 pixels away in a straight line,
    // while (600, 500) is not.
    int dx, dy;
    bool heard;
  };
  const Case cases[] = {
      {700, 0, false}, {600, 0, true},   {-600, 0, true},  {-700, 0, false},
      {640, 0, true},  {641, 0, false},  {0, 480, true},   {0, 481, false},
      {0, -481, false}, {640, -480, true}, {600, 500, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(withinEarshot(shipX + c.dx, shipY + c.dy), c.heard) << c.dx << ", " << c.dy;
}

TEST_F(Listening, WithNoGameTheViewsCentreListens) {
  world.screenMode = SCREEN_NO_GAME;
  world.cameraX = 1500;
  world.cameraY = 1200;
  // The centre of a 640 x 480 view with its corner at the camera, (1820, 1440). The ship at (1016,
  // 812) is 804 across and 628 down from it, outside both limits.
  const int viewX = 1500 + 320, viewY = 1200 + 240;
  EXPECT_TRUE(withinEarshot(viewX + 600, viewY));
  EXPECT_FALSE(withinEarshot(viewX + 700, viewY));
  EXPECT_FALSE(withinEarshot(viewX, viewY - 500));
  // The ship, far off, is not the listener behind the menus.
  EXPECT_FALSE(withinEarshot(shipX, shipY));
  world.screenMode = SCREEN_PLAYING;
  EXPECT_TRUE(withinEarshot(shipX, shipY));
}

TEST_F(Listening, PlayAtHandsOnlyNearbySoundsToTheMixer) {
  // 441 frames at 44100 Hz are 10 ms of 16-bit mono. The checks look at the voice number returned:
  // 0 or more when a voice took the sample, -1 when nothing plays.
  SAMPLE* pop = create_sample(16, 0, 44100, 441);
  EXPECT_GE(playAt(pop, shipX + 600, shipY), 0);
  EXPECT_EQ(playAt(pop, shipX + 700, shipY), -1);
  EXPECT_EQ(playAt(nullptr, shipX, shipY), -1) << "an unloaded sample is ignored";
  EXPECT_EQ(playDirect(nullptr), -1);
  EXPECT_EQ(playLooped(nullptr), -1);
  stop_sample(pop);
  destroy_sample(pop);
}

// ---- Music rules, watched through a recording library ----

struct Recording {
  std::vector<int> volumes;
  std::vector<MusicStream*> plays;
  std::vector<const char*> opened;
  std::vector<MusicStream*> closed;
  // The recorder's answer to whether the channel is playing. A test sets it false to say that the
  // track has ended, and a play call sets it true again.
  bool playing = true;
  bool closedLibrary = false;
};
// Global because the recorder's functions are lambdas without captures and need a fixed place to
// write to.
Recording recording;
// One byte for each track gives that many distinct non-null addresses. They pass for streams and
// are compared but not read through, so they must not reach the real library.
char streamTokens[MUSIC_TRACKS];
MusicStream* token(int i) { return reinterpret_cast<MusicStream*>(&streamTokens[i]); }

// The entries are matched to MusicLibrary's members by position, so a change in that struct's
// order has to be followed here.
const MusicLibrary recorder = {
    [](int, int, unsigned) { return true; },
    [](int volume) { recording.volumes.push_back(volume); },
    [](const char* name, unsigned, int, int) {
      recording.opened.push_back(name);
      // The name has been added already, so the first open gets token 0 and the eighth token 7,
      // the same tokens SetUp puts in the store.
      return token((int)recording.opened.size() - 1);
    },
    [](int channel, MusicStream* stream) {
      recording.plays.push_back(stream);
      recording.playing = true;
      return channel;
    },
    [](int) { return recording.playing; },
    [](MusicStream* stream) {
      recording.closed.push_back(stream);
      return true;
    },
    [] { recording.closedLibrary = true; },
};

class MusicRules : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = musicLibrary;
    musicLibrary = recorder;
    recording = Recording();
    for (int i = 0; i < MUSIC_TRACKS; i++) assetStore.musicStreams[i] = token(i);
    world.currentTrack = 0;
    world.musicFadeTimer = 0;
    savedVolume = settings.musicVolume;
  }
  void TearDown() override {
    musicLibrary = saved;
    settings.musicVolume = savedVolume;
    // The tokens are taken out again, so nothing that runs after the real library is back can be
    // handed one as a stream.
    for (MusicStream*& stream : assetStore.musicStreams) stream = nullptr;
  }
  // The tick's volume: what the last volume call of the tick set.
  int lastVolume() const { return recording.volumes.empty() ? -1 : recording.volumes.back(); }

  TestWorld arena;
  MusicLibrary saved;
  int savedVolume = 0;
};

TEST_F(MusicRules, StartUpOpensTheEightTracksInOrderAndPlaysNothing) {
  settings.musicVolume = 170;
  openMusic();
  const char* expected[] = {"Data/Track_0.mp3", "Data/Track_1.mp3", "Data/Track_2.mp3",
                            "Data/Track_3.mp3", "Data/Track_4.mp3", "Data/Track_5.mp3",
                            "Data/Track_6.mp3", "Data/victory.mp3"};
  ASSERT_EQ(recording.opened.size(), 8u);
  for (int i = 0; i < 8; i++) EXPECT_STREQ(recording.opened[i], expected[i]);
  EXPECT_EQ(recording.volumes, std::vector<int>{170});
  EXPECT_TRUE(recording.plays.empty());

  closeMusic();
  std::vector<MusicStream*> all;
  for (int i = 0; i < 8; i++) all.push_back(token(i));
  EXPECT_EQ(recording.closed, all);
  EXPECT_TRUE(recording.closedLibrary);
  for (MusicStream* stream : assetStore.musicStreams) EXPECT_EQ(stream, nullptr);
}

TEST_F(MusicRules, UpkeepRestartsTheCurrentTrackExceptOnTheVictoryPicture) {
  struct Case {
    int mode;
    bool playing;
    // True only where the track has ended and the mode is not 2, the victory picture.
    bool restarted;
  };
  const Case cases[] = {{0, false, true}, {1, false, true}, {2, false, false},
                        {0, true, false}, {1, true, false}, {2, true, false}};
  world.currentTrack = 3;
  for (const Case& c : cases) {
    recording.plays.clear();
    recording.playing = c.playing;
    world.screenMode = c.mode;
    musicUpkeep();
    std::vector<MusicStream*> expected;
    if (c.restarted) expected.push_back(token(3));
    EXPECT_EQ(recording.plays, expected) << "mode " << c.mode << " playing " << c.playing;
  }
}

TEST_F(MusicRules, TheFinalFadeOutScalesTheMusicVolume) {
  struct Case {
    // The fade-out gives volume x timer / 300, cut to a whole number: 250 x 150 / 300 = 125, while
    // 200 x 1 / 300 is below 1 and gives 0. It applies in mode 1 while the timer is above 0.
    int volume, timer, mode, expected;  // expected -1: no volume call
  };
  const Case cases[] = {
      {250, 150, 1, 125}, {255, 300, 1, 255}, {200, 1, 1, 0},   {250, 0, 1, -1},
      {250, 150, 0, -1},  {180, 150, 2, 180},  // the victory picture restores the volume
  };
  for (const Case& c : cases) {
    recording.volumes.clear();
    settings.musicVolume = c.volume;
    world.musicFadeTimer = c.timer;
    world.screenMode = c.mode;
    musicUpkeep();
    EXPECT_EQ(lastVolume(), c.expected) << c.volume << " " << c.timer << " mode " << c.mode;
  }
}

TEST_F(MusicRules, TheFadeOutTimerIsCountedDownBeforeTheVolumeIsSet) {
  settings.musicVolume = 250;
  // The tick takes 151 down to 150, so the volume it sends is 250 x 150 / 300 = 125.
  world.musicFadeTimer = 151;
  world.screenMode = SCREEN_PLAYING;
  world.playerShip = nullptr;
  world.cellCount = 5;  // no wave end, so no screen fade this tick
  logicTick(world.tickInput);
  EXPECT_EQ(world.musicFadeTimer, 150);
  EXPECT_EQ(recording.volumes, std::vector<int>{125});
}

TEST_F(MusicRules, OnlyARisingBlackFadeDipsTheMusic) {
  struct Case {
    // A rising black fade (state 2) leaves volume x (255 - alpha) / 255: 200 x 127 / 255 = 99.6,
    // cut to 99. Rows with state 1 or another colour keep 200, cyan among them, whose red is 0
    // just as black's is.
    int red, green, blue, state, alpha, expected;
  };
  const Case cases[] = {
      {0, 0, 0, 2, 128, 99},      {0, 0, 0, 2, 0, 200},       {0, 0, 0, 2, 255, 0},
      {0, 0, 0, 1, 128, 200},     {255, 255, 255, 2, 128, 200}, {0, 255, 255, 2, 128, 200},
      {255, 64, 64, 2, 128, 200},
  };
  settings.musicVolume = 200;
  for (const Case& c : cases) {
    recording.volumes.clear();
    world.fadeColour = makecol(c.red, c.green, c.blue);
    world.fadeState = c.state;
    world.fadeAlpha = c.alpha;
    musicFollowsFade();
    EXPECT_EQ(lastVolume(), c.expected)
        << "colour " << c.red << "," << c.green << "," << c.blue << " state " << c.state;
  }
}

TEST_F(MusicRules, WhileAFadeRunsItDecidesTheTicksVolume) {
  settings.musicVolume = 200;
  // The tick counts 61 down to 60, so the upkeep asks for 200 x 60 / 300 = 40. The fade then moves
  // alpha from 126 to 128 and asks for 99; both calls are recorded and the later one holds.
  world.musicFadeTimer = 61;
  world.screenMode = SCREEN_PLAYING;
  world.cellCount = 5;
  startFade(2, makecol(0, 0, 0));
  world.fadeAlpha = 126;
  logicTick(world.tickInput);  // the upkeep sets 40 for the fade-out, then the black fade at 128 says 99
  ASSERT_EQ(world.fadeAlpha, 128);
  EXPECT_EQ(recording.volumes, (std::vector<int>{40, 99}));
  startFade(2, makecol(255, 255, 255));
  // The timer is now 59, for which the upkeep's formula gives 39; the fade's call comes after it
  // and puts 200 back.
  logicTick(world.tickInput);
  EXPECT_EQ(lastVolume(), 200) << "a white fade restores the volume the upkeep lowered";
}

// The settings file takes any music volume; where a formula's result lies
// beyond the int range it stays at the top (the library then plays at full
// volume) instead of turning into a nonsense number.
TEST_F(MusicRules, AHugeMusicVolumeFromTheFileSaturates) {
  struct Case {
    // 1073741824 is half of 2147483648, the float nearest to INT_MAX, where whole-number division
    // would give 1073741823. The rows with timer 0 meet a fade at alpha 0, whose factor is 1, so
    // the volume has to come back as it went in, at both ends of the range.
    int volume, timer, expected;  // timer > 0: the final fade-out; else a clear black fade
  };
  const Case cases[] = {
      {INT_MAX, 300, INT_MAX}, {INT_MAX, 150, 1073741824}, {INT_MAX, 0, INT_MAX}, {INT_MIN, 0, INT_MIN},
  };
  for (const Case& c : cases) {
    recording.volumes.clear();
    settings.musicVolume = c.volume;
    if (c.timer > 0) {
      world.musicFadeTimer = c.timer;
      world.screenMode = SCREEN_PLAYING;
      musicUpkeep();
    } else {
      world.fadeColour = makecol(0, 0, 0);
      world.fadeState = FADE_RISING;
      world.fadeAlpha = 0;
      musicFollowsFade();
    }
    EXPECT_EQ(lastVolume(), c.expected) << c.volume << " timer " << c.timer;
  }
}

TEST_F(MusicRules, APausedWorldStillRestartsAnEndedTrack) {
  // The pause menu, the end boxes and the main menu after a game all run
  // paused; their music goes on.
  for (int mode : {0, 1}) {
    recording.plays.clear();
    world.screenMode = mode;
    world.paused = true;
    world.currentTrack = 1;
    recording.playing = false;
    logicTick(world.tickInput);
    EXPECT_EQ(recording.plays, std::vector<MusicStream*>{token(1)}) << mode;
    logicTick(world.tickInput);  // playing again: not restarted twice
    EXPECT_EQ(recording.plays.size(), 1u);
  }
  world.paused = false;
}

TEST_F(MusicRules, VictoryMusicPlaysOnceThenTheCurrentTrackReturns) {
  switchTrack(4);
  EXPECT_EQ(world.currentTrack, 4);
  world.screenMode = SCREEN_VICTORY;
  playTrackOnce(VICTORY_TRACK);
  EXPECT_EQ(world.currentTrack, 4);
  recording.playing = false;  // the victory music has ended
  // During the victory picture the upkeep leaves the ended music alone, so this call adds nothing
  // to the plays; the next one, with the picture left, brings track 4 back.
  musicUpkeep();
  world.screenMode = SCREEN_NO_GAME;  // the victory picture has been left
  musicUpkeep();
  EXPECT_EQ(recording.plays, (std::vector<MusicStream*>{token(4), token(7), token(4)}));
}

TEST_F(MusicRules, TrackSixIsNeverPlayed) {
  // A whole run: the menus, every story level's track, survival, victory,
  // and the upkeep in every screen mode after each.
  for (int track : {0, 2, 1, 3, 4, 5}) {
    switchTrack(track);
    for (int mode = 0; mode < 3; mode++) {
      world.screenMode = mode;
      // The track is marked as ended in each mode, so that the upkeep has a reason to start
      // something and a wrong choice of track would be recorded.
      recording.playing = false;
      musicUpkeep();
    }
  }
  playTrackOnce(VICTORY_TRACK);
  recording.playing = false;
  world.screenMode = SCREEN_NO_GAME;
  musicUpkeep();
  for (MusicStream* played : recording.plays) EXPECT_NE(played, token(6));
  // Guards the loop above, which would pass on an empty list.
  EXPECT_FALSE(recording.plays.empty());
}

// ---- The generated sound files, as start-up loads them ----

TEST(GeneratedSounds, EverySampleLoadsAndIsNotSilence) {
  installHeadlessSound();
  // loadSamples ends the program at a missing file; find it here first.
  for (const char* name : {"mg", "blaster", "boom", "rocket", "laser", "fbomb", "freeze1",
                           "freeze2", "pop1", "pop2", "bonus", "fireworks", "stretch",
                           "levellock", "highlight", "select", "wave1", "wave2", "wave3",
                           "wave4", "respawn", "respawnblast"}) {
    std::string path = std::string("Data/") + name + ".wav";
    ASSERT_TRUE(exists(path.c_str())) << path;
  }
  loadSamples();
  SAMPLE* samples[] = {assetStore.mgSound,         assetStore.blasterSound,    assetStore.boomSound,         assetStore.rocketSound,
                       assetStore.laserSound,      assetStore.fbombSound,      assetStore.freezeSounds[0],   assetStore.freezeSounds[1],
                       assetStore.popSounds[0],    assetStore.popSounds[1],    assetStore.bonusSound,        assetStore.fireworksSound,
                       assetStore.stretchSound,    assetStore.levelLockSound,  assetStore.highlightSound,    assetStore.selectSound,
                       assetStore.waveSounds[0],   assetStore.waveSounds[1],   assetStore.waveSounds[2],     assetStore.waveSounds[3],
                       assetStore.respawnSound,    assetStore.respawnBlastSound};
  for (SAMPLE* sample : samples) {
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->bits, 16);
    EXPECT_GE(sample->len, 441u) << "shorter than 10 ms";
    // Sample data is unsigned: silence is 0x8000.
    const uint16_t* data = static_cast<const uint16_t*>(sample->data);
    int loudest = 0;
    // len counts frames, so a stereo sample holds twice as many values. Each is widened to int
    // before 0x8000 is taken off, as the difference can be negative: 0x6000 gives -8192, a
    // loudness of 8192, just over the limit of 8000.
    for (unsigned long i = 0; i < sample->len * (sample->stereo ? 2 : 1); i++)
      loudest = std::max(loudest, std::abs((int)data[i] - 0x8000));
    EXPECT_GT(loudest, 8000) << "nearly silent";
  }
}

TEST(GeneratedSounds, EveryTrackOpensAsAStream) {
  installHeadlessSound();
  const char* names[] = {"Data/Track_0.mp3", "Data/Track_1.mp3", "Data/Track_2.mp3",
                         "Data/Track_3.mp3", "Data/Track_4.mp3", "Data/Track_5.mp3",
                         "Data/Track_6.mp3", "Data/victory.mp3"};
  for (const char* name : names) {
    // Opened through the library's own function instead of the musicLibrary table, so this test
    // needs the real files, found relative to the working directory.
    MusicStream* stream = FSOUND_Stream_Open(name, 0, 0, 0);
    EXPECT_NE(stream, nullptr) << name;
    FSOUND_Stream_Close(stream);
  }
}

}  // namespace
