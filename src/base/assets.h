// Every picture the game draws, loaded once at start-up from the Data
// directory and kept until the program ends.
#pragma once

struct BITMAP;

extern BITMAP* backdropPictures[3];   // bg1..bg3
extern BITMAP* cellTextures[4];       // cell, cell2, cell3, cell4
extern BITMAP* titlePicture;          // title2
extern BITMAP* victoryPicture;        // victory
extern BITMAP* flamePuffStrip;        // explosion_trail: 24 x 24 frames side by side
extern BITMAP* smokePuffStrip;        // smoke_trail
extern BITMAP* bubblePicture;         // bubble
extern BITMAP* digitPictures[10];     // 0..9
extern BITMAP* levelWord;             // level
extern BITMAP* finalWord;             // final
extern BITMAP* waveWord;              // wave
extern BITMAP* weaponIcons[5];        // one per weapon slot
extern BITMAP* shipSprites[5];        // ship models 1..5
extern BITMAP* missileSprite;         // missile
extern BITMAP* cellMissileSprite;     // cellmissile: a missile of the cells (same size)
extern BITMAP* swarmMissileSprite;    // missile2
extern BITMAP* batteryPicture;        // battery
extern BITMAP* bombIcon;              // icon_fbomb2

// Loads a bitmap of the Data directory ("Data/<name>"), or ends the program
// with a message naming the file when it cannot be read.
BITMAP* loadDataBitmap(const char* name);

// Loading in start-up order, split where start-up does other work between.
void loadFontAndBackdrops();
void loadPicturesAndSamples();
void loadShipPictures();

// Shows a message and ends the program with status 1.
[[noreturn]] void fatalError(const char* format, ...);
