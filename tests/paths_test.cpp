// Where the files live: the player's folder from XDG_CONFIG_HOME and HOME
// (relative or walking values ignored), and the data root of a program found
// beside its Data or in an installed <prefix>/bin.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/paths.h"
#include "base/settings.h"
#include "support/scratch_folder.h"

namespace {

// One row gives both variables' values, with nullptr for an unset one, and the folder that must
// come out. An empty expected string means that neither variable gave a usable folder.
struct FolderCase {
  const char* xdg;
  const char* home;
  const char* expected;
};

// xdg, home -> folder
const FolderCase folderCases[] = {
    {"/x/config", "/home/p", "/x/config/quellbane"},
    {"/x/config/", "/home/p", "/x/config/quellbane"},
    {nullptr, "/home/p", "/home/p/.config/quellbane"},
    {"", "/home/p", "/home/p/.config/quellbane"},
    {"relative/config", "/home/p", "/home/p/.config/quellbane"},
    {"./config", "/home/p", "/home/p/.config/quellbane"},
    {"/x/../etc", "/home/p", "/home/p/.config/quellbane"},
    {"/x/./config", "/home/p", "/home/p/.config/quellbane"},
    {"/", "/home/p", "/quellbane"},
    {nullptr, "/", "/.config/quellbane"},
    {nullptr, "home/p", ""},
    {nullptr, "/home/p/..", ""},
    {nullptr, nullptr, ""},
    {"relative", "", ""},
    {"/x/..config", nullptr, "/x/..config/quellbane"},
};

// The values go in as arguments, so the real environment plays no part. Whole path components are
// judged, not substrings: "/x/../etc" falls back to HOME, while "/x/..config" is accepted.
TEST(PlayerFolder, FollowsTheXdgRulesAndIgnoresRelativeOrWalkingPaths) {
  for (const FolderCase& c : folderCases)
    EXPECT_EQ(configFolderFrom(c.xdg, c.home), c.expected)
        << "XDG_CONFIG_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
}

// The path has 5001 characters, more than Linux's PATH_MAX of 4096. It must be dropped whole in
// favour of HOME, not cut short.
TEST(PlayerFolder, ATooLongPathIsIgnored) {
  std::string longPath = "/" + std::string(5000, 'a');
  EXPECT_EQ(configFolderFrom(longPath.c_str(), "/home/p"), "/home/p/.config/quellbane");
}

// Each test builds a folder tree under the scratch folder and passes dataRootFor a program path
// inside it. The program itself is never created, so only the path and the folders decide.
class DataRoot : public ::testing::Test {
 protected:
  // With an empty root, makeFolders("run/Data") would create /run/Data at the top of the file
  // system, so a failure here stops the test body from running.
  void SetUp() override { ASSERT_FALSE(root.empty()); }
  void makeFolders(const std::string& path) {
    std::filesystem::create_directories(root + "/" + path);
  }
  // A Data folder with the font, as the generator writes it.
  void makeData(const std::string& path) {
    makeFolders(path);
    // The temporary stream creates an empty file and closes it at once; only the font's name is
    // put in place.
    std::ofstream(root + "/" + path + "/font.pcx");
  }
  ScratchFolder scratch{"paths_test"};
  const std::string& root = scratch.path;
};

// Both places hold data, so the result shows which is preferred. The root returned is the folder
// that contains Data, not Data itself.
TEST_F(DataRoot, DataBesideTheProgramWins) {
  makeData("run/Data");
  makeData("share/quellbane/Data");
  EXPECT_EQ(dataRootFor(root + "/run/quellbane"), root + "/run");
}

TEST_F(DataRoot, AnInstalledProgramReadsPrefixShare) {
  makeFolders("prefix/bin");
  makeData("prefix/share/quellbane/Data");
  EXPECT_EQ(dataRootFor(root + "/prefix/bin/quellbane"), root + "/prefix/share/quellbane");
}

TEST_F(DataRoot, AnUnrelatedDataFolderBesideTheProgramIsPassedOver) {
  makeFolders("prefix/bin/Data");  // not the game's: no font in it
  makeData("prefix/share/quellbane/Data");
  EXPECT_EQ(dataRootFor(root + "/prefix/bin/quellbane"), root + "/prefix/share/quellbane");
}

TEST_F(DataRoot, NoDataAnywhereGivesNothing) {
  makeFolders("prefix/bin");
  makeFolders("prefix/share/quellbane/Data");  // empty
  EXPECT_EQ(dataRootFor(root + "/prefix/bin/quellbane"), "");
}

// This holds only as long as nothing earlier in the same process has set the player's folder.
TEST(PlayerFiles, BeforeSetUpTheyAreTheBareNamesInTheWorkingFolder) {
  EXPECT_EQ(settingsPath(), "settings.cfg");
  EXPECT_EQ(shipDataPath(), "shipdata.cfg");
  EXPECT_EQ(lastReplayPath(), "last.qbreplay");
  EXPECT_TRUE(preparePlayerFolder());
}

}  // namespace
