// The settings and unlock files under hostile conditions: special files in
// their place, planted and dotfile links, full disks, two copies of the game
// saving at once, and the order that keeps a won ship through a kill.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/replay_file.h"
#include "base/safe_file.h"
#include "base/settings.h"
#include "base/signals.h"
#include "sim/ship.h"

#include "sim/world.h"
#include "support/scratch_folder.h"
#include "support/test_world.h"

namespace {

class RobustSave : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.entered) << "no scratch working folder";
    unlockOnlyFirstShip();
  }
  void TearDown() override { unlockOnlyFirstShip(); }
  static std::vector<std::string> entries(const std::string& folder = ".") {
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
  }
  // Runs loadSettings in a child that is killed after 10 s, so a hang fails
  // the case instead of the whole run; true when the child found the
  // defaults and one ship.
  static bool loadsDefaultsPromptly() {
    pid_t child = fork();
    if (child == 0) {
      alarm(10);
      player.settings.difficulty = 99;
      loadSettings();
      int ships = 0;
      for (int i = 0; i < SHIP_MODELS; i++) ships += player.shipUnlocked[i] != 0;
      _exit(player.settings.difficulty == 2 && player.settings.sfxVolume == 128 && ships == 1 ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  ScratchWorkingDirectory scratch{"quellbane_robust"};
};

TEST_F(RobustSave, SpecialFilesReadAsUnreadableWithoutHanging) {
  struct Case {
    const char* what;
    const char* settingsLink;  // settings.cfg as a link to this, or null
    const char* shipLink;      // shipdata.cfg as a link to this, or null
    bool fifo;                 // settings.cfg as a FIFO nobody writes
    bool folder;               // settings.cfg as a folder
  };
  const Case cases[] = {
      // what                 settings.cfg -> shipdata.cfg -> fifo   folder
      {"settings FIFO",       nullptr,        nullptr,        true,  false},
      {"settings /dev/zero",  "/dev/zero",    nullptr,        false, false},
      {"settings urandom",    "/dev/urandom", nullptr,        false, false},
      {"shipdata /dev/zero",  nullptr,        "/dev/zero",    false, false},
      {"settings folder",     nullptr,        nullptr,        false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unlink("settings.cfg");
    unlink("shipdata.cfg");
    rmdir("settings.cfg");
    if (c.settingsLink) {
      ASSERT_EQ(symlink(c.settingsLink, "settings.cfg"), 0);
    }
    if (c.shipLink) {
      ASSERT_EQ(symlink(c.shipLink, "shipdata.cfg"), 0);
    }
    if (c.fifo) {
      ASSERT_EQ(mkfifo("settings.cfg", 0600), 0);
    }
    if (c.folder) {
      ASSERT_EQ(mkdir("settings.cfg", 0700), 0);
    }
    EXPECT_TRUE(loadsDefaultsPromptly());
  }
}

TEST_F(RobustSave, HugeFilesAreReadOnlyAsFarAsTheFormatNeeds) {
  // 1 GiB, sparse: "Ships=<code of 3>" then zeros.
  writeFileText("shipdata.cfg", "Ships=" + std::to_string(shipCode(3)));
  ASSERT_EQ(truncate("shipdata.cfg", 1L << 30), 0);
  writeFileText("settings.cfg", "Difficulty=3\n");
  ASSERT_EQ(truncate("settings.cfg", 1L << 30), 0);
  struct rusage before, after;
  getrusage(RUSAGE_SELF, &before);
  loadSettings();
  getrusage(RUSAGE_SELF, &after);
  EXPECT_EQ(player.settings.difficulty, 3);
  EXPECT_TRUE(player.shipUnlocked[2]);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kB grown while loading";
}

// The one reader under the player's files and the Data checks: a whole file
// up to its limit, or the reason it refused; the player's files read only
// as far as their limit.
TEST_F(RobustSave, WholeFilesAreReadOrRefusedWithTheirReason) {
  writeFileText("eight.bin", "12345678");
  writeFileText("empty.bin", "");
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  ASSERT_EQ(mkdir("folder", 0700), 0);
  ASSERT_EQ(symlink("eight.bin", "link"), 0);
  struct Case {
    const char* path;
    size_t limit;
    FileRead read;
    const char* whole;  // what readWholeFile gives
    bool regular;       // what readRegularFile says
    const char* first;  // and what it gives
  } cases[] = {
      // path         limit  read              whole       regular first
      {"eight.bin",   8,     FILE_READ,        "12345678", true,   "12345678"},
      {"eight.bin",   100,   FILE_READ,        "12345678", true,   "12345678"},
      {"eight.bin",   7,     FILE_TOO_LARGE,   "",         true,   "1234567"},
      {"link",        8,     FILE_READ,        "12345678", true,   "12345678"},
      {"empty.bin",   8,     FILE_READ,        "",         true,   ""},
      {"fifo",        8,     FILE_NOT_REGULAR, "",         false,  ""},
      {"folder",      8,     FILE_NOT_REGULAR, "",         false,  ""},
      {"/dev/zero",   8,     FILE_NOT_REGULAR, "",         false,  ""},
      {"missing.bin", 8,     FILE_NOT_REGULAR, "",         false,  ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
    std::string text = "left over";
    std::vector<uint8_t> bytes = {1, 2, 3};
    EXPECT_EQ(readWholeFile(c.path, c.limit, text), c.read);
    EXPECT_EQ(text, c.whole);
    EXPECT_EQ(readWholeFile(c.path, c.limit, bytes), c.read);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.whole);
    errno = 0;
    EXPECT_EQ(readRegularFile(c.path, c.limit, text), c.regular);
    EXPECT_EQ(text, c.first);
    EXPECT_EQ(errno == ENOENT, std::string(c.path) == "missing.bin");
  }
}

TEST_F(RobustSave, PlantedTemporaryLinkIsNeverFollowed) {
  writeFileText("victim", "precious\n");
  for (const char* name : {"settings.cfg.tmp", "shipdata.cfg.tmp"})
    ASSERT_EQ(symlink((scratch.folder.path + "/victim").c_str(), name), 0);
  player.settings.difficulty = 3;
  saveSettings();
  EXPECT_EQ(fileText("victim"), "precious\n");
  EXPECT_NE(fileText("settings.cfg").find("Difficulty=3\n"), std::string::npos);
  struct stat info;
  ASSERT_EQ(lstat("settings.cfg", &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  // Nothing is left beside the files but what was planted.
  EXPECT_EQ(entries(), (std::vector<std::string>{"settings.cfg", "settings.cfg.tmp", "shipdata.cfg",
                                                 "shipdata.cfg.tmp", "victim"}));
}

TEST_F(RobustSave, LinkedSettingsAreWrittenThroughTheLink) {
  ASSERT_EQ(mkdir("dotfiles", 0700), 0);
  writeFileText("dotfiles/settings.cfg", "Difficulty=4\n");
  ASSERT_EQ(symlink("dotfiles/settings.cfg", "settings.cfg"), 0);       // relative
  ASSERT_EQ(symlink((scratch.folder.path + "/dotfiles/ships").c_str(), "shipdata.cfg"), 0);  // dangling, absolute
  loadSettings();
  EXPECT_EQ(player.settings.difficulty, 4);
  player.settings.difficulty = 1;
  player.shipUnlocked[1] = 1;
  saveSettings();
  struct stat info;
  ASSERT_EQ(lstat("settings.cfg", &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(lstat("shipdata.cfg", &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_NE(fileText("dotfiles/settings.cfg").find("Difficulty=1\n"), std::string::npos);
  EXPECT_EQ(fileText("dotfiles/ships"), "Ships=" + std::to_string(shipCode(2)));
  EXPECT_EQ(entries("dotfiles"), (std::vector<std::string>{"settings.cfg", "ships"}));
}

TEST_F(RobustSave, FailedWriteKeepsOldFilesAndLeavesNoTemporary) {
  writeFileText("settings.cfg", "Difficulty=4\n");
  writeFileText("shipdata.cfg", "Ships=" + std::to_string(shipCode(5)));
  // A file-size limit of 8 bytes makes the writes fail as a full disk would.
  pid_t child = fork();
  if (child == 0) {
    ignoreWriteSignals();  // as the game does first thing: no SIGXFSZ kill
    struct rlimit limit = {8, 8};
    setrlimit(RLIMIT_FSIZE, &limit);
    player.settings.difficulty = 1;
    for (int i = 0; i < SHIP_MODELS; i++) player.shipUnlocked[i] = 1;
    std::string longer(64, 'x');
    _exit(replaceFileSafely("shipdata.cfg", longer) ? 3 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(fileText("shipdata.cfg"), "Ships=" + std::to_string(shipCode(5)));
  EXPECT_EQ(entries(), (std::vector<std::string>{"settings.cfg", "shipdata.cfg"}));
}

TEST_F(RobustSave, UnlockSurvivesWhenTheSettingsCannotBeReplaced) {
  // settings.cfg is a folder: renaming over it fails, but the unlock, saved
  // first, is on disk.
  ASSERT_EQ(mkdir("settings.cfg", 0700), 0);
  player.shipUnlocked[1] = player.shipUnlocked[2] = 1;
  saveSettings();
  EXPECT_EQ(fileText("shipdata.cfg"), "Ships=" + std::to_string(shipCode(3)));
}

TEST_F(RobustSave, TwoGamesSavingAtOnceNeverTearTheFile) {
  // Two processes save different settings 300 times each while this one
  // reads: every read is one whole text or the other.
  std::string texts[2];
  for (int who = 0; who < 2; who++) {
    player.settings.difficulty = who + 1;
    player.settings.sfxVolume = who ? 255 : 0;
    saveSettings();
    texts[who] = fileText("settings.cfg");
  }
  ASSERT_NE(texts[0], texts[1]);
  pid_t children[2];
  for (int who = 0; who < 2; who++) {
    children[who] = fork();
    if (children[who] == 0) {
      player.settings.difficulty = who + 1;
      player.settings.sfxVolume = who ? 255 : 0;
      for (int i = 0; i < 300; i++) saveSettings();
      _exit(0);
    }
  }
  int torn = 0, reads = 0;
  for (;;) {
    std::string text = fileText("settings.cfg");
    reads++;
    if (text != texts[0] && text != texts[1]) torn++;
    for (pid_t& child : children) {
      int status;
      if (child && waitpid(child, &status, WNOHANG) == child) child = 0;
    }
    if (!children[0] && !children[1]) break;
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  std::string last = fileText("settings.cfg");
  EXPECT_TRUE(last == texts[0] || last == texts[1]);
  EXPECT_EQ(entries(), (std::vector<std::string>{"settings.cfg", "shipdata.cfg"}));
}

// The issue of two copies: B starts with one ship, A wins four and exits,
// then B saves; and two copies saving other unlocks at once. The file keeps
// the most ships either copy ever had: unlocks only grow.
TEST_F(RobustSave, TwoCopiesOfTheGameNeverLoseUnlocks) {
  loadSettings();  // this process is copy B: one ship
  pid_t a = fork();
  if (a == 0) {
    for (int m = 0; m < 4; m++) player.shipUnlocked[m] = 1;
    saveSettings();
    _exit(0);
  }
  int status = 0;
  waitpid(a, &status, 0);
  ASSERT_EQ(fileText("shipdata.cfg"), "Ships=" + std::to_string(shipCode(4)));
  player.shipUnlocked[1] = 1;  // B wins its second ship later and saves
  saveSettings();
  EXPECT_EQ(fileText("shipdata.cfg"), "Ships=" + std::to_string(shipCode(4)));

  // Two copies at once, 300 saves each, with 3 and 5 ships.
  unlockOnlyFirstShip();
  std::remove("shipdata.cfg");
  pid_t copies[2];
  for (int who = 0; who < 2; who++) {
    copies[who] = fork();
    if (copies[who] == 0) {
      for (int m = 0; m < (who ? 5 : 3); m++) player.shipUnlocked[m] = 1;
      for (int i = 0; i < 300; i++) saveSettings();
      _exit(0);
    }
  }
  // Once five ships are on disk they stay.
  const std::string five = "Ships=" + std::to_string(shipCode(5));
  int lost = 0, reads = 0;
  bool sawFive = false;
  for (bool running = true; running;) {
    std::string text = fileText("shipdata.cfg");
    reads++;
    if (text == five)
      sawFive = true;
    else if (sawFive)
      lost++;
    running = false;
    for (pid_t& copy : copies) {
      if (copy && waitpid(copy, &status, WNOHANG) == copy) copy = 0;
      running = running || copy;
    }
  }
  EXPECT_EQ(lost, 0) << "of " << reads << " reads";
  EXPECT_EQ(fileText("shipdata.cfg"), "Ships=" + std::to_string(shipCode(5)));
  EXPECT_EQ(entries(), (std::vector<std::string>{"settings.cfg", "shipdata.cfg"}));
}

// A save replaces only a regular file or a missing one; whatever else is in
// its place stays as it was and nothing is left beside it. The settings go
// through links as before; a recording never does.
TEST_F(RobustSave, SavesReplaceOnlyRegularFiles) {
  ASSERT_EQ(mkdir("dotfiles", 0700), 0);
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  ASSERT_EQ(symlink("/dev/null", "null-link"), 0);
  ASSERT_EQ(symlink("dotfiles/settings.cfg", "dot-link"), 0);
  ASSERT_EQ(symlink("fifo", "fifo-link"), 0);
  ASSERT_EQ(mkdir("folder", 0700), 0);
  writeFileText("regular", "old");
  struct Case {
    const char* path;
    bool followLinks;
    const char* problem;  // null: replaced
  };
  const Case cases[] = {
      // path           links?  refused as
      {"regular",       true,   nullptr},
      {"missing",       true,   nullptr},
      {"dot-link",      true,   nullptr},            // the settings kept in a dotfile folder
      {"fifo",          true,   "a FIFO"},
      {"fifo-link",     true,   "a FIFO"},
      {"null-link",     true,   "a device"},
      {"/dev/null",     true,   "a device"},
      {"folder",        true,   "a folder"},
      {"no/such/place", true,   "in a folder that does not exist"},
      {"regular",       false,  nullptr},
      {"null-link",     false,  "a symbolic link"},  // --record and last.qbreplay
      {"dot-link",      false,  "a symbolic link"},
      {"fifo",          false,  "a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.followLinks ? " through links" : ""));
    const char* problem = saveTargetProblem(c.path, c.followLinks);
    EXPECT_STREQ(problem ? problem : "", c.problem ? c.problem : "");
    std::string error;
    bool saved = replaceFileSafely(c.path, "new", error, c.followLinks);
    EXPECT_EQ(saved, c.problem == nullptr) << error;
    if (c.problem) {
      EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
  }
  struct stat info;
  EXPECT_TRUE(stat("fifo", &info) == 0 && S_ISFIFO(info.st_mode));
  EXPECT_TRUE(lstat("null-link", &info) == 0 && S_ISLNK(info.st_mode));
  EXPECT_TRUE(stat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode));
  EXPECT_EQ(fileText("dotfiles/settings.cfg"), "new");
  EXPECT_EQ(fileText("regular"), "new");
  // A recording saved over a link to /dev/null says so.
  std::string error;
  EXPECT_FALSE(writeFileSafely("null-link", "QBRP", error));
  EXPECT_EQ(error, "null-link is a symbolic link; it is not replaced");
  EXPECT_EQ(entries(), (std::vector<std::string>{"dot-link", "dotfiles", "fifo", "fifo-link", "folder",
                                                 "missing", "null-link", "regular"}));
}

// A number of a process that has ended.
pid_t endedProcess() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// Only the game's own temporaries of its own files, left by a process that
// no longer runs, go; a live copy's save in progress and every other name stay.
TEST_F(RobustSave, StaleTemporariesOfEndedCopiesAreRemoved) {
  std::string dead = std::to_string(endedProcess()), live = std::to_string(getppid());
  const struct {
    std::string name;
    bool removed;
  } files[] = {
      // name                                            removed
      {"settings.cfg.tmp-" + dead + "-0-1a2b3c",          true},
      {"shipdata.cfg.tmp-" + dead + "-17-ff",             true},
      {".last.qbreplay." + dead + ".0.tmp",               true},   // the older recording name
      {"settings.cfg.tmp-" + live + "-0-1a2b3c",          false},  // a live copy mid-save
      {"settings.cfg.tmp-" + dead + "-0-xyz",             false},  // not a hex stamp
      {"settings.cfg.tmp-" + dead,                        false},
      {"settings.cfg.tmp",                                false},
      {"other.cfg.tmp-" + dead + "-0-1a",                 false},  // not a file of the game's
      {"notes.txt",                                       false},
  };
  for (const auto& f : files) writeFileText(f.name, "x");
  int removed = 0;
  for (const char* path : {"settings.cfg", "shipdata.cfg", "last.qbreplay"})
    removed += removeStaleTemporaries(path);
  EXPECT_EQ(removed, 3);
  for (const auto& f : files) EXPECT_EQ(access(f.name.c_str(), F_OK) != 0, f.removed) << f.name;
}

// In the folders the game fills with names of its own (kept replays,
// screenshots), any temporary of a file of that kind left by an ended copy goes.
TEST_F(RobustSave, StaleTemporariesInTheGamesOwnFoldersAreRemoved) {
  std::string dead = std::to_string(endedProcess()), live = std::to_string(getppid());
  ASSERT_EQ(mkdir("replays", 0700), 0);
  const struct {
    std::string name;
    bool removed;
  } files[] = {
      // name                                                          removed
      {"replays/2027-01-02_07-15-03.qbreplay.tmp-" + dead + "-0-1a",   true},
      {"replays/2027-01-02_07-15-03-2.qbreplay.tmp-" + dead + "-3-ff", true},
      {"replays/2027-01-02_07-15-04.qbreplay.tmp-" + live + "-0-1a",   false},  // mid-save
      {"replays/2027-01-02_07-15-03.qbreplay",                         false},  // a kept replay
      {"replays/notes.txt.tmp-" + dead + "-0-1a",                      false},  // not of that kind
      {"replays/.qbreplay.tmp-" + dead + "-0-1a",                      true},
      {"replays/x.qbreplay.tmp-" + dead + "-0-zz",                     false},  // not a hex stamp
  };
  for (const auto& f : files) writeFileText(f.name, "x");
  EXPECT_EQ(removeStaleTemporariesIn("replays", ".qbreplay"), 3);
  EXPECT_EQ(removeStaleTemporariesIn("no-such-folder", ".png"), 0);
  for (const auto& f : files) EXPECT_EQ(access(f.name.c_str(), F_OK) != 0, f.removed) << f.name;
}

// Copies killed at random moments of a save leave temporaries; the next
// start's clean-up leaves none, and the file is always whole.
TEST_F(RobustSave, KilledSavesLeaveNothingAfterTheNextStart) {
  std::mt19937 random(20270102);
  int kills = 200;
  for (int i = 0; i < kills; i++) {
    pid_t child = fork();
    if (child == 0) {
      for (int m = 0; m < 3; m++) player.shipUnlocked[m] = 1;
      for (;;) saveSettings();
    }
    usleep(200 + random() % 3000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  int left = (int)entries().size() - 2;
  std::printf("[ kills ] %d kills during saves left %d temporaries\n", kills, left);
  for (const char* path : {"settings.cfg", "shipdata.cfg", "last.qbreplay"})
    removeStaleTemporaries(path);
  EXPECT_EQ(entries(), (std::vector<std::string>{"settings.cfg", "shipdata.cfg"}));
  EXPECT_EQ(fileText("shipdata.cfg"), "Ships=" + std::to_string(shipCode(3)));
}

}  // namespace
