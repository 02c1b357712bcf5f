// The unit tests run in a scratch folder of their own that links to the run
// folder's Data, so that the settings and unlocks which the game now saves as
// soon as a menu test changes an option or a soak wins a ship never land in
// build/run, where a player starting the game would find them.
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string scratchFolder;

class ScratchWorkingFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here)) return;
    char pattern[] = "/tmp/quellbane_tests.XXXXXX";
    if (!mkdtemp(pattern)) return;
    scratchFolder = pattern;
    std::string data = std::string(here) + "/Data";
    if (symlink(data.c_str(), (scratchFolder + "/Data").c_str()) != 0 ||
        chdir(scratchFolder.c_str()) != 0)
      scratchFolder.clear();
  }
  void TearDown() override {
    if (scratchFolder.empty()) return;
    std::error_code ignored;
    if (chdir("/tmp") == 0) std::filesystem::remove_all(scratchFolder, ignored);
  }
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new ScratchWorkingFolder);

TEST(ScratchFolder, TestsRunBesideALinkToTheData) {
  ASSERT_FALSE(scratchFolder.empty());
  char here[PATH_MAX];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  EXPECT_EQ(std::string(here), scratchFolder);
  struct stat info;
  EXPECT_EQ(stat("Data/font.pcx", &info), 0);
}

}  // namespace
