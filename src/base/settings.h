// The user's twelve settings, and the files that keep them and the unlocked
// ships between runs: settings.cfg (key=value lines under a comment header)
// and shipdata.cfg (one coded count of unlocked ship models).
#pragma once

constexpr int SHIP_MODELS = 5;
// Unlock progress: 1 for each ship model 1 to 5 the player may fly. Model 1
// is always unlocked; the others are won in survival and kept in shipdata.cfg.
extern int shipUnlocked[SHIP_MODELS];

// Values as read from settings.cfg; out-of-range values are kept as they are.
extern int absoluteControl;   // 0 relative, 1 absolute ship control
extern int useMouseWheel;     // 1: the wheel selects weapons
extern int particleBlending;  // not 0: particles blended; 0: solid
extern int sfxVolume;         // 0..255
extern int musicVolume;       // 0..255
extern int fullscreen;        // not 0: full screen (read at start-up only)
extern int colourDepth;       // 16, 24 or 32 (read at start-up only)
extern int showMembranes;     // not 0: translucent cell outlines
extern int difficulty;        // 1 easy .. 4 impossible
extern int lightFlashes;      // 1: rings of light are shown
extern int windowScale;       // window size in whole multiples of 640 x 480: 0 the
                              // largest that fits the desktop, 1 to 4 (start-up only)
extern int frameLimit;        // at most this many frames a second; 0 or less: no limit

constexpr int SETTING_COUNT = 12;

// Setting index of a file key (exact, case-sensitive), or -1 for none.
int settingIndex(const char* key);
// File key of a setting index 0..SETTING_COUNT-1.
const char* settingKey(int index);
// The variable holding a setting index 0..SETTING_COUNT-1.
int& settingValue(int index);

// One line of settings.cfg applied to the settings: comments, blank lines and
// unknown keys are skipped; a line without "=" gives -1.
void readSettingLine(const char* line);

// shipdata.cfg stores the number of unlocked models (1 to 5) as a code.
int shipCode(int count);
// Unknown codes count as one ship.
int shipCount(int code);

// Defaults, then settings.cfg and shipdata.cfg from the player's folder (core/paths.h).
void loadSettings();
// Writes both files; a file is replaced only once its new text is complete.
void saveSettings();
