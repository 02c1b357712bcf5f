// Every picture, sample and track the game uses, loaded once at start-up
// from the Data directory and kept until the program ends.
#pragma once

struct BITMAP;
struct FONT;
struct SAMPLE;
struct MusicStream;

constexpr int MUSIC_TRACKS = 8;

// Everything loaded from Data, loaded once at start-up and read by the rest
// of the program. The pictures and samples are named after their files.
struct Assets {
  FONT* gameFont;                // font.pcx
  BITMAP* backdropPictures[3];   // bg1..bg3
  BITMAP* cellTextures[4];       // cell, cell2, cell3, cell4
  BITMAP* titlePicture;          // title2
  BITMAP* victoryPicture;        // victory
  BITMAP* flamePuffStrip;        // explosion_trail: 24 x 24 frames side by side
  BITMAP* smokePuffStrip;        // smoke_trail
  BITMAP* bubblePicture;         // bubble
  BITMAP* digitPictures[10];     // 0..9
  BITMAP* levelWord;             // level
  BITMAP* finalWord;             // final
  BITMAP* waveWord;              // wave
  BITMAP* weaponIcons[5];        // one per weapon slot
  BITMAP* shipSprites[5];        // ship models 1..5
  BITMAP* missileSprite;         // missile
  BITMAP* cellMissileSprite;     // cellmissile: a missile of the cells (same size)
  BITMAP* swarmMissileSprite;    // missile2
  BITMAP* batteryPicture;        // battery
  BITMAP* bombIcon;              // icon_fbomb2

  // Every playing call does nothing with a null sample.
  SAMPLE* mgSound;            // mg.wav: machine guns
  SAMPLE* blasterSound;       // blaster.wav: the ship's blaster and the cells' bolts
  SAMPLE* boomSound;          // boom.wav: explosions and bolt impacts
  SAMPLE* rocketSound;        // rocket.wav: missile launches
  SAMPLE* laserSound;         // laser.wav
  SAMPLE* fbombSound;         // fbomb.wav: bomb release
  SAMPLE* freezeSounds[2];    // freeze1.wav, freeze2.wav: bomb pellets
  SAMPLE* popSounds[2];       // pop1.wav, pop2.wav: cells and bubbles popping
  SAMPLE* bonusSound;         // bonus.wav: weapon awards, end-of-game boxes
  SAMPLE* fireworksSound;     // fireworks.wav: looped on the victory picture
  SAMPLE* stretchSound;       // stretch.wav: a cell about to divide
  SAMPLE* levelLockSound;     // levellock.wav: banners
  SAMPLE* highlightSound;     // highlight.wav: menus
  SAMPLE* selectSound;        // select.wav: menus
  SAMPLE* waveSounds[4];      // wave1.wav .. wave4.wav: the spoken wave numbers
  SAMPLE* respawnSound;       // respawn.wav
  SAMPLE* respawnBlastSound;  // respawnblast.wav
  // Track_0.mp3 .. Track_6.mp3, victory.mp3, opened at start-up.
  MusicStream* musicStreams[MUSIC_TRACKS];
};

// What the loaders fill (and the tests set up); everything else reads the
// assets through the read-only `assets`.
extern Assets assetStore;
extern const Assets& assets;

// Loads a bitmap of the Data directory ("Data/<name>"), or ends the program
// with a message naming the file when it cannot be read. A picture read
// ahead (readPictureAhead) for the current depth is taken from there.
BITMAP* loadDataBitmap(const char* name);
// The checks alone (base/data_check.h): ends the program the same way when
// the picture is not fit for what the game reads from it.
void checkDataBitmap(const char* name);

// Starts reading and converting the named picture of the Data directory on a
// thread of its own, so the loadDataBitmap that asks for it next takes it
// ready-made (an organ map is 14.7 MB). Asking again for the picture under
// way does nothing; another name drops the one under way. Null drops it.
void readPictureAhead(const char* name);

// Loading in start-up order, split where start-up does other work between.
void loadFontAndBackdrops();
void loadPicturesAndSamples();
void loadShipPictures();

// Shows a message and ends the program with status 1.
[[noreturn]] void fatalError(const char* format, ...);
