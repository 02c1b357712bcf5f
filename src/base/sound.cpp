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
#include "base/mix_budget.h"
#include "base/settings.h"

// Filled by position, so the order here must match the members of MusicLibrary in sound.h.
MusicLibrary musicLibrary = {FSOUND_Init,        FSOUND_SetSFXMasterVolume, FSOUND_Stream_Open,
                             FSOUND_Stream_Play, FSOUND_IsPlaying,          FSOUND_Stream_Close,
                             FSOUND_Close};

// Holds the address of a global pointer, so that loadSamples can set it: freeze2.wav, for example,
// lands in freezeSounds[1].
struct SampleFile {
  const char* name;
  SAMPLE** target;
};

namespace {

// In the order start-up loads them.
const SampleFile sampleFiles[] = {
    {"mg.wav", &assetStore.mgSound},
    {"blaster.wav", &assetStore.blasterSound},
    {"boom.wav", &assetStore.boomSound},
    {"rocket.wav", &assetStore.rocketSound},
    {"laser.wav", &assetStore.laserSound},
    {"fbomb.wav", &assetStore.fbombSound},
    {"freeze1.wav", &assetStore.freezeSounds[0]},
    {"freeze2.wav", &assetStore.freezeSounds[1]},
    {"pop1.wav", &assetStore.popSounds[0]},
    {"pop2.wav", &assetStore.popSounds[1]},
    {"bonus.wav", &assetStore.bonusSound},
    {"fireworks.wav", &assetStore.fireworksSound},
    {"stretch.wav", &assetStore.stretchSound},
    {"levellock.wav", &assetStore.levelLockSound},
    {"highlight.wav", &assetStore.highlightSound},
    {"select.wav", &assetStore.selectSound},
    {"wave1.wav", &assetStore.waveSounds[0]},
    {"wave2.wav", &assetStore.waveSounds[1]},
    {"wave3.wav", &assetStore.waveSounds[2]},
    {"wave4.wav", &assetStore.waveSounds[3]},
    {"respawn.wav", &assetStore.respawnSound},
    {"respawnblast.wav", &assetStore.respawnBlastSound},
};

// The position is the track number: victory.mp3 must stay at index 7, VICTORY_TRACK, because
// openMusic leaves that one stream unlooped.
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
    measureSamplePeaks(*file.target);
  }
}

// The settings file allows any int; Allegro's mixer wants 0..255 (beyond,
// effects clip or fall silent).
int effectVolume() { return std::clamp(settings.sfxVolume, 0, 255); }

namespace {

// At the effect volume, or as much of it as the mix's headroom leaves (see
// mix_budget.h); the silent driver mixes nothing, so nothing is held back.
int playAtEffectVolume(SAMPLE* sample, bool looped) {
  if (!sample) return -1;
  bool mixing = digi_driver && digi_driver->id != DIGI_NONE;
  int volume = effectVolume();
  if (mixing) volume = budgetedVolume(sample, volume, looped);
  if (volume <= 0 && effectVolume() > 0) return -1;
  int voice = play_sample(sample, volume, 128, 1000, looped ? 1 : 0);
  if (mixing) noteVoice(voice, sample, volume, looped);
  return voice;
}

}  // namespace

int playDirect(SAMPLE* sample) { return playAtEffectVolume(sample, false); }

int playLooped(SAMPLE* sample) { return playAtEffectVolume(sample, true); }

void openMusic() {
  musicLibrary.init(44100, 64, 0);
  musicLibrary.setVolume(settings.musicVolume);
  // Every track but the victory music loops seamlessly by itself.
  // The library opens only regular files and never waits on one; a track
  // that cannot be played is silent, said in one line, and the game goes on.
  for (int i = 0; i < MUSIC_TRACKS; i++) {
    assetStore.musicStreams[i] =
        musicLibrary.open(musicFiles[i], i == VICTORY_TRACK ? 0 : FSOUND_LOOP_NORMAL, 0, 0);
    if (assetStore.musicStreams[i]) continue;
    if (const char* problem = regularFileProblem(musicFiles[i]))
      std::fprintf(stderr, "Quellbane: %s is not a readable file (%s); that track is silent\n",
                   musicFiles[i], problem);
    else
      std::fprintf(stderr, "Quellbane: %s cannot be played; that track is silent\n", musicFiles[i]);
  }
}

// Guards the index into musicStreams: 0 to 7 pass, -1 and 8 are refused.
bool isTrack(int track) { return track >= 0 && track < MUSIC_TRACKS; }

void startTrack(int track) {
  if (!isTrack(track)) return;
  musicLibrary.play(0, assetStore.musicStreams[track]);
}

void playTrackOnce(int track) {
  if (isTrack(track)) musicLibrary.play(0, assetStore.musicStreams[track]);
}

void setMusicVolume(int volume) { musicLibrary.setVolume(volume); }

void closeMusic() {
  for (int i = 0; i < MUSIC_TRACKS; i++) {
    musicLibrary.close(assetStore.musicStreams[i]);
    assetStore.musicStreams[i] = nullptr;
  }
  musicLibrary.shutDown();
}
