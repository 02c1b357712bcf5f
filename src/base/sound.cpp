// Sound effects and music: the samples, their playback at the effect volume,
// and the music tracks opened and started through the music library.
#include "base/sound.h"

#include <allegro.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "base/assets.h"
#include "base/data_check.h"
#include "base/fsound.h"
#include "base/settings.h"

SAMPLE* mgSound;
SAMPLE* blasterSound;
SAMPLE* boomSound;
SAMPLE* rocketSound;
SAMPLE* laserSound;
SAMPLE* fbombSound;
SAMPLE* freezeSounds[2];
SAMPLE* popSounds[2];
SAMPLE* bonusSound;
SAMPLE* fireworksSound;
SAMPLE* stretchSound;
SAMPLE* levelLockSound;
SAMPLE* highlightSound;
SAMPLE* selectSound;
SAMPLE* waveSounds[4];
SAMPLE* respawnSound;
SAMPLE* respawnBlastSound;

MusicStream* musicStreams[MUSIC_TRACKS];
int currentTrack = 0;

MusicLibrary musicLibrary = {FSOUND_Init,        FSOUND_SetSFXMasterVolume, FSOUND_Stream_Open,
                             FSOUND_Stream_Play, FSOUND_IsPlaying,          FSOUND_Stream_Close,
                             FSOUND_Close};

struct SampleFile {
  const char* name;
  SAMPLE** target;
};

namespace {

// In the order start-up loads them.
const SampleFile sampleFiles[] = {
    {"mg.wav", &mgSound},
    {"blaster.wav", &blasterSound},
    {"boom.wav", &boomSound},
    {"rocket.wav", &rocketSound},
    {"laser.wav", &laserSound},
    {"fbomb.wav", &fbombSound},
    {"freeze1.wav", &freezeSounds[0]},
    {"freeze2.wav", &freezeSounds[1]},
    {"pop1.wav", &popSounds[0]},
    {"pop2.wav", &popSounds[1]},
    {"bonus.wav", &bonusSound},
    {"fireworks.wav", &fireworksSound},
    {"stretch.wav", &stretchSound},
    {"levellock.wav", &levelLockSound},
    {"highlight.wav", &highlightSound},
    {"select.wav", &selectSound},
    {"wave1.wav", &waveSounds[0]},
    {"wave2.wav", &waveSounds[1]},
    {"wave3.wav", &waveSounds[2]},
    {"wave4.wav", &waveSounds[3]},
    {"respawn.wav", &respawnSound},
    {"respawnblast.wav", &respawnBlastSound},
};

const char* const musicFiles[MUSIC_TRACKS] = {
    "Data/Track_0.mp3", "Data/Track_1.mp3", "Data/Track_2.mp3", "Data/Track_3.mp3",
    "Data/Track_4.mp3", "Data/Track_5.mp3", "Data/Track_6.mp3", "Data/victory.mp3",
};

}  // namespace

void loadSamples() {
  for (const SampleFile& file : sampleFiles) {
    char path[256];
    std::snprintf(path, sizeof path, "Data/%s", file.name);
    if (const char* problem = wavProblem(path)) fatalError("cannot read the sound %s (%s)", path, problem);
    *file.target = load_sample(path);
    if (!*file.target) fatalError("cannot read the sound %s", path);
  }
}

// The settings file allows any int; Allegro's mixer wants 0..255 (beyond,
// effects clip or fall silent).
int effectVolume() { return std::clamp(sfxVolume, 0, 255); }

int playDirect(SAMPLE* sample) {
  if (!sample) return -1;
  return play_sample(sample, effectVolume(), 128, 1000, 0);
}

int playLooped(SAMPLE* sample) {
  if (!sample) return -1;
  return play_sample(sample, effectVolume(), 128, 1000, 1);
}

void openMusic() {
  musicLibrary.init(44100, 64, 0);
  musicLibrary.setVolume(musicVolume);
  // Every track but the victory music loops seamlessly by itself.
  // The library opens only regular files and never waits on one; a track
  // that cannot be played is silent, said in one line, and the game goes on.
  for (int i = 0; i < MUSIC_TRACKS; i++) {
    musicStreams[i] =
        musicLibrary.open(musicFiles[i], i == VICTORY_TRACK ? 0 : FSOUND_LOOP_NORMAL, 0, 0);
    if (musicStreams[i]) continue;
    if (const char* problem = regularFileProblem(musicFiles[i]))
      std::fprintf(stderr, "Quellbane: %s is not a readable file (%s); that track is silent\n",
                   musicFiles[i], problem);
    else
      std::fprintf(stderr, "Quellbane: %s cannot be played; that track is silent\n", musicFiles[i]);
  }
}

bool isTrack(int track) { return track >= 0 && track < MUSIC_TRACKS; }

void startTrack(int track) {
  if (!isTrack(track)) return;
  currentTrack = track;
  musicLibrary.play(0, musicStreams[track]);
}

void playTrackOnce(int track) {
  if (isTrack(track)) musicLibrary.play(0, musicStreams[track]);
}

void setMusicVolume(int volume) { musicLibrary.setVolume(volume); }

void closeMusic() {
  for (int i = 0; i < MUSIC_TRACKS; i++) {
    musicLibrary.close(musicStreams[i]);
    musicStreams[i] = nullptr;
  }
  musicLibrary.shutDown();
}
