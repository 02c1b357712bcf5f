// Sound effects and music: the samples, their direct playback for banners and
// menus, and the music tracks played through the music library.
#pragma once

#include "base/assets.h"

struct SAMPLE;
struct MusicStream;

constexpr int VICTORY_TRACK = 7;

// The music library's operations, called only through this table so that
// tests can watch what the music rules ask of the library.
struct MusicLibrary {
  bool (*init)(int mixRate, int maxChannels, unsigned flags);
  void (*setVolume)(int volume);
  MusicStream* (*open)(const char* fileName, unsigned mode, int offset, int length);
  int (*play)(int channel, MusicStream* stream);
  bool (*isPlaying)(int channel);
  bool (*close)(MusicStream* stream);
  void (*shutDown)();
};
extern MusicLibrary musicLibrary;  // the FSOUND_* operations

// Loads every sample from Data, in the start-up order; a missing file ends
// the program with a message naming it.
void loadSamples();
// The effects' volume as played: the setting held to 0..255.
int effectVolume();

// Played wherever the ship is, at the full effect volume, centred.
int playDirect(SAMPLE* sample);
// As playDirect, repeating until stop_sample.
int playLooped(SAMPLE* sample);

// Start-up: starts the music library at the user's volume and opens the
// eight streams. Nothing plays yet.
void openMusic();
// Whether `track` names one of the music tracks.
bool isTrack(int track);
// Starts `track` at once (the game flow keeps which track is current).
void startTrack(int track);
// Plays `track` once without making it current (the victory music): once it
// ends, the current track comes back.
void playTrackOnce(int track);
// Applies a new music volume at once (the options screen).
void setMusicVolume(int volume);
// Shutdown: closes the eight streams, then the library.
void closeMusic();
