// Sound effects and music: the samples, their direct playback for banners and
// menus, and the music tracks played through the music library.
#pragma once

struct SAMPLE;
struct MusicStream;

// The samples, named after their files in Data; null until loadSamples, and
// every playing call below does nothing with a null sample.
extern SAMPLE* mgSound;            // mg.wav: machine guns
extern SAMPLE* blasterSound;       // blaster.wav: the ship's blaster and the cells' bolts
extern SAMPLE* boomSound;          // boom.wav: explosions and bolt impacts
extern SAMPLE* rocketSound;        // rocket.wav: missile launches
extern SAMPLE* laserSound;         // laser.wav
extern SAMPLE* fbombSound;         // fbomb.wav: bomb release
extern SAMPLE* freezeSounds[2];    // freeze1.wav, freeze2.wav: bomb pellets
extern SAMPLE* popSounds[2];       // pop1.wav, pop2.wav: cells and bubbles popping
extern SAMPLE* bonusSound;         // bonus.wav: weapon awards, end-of-game boxes
extern SAMPLE* fireworksSound;     // fireworks.wav: looped on the victory picture
extern SAMPLE* stretchSound;       // stretch.wav: a cell about to divide
extern SAMPLE* levelLockSound;     // levellock.wav: banners
extern SAMPLE* highlightSound;     // highlight.wav: menus
extern SAMPLE* selectSound;        // select.wav: menus
extern SAMPLE* waveSounds[4];      // wave1.wav .. wave4.wav: the spoken wave numbers
extern SAMPLE* respawnSound;       // respawn.wav
extern SAMPLE* respawnBlastSound;  // respawnblast.wav

constexpr int MUSIC_TRACKS = 8;
// Track_0.mp3 .. Track_6.mp3, victory.mp3, opened at start-up.
extern MusicStream* musicStreams[MUSIC_TRACKS];
constexpr int VICTORY_TRACK = 7;
// Index of the music stream the main loop keeps playing.
extern int currentTrack;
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
// Makes `track` the current track and starts it at once.
void startTrack(int track);
// Plays `track` once without making it current (the victory music): once it
// ends, the current track comes back.
void playTrackOnce(int track);
// Applies a new music volume at once (the options screen).
void setMusicVolume(int volume);
// Shutdown: closes the eight streams, then the library.
void closeMusic();
