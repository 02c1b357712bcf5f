// settings.cfg and shipdata.cfg: the line reader, the exact written form, the
// unlock codes, and saving that never destroys the old files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/settings.h"
#include "sim/ship.h"
#include "sim/world.h"
#include "support/scratch_folder.h"
#include "support/test_world.h"

namespace {

// Checks settings.cfg and shipdata.cfg by writing small files into a scratch folder, calling
// loadSettings and comparing the shared player state, or by calling saveSettings and comparing the
// files byte for byte. The expected text below is the whole file in written order, while the table
// after it holds the same defaults in index order. Settings go back to their defaults at the start
// of a load, but unlocked ships do not, so tests that load repeatedly lock the ships again
// themselves.
const std::string defaultsText =
    "###########################################################################\n"
    "# Configuration values.\n"
    "# DO NOT CHANGE UNLESS YOU KNOW WHAT YOU'RE DOING!\n"
    "###########################################################################\n"
    "\n"
    "# Controls\n"
    "Difficulty=2\n"
    "AbsoluteControl=0\n"
    "UseMouseWheel=1\n"
    "\n"
    "# Audio\n"
    "SfxVolume=128\n"
    "MusicVolume=128\n"
    "\n"
    "# Video\n"
    "Fullscreen=1\n"
    "ColourDepth=32\n"
    "ParticleBlending=1\n"
    "ShowMembranes=1\n"
    "LightFlashes=1\n"
    "\n"
    "# Display\n"
    "WindowScale=0\n"
    "FrameLimit=60\n"
    "\n"
    "# Controls: keys (two scancodes), mouse button, gamepad button; 0 is none\n"
    "ControlUp=84 23 0 0\n"
    "ControlDown=85 19 0 0\n"
    "ControlLeft=82 1 0 0\n"
    "ControlRight=83 4 0 0\n"
    "ControlFire=0 0 1 1\n"
    "ControlNextWeapon=0 0 2 6\n"
    "ControlPreviousWeapon=0 0 0 5\n"
    "ControlWeapon1=28 0 0 0\n"
    "ControlWeapon2=29 0 0 0\n"
    "ControlWeapon3=30 0 0 0\n"
    "ControlWeapon4=31 0 0 0\n"
    "ControlWeapon5=32 0 0 0\n"
    "ControlMenu=59 0 0 8\n";

// Ordered by setting index, which differs from the file's order: Difficulty is the first setting
// written but has index 8 here, so its 2 is the ninth entry. The order must match the key list in
// KeysAndIndexesMatch.
const int defaults[SETTING_COUNT] = {0, 1, 1, 128, 128, 1, 32, 1, 2, 1, 0, 60};

// Runs each test in a scratch working directory, where the files are read
// and written, with only model 1 unlocked.
class SettingsFiles : public ::testing::Test {
 protected:
  // The fixture's members are built before this runs, so the folder change has already been tried.
  // A failed ASSERT here keeps the test body from running and writing its files into the real
  // working directory.
  void SetUp() override {
    ASSERT_TRUE(scratch.entered) << "no scratch working folder";
    unlockOnlyFirstShip();
  }
  // The player state outlives a test, so ships unlocked by one are locked again before the next.
  void TearDown() override { unlockOnlyFirstShip(); }
  // Counts any non-zero entry, wherever it stands, so it does not tell which models are unlocked.
  static int unlockedCount() {
    int count = 0;
    for (int i = 0; i < SHIP_MODELS; i++) count += player.shipUnlocked[i] != 0;
    return count;
  }
  // Loads settings.cfg holding `text`; returns what allegro_message printed.
  static std::string loadFrom(const std::string& text) {
    // The file must be in place before the load, and the capture wraps nothing but the load, so
    // the returned text is exactly what reading printed. An empty result means no complaint.
    writeFileText("settings.cfg", text);
    ::testing::internal::CaptureStdout();
    loadSettings();
    return ::testing::internal::GetCapturedStdout();
  }

  TestWorld arena{16};
  // Declared after the test world, so it is built second and destroyed first.
  ScratchWorkingDirectory scratch{"quellbane_settings"};
};

TEST_F(SettingsFiles, LineReaderFollowsTheFileRules) {
  // The comment line has 262 characters before "Difficulty=4". A reader that takes long lines in
  // pieces could see that tail as a line of its own, so the case expects Difficulty to stay at 2.
  // The long setting line is built likewise: 7 is read from its head, and MusicVolume stays at
  // 128.
  const std::string longComment = "# " + std::string(260, 'x') + "Difficulty=4\n";
  const std::string longSetting = "SfxVolume=7" + std::string(300, ' ') + "MusicVolume=9\n";
  // The expectations point into the live settings, so they are compared after the load has filled
  // them. In the clamping case 4294967298 is 2^32 + 2: cut to 32 bits it would pass for a harmless
  // 2, so INT_MAX shows that it was clamped instead.
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<int*, int>> expected;
  } cases[] = {
      {"plain line", "Difficulty=3\n", {{&player.settings.difficulty, 3}}},
      {"blanks around =", "Difficulty = 3\n", {{&player.settings.difficulty, 3}}},
      {"no = gives -1", "Fullscreen\n", {{&player.settings.fullscreen, -1}}},
      {"leading blank skips the line", " SfxVolume=10\n", {{&player.settings.sfxVolume, 128}}},
      {"leading tab skips the line", "\tSfxVolume=10\n", {{&player.settings.sfxVolume, 128}}},
      {"wrong case is ignored", "sfxvolume=10\n", {{&player.settings.sfxVolume, 128}}},
      {"comment", "#SfxVolume=10\n", {{&player.settings.sfxVolume, 128}}},
      {"key must match whole", "SfxVolumes=10\nSfx=11\n", {{&player.settings.sfxVolume, 128}}},
      {"value read like atoi", "SfxVolume=  -42abc\nMusicVolume=x\n",
       {{&player.settings.sfxVolume, -42}, {&player.settings.musicVolume, 0}}},
      {"later line wins, no range check", "Difficulty=7\nMusicVolume=300\nDifficulty=9\n",
       {{&player.settings.difficulty, 9}, {&player.settings.musicVolume, 300}}},
      {"huge numbers clamp", "SfxVolume=99999999999999999999\nMusicVolume=-99999999999999\n"
       "Difficulty=4294967298\n",
       {{&player.settings.sfxVolume, INT_MAX}, {&player.settings.musicVolume, INT_MIN}, {&player.settings.difficulty, INT_MAX}}},
      {"32-bit limits kept", "SfxVolume=2147483647\nMusicVolume=-2147483648\n",
       {{&player.settings.sfxVolume, INT_MAX}, {&player.settings.musicVolume, INT_MIN}}},
      {"a file naming 16 bits keeps them", "ColourDepth=16\n", {{&player.settings.colourDepth, 16}}},
      {"a file naming 24 bits keeps them", "ColourDepth=24\n", {{&player.settings.colourDepth, 24}}},
      {"CRLF line breaks", "Difficulty=3\r\nLightFlashes=0\r\n",
       {{&player.settings.difficulty, 3}, {&player.settings.lightFlashes, 0}}},
      {"last line without a line break", "Difficulty=4", {{&player.settings.difficulty, 4}}},
      {"a long line's tail is not a line", longComment + "LightFlashes=0\n",
       {{&player.settings.difficulty, 2}, {&player.settings.lightFlashes, 0}}},
      {"a long setting line keeps its head", longSetting + "Difficulty=1\n",
       {{&player.settings.sfxVolume, 7}, {&player.settings.musicVolume, 128}, {&player.settings.difficulty, 1}}},
  };
  // The cases share one settings object and rely on the load restoring defaults: one case leaves
  // Difficulty at 4 and the next expects 2 without naming a valid Difficulty line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(loadFrom(c.text), "");
    for (const auto& [variable, value] : c.expected) EXPECT_EQ(*variable, value);
  }
}

// The message is compared exactly, so a second copy or an added line break fails the test.
// Difficulty after the bad line shows that reading did not stop there.
TEST_F(SettingsFiles, BadColourDepthComplainsOncePerLineAndReadingGoesOn) {
  const std::string message = "Erk, invalid colour depth. 16, 24, or 32, please. Setting to 16.";
  EXPECT_EQ(loadFrom("ColourDepth=15\nDifficulty=3\n"), message);
  EXPECT_EQ(player.settings.colourDepth, 16);
  EXPECT_EQ(player.settings.difficulty, 3);

  // 24 is accepted silently, 8 complains, and the key without "=" reads as -1 and complains again:
  // two messages from three lines. Each bad line sets 16, so the valid 24 does not survive.
  EXPECT_EQ(loadFrom("ColourDepth=24\nColourDepth=8\nColourDepth\nSfxVolume=5\n"),
            message + message);
  EXPECT_EQ(player.settings.colourDepth, 16);
  EXPECT_EQ(player.settings.sfxVolume, 5);
}

TEST_F(SettingsFiles, DefaultsWrittenExactlyAndReadBack) {
  // 77 is no setting's default, so a field that the load failed to set would show up.
  for (int i = 0; i < SETTING_COUNT; i++) settingValue(player.settings, i) = 77;
  loadSettings();  // no files: the defaults
  for (int i = 0; i < SETTING_COUNT; i++) EXPECT_EQ(settingValue(player.settings, i), defaults[i]) << i;
  EXPECT_EQ(unlockedCount(), 1);

  saveSettings();
  EXPECT_EQ(fileText("settings.cfg"), defaultsText);
  // The code is the whole file, with no line break after it.
  EXPECT_EQ(fileText("shipdata.cfg"), "Ships=" + std::to_string(shipCode(1)));
  // A finished save leaves nothing behind under the temporary name.
  EXPECT_EQ(fileText("settings.cfg.tmp"), "<missing>");

  // Spoils the values once more, so the defaults found next must come from the file or the load's
  // own reset, not from memory. Saving again must then give the same text, which shows that a load
  // and save round trip is stable.
  for (int i = 0; i < SETTING_COUNT; i++) settingValue(player.settings, i) = 77;
  loadSettings();
  for (int i = 0; i < SETTING_COUNT; i++) EXPECT_EQ(settingValue(player.settings, i), defaults[i]) << i;
  saveSettings();
  EXPECT_EQ(fileText("settings.cfg"), defaultsText);
}

TEST_F(SettingsFiles, ChangedAndNegativeValuesAreWrittenInPlace) {
  loadSettings();
  player.settings.difficulty = 3;
  player.settings.sfxVolume = 78;
  player.settings.fullscreen = -1;
  // INT_MIN has no positive counterpart in an int, so a writer that negated the number to print
  // its digits would overflow. It is read back further down to cover both directions.
  player.settings.absoluteControl = INT_MIN;
  saveSettings();
  std::string expected = defaultsText;
  // Each call searches the text afresh because earlier replacements change its length. The old
  // line must be present: otherwise find gives npos and replace throws.
  auto swap = [&](const std::string& from, const std::string& to) {
    expected.replace(expected.find(from), from.size(), to);
  };
  swap("Difficulty=2\n", "Difficulty=3\n");
  swap("SfxVolume=128\n", "SfxVolume=78\n");
  swap("Fullscreen=1\n", "Fullscreen=-1\n");
  swap("AbsoluteControl=0\n", "AbsoluteControl=-2147483648\n");
  EXPECT_EQ(fileText("settings.cfg"), expected);
  loadSettings();
  EXPECT_EQ(player.settings.absoluteControl, INT_MIN);
  EXPECT_EQ(player.settings.fullscreen, -1);
}

// Checks both directions of the mapping, so a key moved to another index fails even if the two
// functions still agree with each other. Lookup is case-sensitive, and an unknown or empty key
// gives -1.
TEST_F(SettingsFiles, KeysAndIndexesMatch) {
  const char* keys[SETTING_COUNT] = {"AbsoluteControl", "UseMouseWheel", "ParticleBlending",
                                     "SfxVolume",       "MusicVolume",   "Fullscreen",
                                     "ColourDepth",     "ShowMembranes", "Difficulty",
                                     "LightFlashes",    "WindowScale",   "FrameLimit"};
  for (int i = 0; i < SETTING_COUNT; i++) {
    EXPECT_STREQ(settingKey(i), keys[i]);
    EXPECT_EQ(settingIndex(keys[i]), i);
  }
  EXPECT_EQ(settingIndex("difficulty"), -1);
  EXPECT_EQ(settingIndex(""), -1);
}

TEST_F(SettingsFiles, UnlockCodesRoundTripForEveryCount) {
  std::set<int> codes;
  for (int count = 1; count <= SHIP_MODELS; count++) {
    codes.insert(shipCode(count));
    EXPECT_GE(shipCode(count), 10000);
    EXPECT_LE(shipCode(count), 99999);
    EXPECT_EQ(shipCount(shipCode(count)), count);
  }
  // A set drops duplicates, so five entries mean five different codes. Two counts sharing a code
  // could not be told apart on loading.
  EXPECT_EQ(codes.size(), 5u);

  for (int count = 1; count <= SHIP_MODELS; count++) {
    SCOPED_TRACE(count);
    // Unlocks run from the first model without gaps: count 3 gives 1, 1, 1, 0, 0.
    for (int i = 0; i < SHIP_MODELS; i++) player.shipUnlocked[i] = i < count;
    saveSettings();
    EXPECT_EQ(fileText("shipdata.cfg"), "Ships=" + std::to_string(shipCode(count)));
    // Without this the ships would still be unlocked in memory, and since a load keeps such
    // unlocks the check would pass even if the file were ignored.
    unlockOnlyFirstShip();
    loadSettings();
    for (int i = 0; i < SHIP_MODELS; i++) EXPECT_EQ(player.shipUnlocked[i] != 0, i < count) << i;
  }
}

// A plain count such as 3 or 5 is not a code, and the key is case-sensitive, so even a valid code
// after "ships=" is refused. The overlong number, the empty file and plain text end the same way.
TEST_F(SettingsFiles, UnknownShipCodesMeanOneShip) {
  const std::string cases[] = {
      "Ships=3", "Ships=5", "Ships=", "ships=" + std::to_string(shipCode(4)),
      "Ships=99999999999999999999", "", "garbage"};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    writeFileText("shipdata.cfg", text);
    unlockOnlyFirstShip();
    loadSettings();
    EXPECT_EQ(unlockedCount(), 1);
  }
  // Read as fscanf reads "Ships=%d": blanks before the number are allowed.
  writeFileText("shipdata.cfg", "Ships= " + std::to_string(shipCode(3)) + "\n");
  // Adds to the one ship still unlocked from the last case, giving three.
  loadSettings();
  EXPECT_EQ(unlockedCount(), 3);
}

// A load merges: the file's code unlocks models 1 and 2, memory already has model 4, and the
// result is the union. Model 3, in neither, stays locked.
TEST_F(SettingsFiles, UnlocksBeyondTheFileAreKept) {
  writeFileText("shipdata.cfg", "Ships=" + std::to_string(shipCode(2)));
  player.shipUnlocked[3] = 1;  // unlocked in memory before the load
  loadSettings();
  EXPECT_TRUE(player.shipUnlocked[0] && player.shipUnlocked[1] && player.shipUnlocked[3]);
  EXPECT_FALSE(player.shipUnlocked[2]);
}

TEST_F(SettingsFiles, PlantedTemporaryNamesAreNeverUsed) {
  writeFileText("settings.cfg", "Difficulty=4\n");
  writeFileText("shipdata.cfg", "Ships=" + std::to_string(shipCode(5)));
  // Brings all five ships into memory, so the save below has to write the same code again.
  loadSettings();
  player.settings.difficulty = 1;

  // Each save makes a temporary of its own, so what lies at the old fixed
  // names neither blocks the save nor is written through.
  ASSERT_EQ(mkdir("settings.cfg.tmp", 0700), 0);
  // Writes to /dev/full fail for lack of space, so a save going through this link could not
  // produce the expected file.
  ASSERT_EQ(symlink("/dev/full", "shipdata.cfg.tmp"), 0);
  saveSettings();
  EXPECT_NE(fileText("settings.cfg").find("Difficulty=1\n"), std::string::npos);
  EXPECT_EQ(fileText("shipdata.cfg"), "Ships=" + std::to_string(shipCode(5)));
  struct stat info;
  // lstat describes the link itself, where stat would follow it to the device. The link must still
  // be there, neither replaced nor renamed away.
  ASSERT_EQ(lstat("shipdata.cfg.tmp", &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  // rmdir succeeds only on an existing, empty directory, so this also shows that the save left the
  // planted one alone.
  ASSERT_EQ(rmdir("settings.cfg.tmp"), 0);
}

}  // namespace
