// The unit tests run in a scratch folder of their own that links to the
// program's Data (found from the test program's own place, as the game finds
// its Data), so that they run from any folder, and the settings and unlocks
// which the game saves as soon as a menu test changes an option or a soak
// wins a ship never land in build/run, where a player would find them.
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/scratch_folder.h"

namespace {

std::string scratchFolder;

class ScratchWorkingFolder : public ::testing::Environment {
 public:
  void SetUp() override { scratchFolder = enterRunFolder("quellbane_tests"); }
  void TearDown() override { leaveRunFolder(scratchFolder); }
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new ScratchWorkingFolder);

TEST(ScratchFolder, TestsRunBesideALinkToTheData) {
  ASSERT_FALSE(scratchFolder.empty()) << "no Data beside the test program";
  char here[PATH_MAX];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  EXPECT_EQ(std::string(here), scratchFolder);
  struct stat info;
  EXPECT_EQ(stat("Data/font.pcx", &info), 0);
}

}  // namespace
