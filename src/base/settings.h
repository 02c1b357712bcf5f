// The user's twelve settings, and the files that keep them and the unlocked
// ships between runs: settings.cfg (key=value lines under a comment header)
// and shipdata.cfg (one coded count of unlocked ship models).
#pragma once

constexpr int SHIP_MODELS = 5;

// The twelve settings. Values as read from settings.cfg; out-of-range values
// are kept as they are.
struct Settings {
  int absoluteControl = 0;   // 0 relative, 1 absolute ship control
  int useMouseWheel = 1;     // 1: the wheel selects weapons
  int particleBlending = 1;  // not 0: particles blended; 0: solid
  int sfxVolume = 128;       // 0..255
  int musicVolume = 128;     // 0..255
  int fullscreen = 1;        // not 0: full screen (read at start-up only)
  int colourDepth = 32;      // 16, 24 or 32 (read at start-up only)
  int showMembranes = 1;     // not 0: translucent cell outlines
  int difficulty = 2;        // 1 easy .. 4 impossible
  int lightFlashes = 1;      // 1: rings of light are shown
  int windowScale = 0;       // window size in whole multiples of 640 x 480: 0 the
                             // largest that fits the desktop, 1 to 4 (start-up only)
  int frameLimit = 60;       // frames only after a tick ran, at most this many a
                             // second; 0 or less: as many as can be drawn
};

// The settings the program and the game run with: the player's own, or a
// recording's while it plays back.
extern Settings settings;

// What the player's files hold: settings.cfg and shipdata.cfg. Only a
// session of the player's own changes it (a playback never does).
struct PlayerFiles {
  Settings settings;
  // 1 for each ship model 1 to 5 the player may fly. Model 1 is always
  // unlocked; the others are won in survival.
  int shipUnlocked[SHIP_MODELS] = {1, 0, 0, 0, 0};
};
extern PlayerFiles player;

constexpr int SETTING_COUNT = 12;

// Setting index of a file key (exact, case-sensitive), or -1 for none.
int settingIndex(const char* key);
// File key of a setting index 0..SETTING_COUNT-1.
const char* settingKey(int index);
// The field of `of` holding a setting index 0..SETTING_COUNT-1.
int& settingValue(Settings& of, int index);
int settingValue(const Settings& of, int index);

// The settings that are the player's whatever game runs, a continued one or
// a recording played back: how it is shown and heard (the volumes, full
// screen, colour depth, window scale, frame limit), which no tick reads.
// Copies those of `from` into `into`; the game's own stay.
void keepPlayersOwnSettings(Settings& into, const Settings& from);

// One line of settings.cfg applied to `into`: comments, blank lines and
// unknown keys are skipped; a line without "=" gives -1.
void readSettingLine(Settings& into, const char* line);

// shipdata.cfg stores the number of unlocked models (1 to 5) as a code.
int shipCode(int count);
// Unknown codes count as one ship.
int shipCount(int code);

// `player`: defaults, then settings.cfg and shipdata.cfg from the player's
// folder (base/paths.h); `settings` then starts as the player's.
void loadSettings();
// Writes `player` to both files; a file is replaced only once its new text is
// complete.
void saveSettings();
