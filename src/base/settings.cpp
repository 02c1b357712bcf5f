// The user's twelve settings, and the files that keep them and the unlocked
// ships between runs: settings.cfg (key=value lines under a comment header)
// and shipdata.cfg (one coded count of unlocked ship models).
#include "base/settings.h"

#include <allegro.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/controls.h"
#include "base/paths.h"
#include "base/safe_file.h"

Settings settings;
PlayerFiles player;

struct SettingEntry {
  const char* key;
  int Settings::*field;
  bool playersOwn;  // how the game is shown and heard (see keepPlayersOwnSettings)
};

namespace {

// In setting-index order.
const SettingEntry settingTable[SETTING_COUNT] = {
    // key                field                        player's own
    {"AbsoluteControl",  &Settings::absoluteControl,  false},
    {"UseMouseWheel",    &Settings::useMouseWheel,    false},
    {"ParticleBlending", &Settings::particleBlending, false},
    {"SfxVolume",        &Settings::sfxVolume,        true},
    {"MusicVolume",      &Settings::musicVolume,      true},
    {"Fullscreen",       &Settings::fullscreen,       true},
    {"ColourDepth",      &Settings::colourDepth,      true},
    {"ShowMembranes",    &Settings::showMembranes,    false},
    {"Difficulty",       &Settings::difficulty,       false},
    {"LightFlashes",     &Settings::lightFlashes,     false},
    {"WindowScale",      &Settings::windowScale,      true},
    {"FrameLimit",       &Settings::frameLimit,       true},
};

}  // namespace
constexpr int COLOUR_DEPTH_INDEX = 6;

// Codes for 1 to 5 unlocked ships; they keep the count out of plain sight.

namespace {

const int shipCodes[SHIP_MODELS] = {48213, 70564, 15937, 86402, 29751};

}  // namespace

int settingIndex(const char* key) {
  for (int i = 0; i < SETTING_COUNT; i++)
    if (std::strcmp(key, settingTable[i].key) == 0) return i;
  return -1;
}

const char* settingKey(int index) { return settingTable[index].key; }

int& settingValue(Settings& of, int index) { return of.*settingTable[index].field; }

int settingValue(const Settings& of, int index) { return of.*settingTable[index].field; }

void keepPlayersOwnSettings(Settings& into, const Settings& from) {
  for (const SettingEntry& entry : settingTable)
    if (entry.playersOwn) into.*entry.field = from.*entry.field;
}

namespace {

bool printable(char c) {
  unsigned char u = (unsigned char)c;
  return u >= 33 && u <= 126;
}

// Reads an integer as atoi does (leading blanks, optional sign, digits; 0 when
// there are none), but a number beyond 32 bits is clamped as strtol clamps.
int readInteger(const char* text) {
  long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return (int)value;
}

}  // namespace

void readSettingLine(Settings& into, const char* line) {
  if (line[0] == '#' || !printable(line[0])) return;
  size_t keyLength = 0;
  while (printable(line[keyLength]) && line[keyLength] != '=') keyLength++;
  std::string key(line, keyLength);
  const char* equals = std::strchr(line, '=');
  int value = equals ? readInteger(equals + 1) : -1;
  int index = settingIndex(key.c_str());
  if (index < 0) return;
  if (index == COLOUR_DEPTH_INDEX && value != 16 && value != 24 && value != 32) {
    allegro_message("Erk, invalid colour depth. 16, 24, or 32, please. Setting to 16.");
    into.colourDepth = 16;
    return;
  }
  settingValue(into, index) = value;
}

constexpr int MAX_LINE = 255;

namespace {

// One line of at most MAX_LINE characters, without its line break. The rest
// of a longer line is dropped, so its tail is never read as a line of its own.
bool readLine(FILE* file, char (&line)[MAX_LINE + 1]) {
  int c = std::getc(file);
  if (c == EOF) return false;
  int length = 0;
  while (c != EOF && c != '\n') {
    if (length < MAX_LINE) line[length++] = (char)c;
    c = std::getc(file);
  }
  line[length] = '\0';
  return true;
}

}  // namespace

int shipCode(int count) { return shipCodes[count - 1]; }

int shipCount(int code) {
  for (int count = 2; count <= SHIP_MODELS; count++)
    if (code == shipCodes[count - 1]) return count;
  return 1;
}

namespace {

// "Ships=" and a number; anything else reads as 0.
int readShipCode(const std::string& text) {
  const char prefix[] = "Ships=";
  if (text.compare(0, sizeof prefix - 1, prefix) != 0) return 0;
  return readInteger(text.c_str() + sizeof prefix - 1);
}

// The count of unlocked ships kept in shipdata.cfg; 0 when the file cannot
// be read (ENOENT in errno when there is none).
int unlocksOnDisk() {
  // "Ships=" and a number: nothing longer is ever needed.
  std::string text;
  if (!readRegularFile(shipDataPath().c_str(), 256, text)) return 0;
  return shipCount(readShipCode(text));
}

void loadUnlocks() {
  int count = unlocksOnDisk();
  if (count == 0) {
    if (errno != ENOENT)
      std::fprintf(stderr, "Quellbane: %s is not a readable file; no ships unlocked from it\n",
                   shipDataPath().c_str());
    return;
  }
  for (int model = 1; model <= count; model++) player.shipUnlocked[model - 1] = 1;
}

}  // namespace

void loadSettings() {
  player.settings = Settings{};  // unlocks already won in memory are kept
  restoreDefaultControls();
  // Ten short lines and comments; a longer file is read only this far.
  std::string text;
  if (!readRegularFile(settingsPath().c_str(), 64 * 1024, text) && errno != ENOENT)
    std::fprintf(stderr, "Quellbane: %s is not a readable file; using the default settings\n",
                 settingsPath().c_str());
  if (FILE* file = text.empty() ? nullptr : fmemopen(text.data(), text.size(), "r")) {
    char line[MAX_LINE + 1];
    while (readLine(file, line))
      if (!readControlLine(line)) readSettingLine(player.settings, line);
    std::fclose(file);
  }
  loadUnlocks();
  settings = player.settings;
}

namespace {

void appendSetting(std::string& text, const char* key) {
  char line[64];
  std::snprintf(line, sizeof line, "%s=%d\n", key, settingValue(player.settings, settingIndex(key)));
  text += line;
}

std::string settingsText() {
  const std::string rule(75, '#');
  std::string text = rule + "\n# Configuration values.\n" +
                     "# DO NOT CHANGE UNLESS YOU KNOW WHAT YOU'RE DOING!\n" + rule + "\n";
  text += "\n# Controls\n";
  for (const char* key : {"Difficulty", "AbsoluteControl", "UseMouseWheel"})
    appendSetting(text, key);
  text += "\n# Audio\n";
  for (const char* key : {"SfxVolume", "MusicVolume"}) appendSetting(text, key);
  text += "\n# Video\n";
  for (const char* key :
       {"Fullscreen", "ColourDepth", "ParticleBlending", "ShowMembranes", "LightFlashes"})
    appendSetting(text, key);
  text += "\n# Display\n";
  for (const char* key : {"WindowScale", "FrameLimit"}) appendSetting(text, key);
  text += controlsText();
  return text;
}

int highestUnlockedModel() {
  for (int model = SHIP_MODELS; model >= 2; model--)
    if (player.shipUnlocked[model - 1]) return model;
  return 1;
}

// Each file is replaced whole through a temporary of its own (see
// safe_file.h): a crash, a kill or a full disk while saving leaves the old
// file as it was, and two copies of the game saving at once never mix.

}  // namespace

namespace {

// Holds an exclusive lock on the folder of `path`'s target while it lives, so
// two copies of the game never both read the unlocks and then both write
// theirs. It waits at most about a second for the other copy, then goes on
// without: a copy that hangs must not stop this one from saving.
struct FolderLock {
  int fd = -1;
  explicit FolderLock(const std::string& path) {
    std::string target = saveTarget(path.c_str());
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int attempt = 0; fd >= 0 && attempt < 100; attempt++) {
      if (flock(fd, LOCK_EX | LOCK_NB) == 0) return;
      usleep(10000);
    }
  }
  ~FolderLock() {
    if (fd >= 0) close(fd);  // closing drops the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
};

}  // namespace

// The unlocks go first: a kill between the two files can then only keep old
// settings beside new unlocks, never lose a ship that was won. They are
// merged with those on disk, which another copy of the game may have won
// meanwhile: unlocks only ever grow.
void saveSettings() {
  if (!preparePlayerFolder()) return;
  std::string error;
  {
    FolderLock lock(shipDataPath());
    int count = std::max(unlocksOnDisk(), highestUnlockedModel());
    char ships[32];
    std::snprintf(ships, sizeof ships, "Ships=%d", shipCode(count));
    if (!replaceFileSafely(shipDataPath().c_str(), ships, error))
      std::fprintf(stderr, "Quellbane: %s; the ships won are not kept\n", error.c_str());
  }
  if (!replaceFileSafely(settingsPath().c_str(), settingsText(), error))
    std::fprintf(stderr, "Quellbane: %s; settings are not kept\n", error.c_str());
}
