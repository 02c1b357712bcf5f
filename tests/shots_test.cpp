// Pictures written as PNG files: the --shot arguments the command line takes
// and refuses, the PNG's pixels at every colour depth, and the screenshot
// key's folder and names.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/replay.h"
#include "app/screenshot_key.h"
#include "app/shots.h"
#include "base/png_file.h"
#include "support/scratch_folder.h"

namespace {

class Pictures : public ::testing::Test {
 protected:
  // Allegro's bitmap calls need an installed system, and SYSTEM_NONE gives one without a window.
  // The check on system_driver keeps this from installing a second time when another suite in the
  // same process has already done it.
  static void SetUpTestSuite() {
    if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
  }
};

// A PNG's pixels as 8-bit RGB; empty when it does not decode.
std::vector<unsigned char> decodePng(const std::string& bytes, int& width, int& height) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  std::vector<unsigned char> pixels;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return pixels;
  image.format = PNG_FORMAT_RGB;
  // The size macro works from the format as well as the width and height, so the format is set
  // first: 640 x 480 at three bytes a pixel makes 921600 bytes.
  pixels.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means packed rows. When decoding breaks off halfway the buffer is emptied,
  // so callers can take an empty result as failure; width and height are still set then, but stay
  // untouched when the header is refused.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) pixels.clear();
  width = (int)image.width;
  height = (int)image.height;
  return pixels;
}

// Runs the command line; its exit status, or -1 when the program would go on.
int commandLine(std::vector<std::string> args) {
  args.insert(args.begin(), "quellbane");
  std::vector<char*> argv;
  // The pointers are taken after the program name went in, since inserting can move the strings.
  // They point into args, a copy of the caller's list, so they may be written to and last until
  // the return.
  for (std::string& a : args) argv.push_back(a.data());
  return handleCommandLine((int)argv.size(), argv.data());
}

TEST_F(Pictures, ShotArgumentsAreReadOrRefusedWithTheirReason) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t tick;
    // In an accepted row this is the whole path, which starts after the first colon:
    // 3600:shots/a:b.PNG keeps its second colon. In a refused row it is a piece of the error text.
    // 432000 is the last tick taken; the nine-digit row is refused as too long a time, the
    // ten-digit row as badly formed.
    const char* pathOrReason;
  };
  //  argument                    ok     tick  path, or a word of the reason
  const Case cases[] = {
      {"0:first.png", true, 0, "first.png"},
      {"3600:shots/a:b.PNG", true, 3600, "shots/a:b.PNG"},
      {"432000:last.png", true, 432000, "last.png"},
      {"432001:late.png", false, 0, "that long"},
      {"999999999:late.png", false, 0, "that long"},
      {"1234567890:x.png", false, 0, "TICK:FILE.png"},
      {"-5:x.png", false, 0, "TICK:FILE.png"},
      {"+5:x.png", false, 0, "TICK:FILE.png"},
      {":x.png", false, 0, "TICK:FILE.png"},
      {"12", false, 0, "TICK:FILE.png"},
      {"1e3:x.png", false, 0, "TICK:FILE.png"},
      {"60:", false, 0, ".png"},
      {"60:.png", false, 0, ".png"},
      {"60:kept.qbreplay", false, 0, ".png"},
  };
  for (const Case& c : cases) {
    ShotRequest shot;
    std::string error;
    bool ok = parseShotRequest(c.text, shot, error);
    ASSERT_EQ(ok, c.ok) << c.text << ": " << error;
    if (ok) {
      EXPECT_EQ(shot.tick, c.tick) << c.text;
      EXPECT_EQ(shot.path, c.pathOrReason) << c.text;
    } else {
      EXPECT_NE(error.find(c.pathOrReason), std::string::npos) << c.text << ": " << error;
    }
  }
}

TEST_F(Pictures, ShotsGoWithPlayInAnyOrderAndBadCommandLinesEndWithStatusTwo) {
  ScratchWorkingDirectory here("shots_options");
  ASSERT_TRUE(here.entered);
  writeFileText("game.qbreplay", "not read while the options are taken");
  // The name ends in .png, so the row that uses it is refused because it is a folder and not for
  // its ending.
  mkdir("folder.png", 0700);
  struct Case {
    std::vector<std::string> args;
    int status;
    size_t shots;
    bool withoutWindow;
  };
  const Case cases[] = {
      {{"--play", "game.qbreplay", "--shot", "60:a.png"}, -1, 1, false},
      {{"--shot", "60:a.png", "--no-window", "--shot", "0:b.png", "--play", "game.qbreplay"}, -1, 2, true},
      {{"--no-window", "--play", "game.qbreplay", "--shot", "60:a.png"}, -1, 1, true},
      {{"--shot", "60:a.png"}, 2, 0, false},
      {{"--timedemo", "game.qbreplay", "--shot", "60:a.png"}, 2, 0, false},
      {{"--play", "game.qbreplay", "--shot"}, 2, 0, false},
      {{"--play", "game.qbreplay", "--shot", "sixty:a.png"}, 2, 0, false},
      {{"--play", "game.qbreplay", "--shot", "60:folder.png"}, 2, 0, false},
      {{"--play", "game.qbreplay", "--shot", "60:no/such/folder.png"}, 2, 0, false},
      {{"--play", "game.qbreplay", "--no-window"}, 2, 0, false},
      {{"--record", "r.qbreplay", "--shot", "60:a.png"}, 2, 0, false},
  };
  for (const Case& c : cases) {
    // The requests are globals that the command line fills, so they are emptied first and the
    // counts below belong to one row alone.
    shotRequests.clear();
    shotsWithoutWindow = false;
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    testing::internal::CaptureStderr();
    int status = commandLine(c.args);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << line << said;
    if (c.status == 2) {
      EXPECT_NE(said.find("usage:"), std::string::npos) << line;
    }
    if (c.status != -1) continue;
    EXPECT_EQ(shotRequests.size(), c.shots) << line;
    EXPECT_EQ(shotsWithoutWindow, c.withoutWindow) << line;
    EXPECT_EQ(replayRequest.mode, REPLAY_PLAY) << line;
  }
  shotRequests.clear();
  shotsWithoutWindow = false;
  replayRequest = ReplayRequest{};
}

TEST_F(Pictures, PngHoldsThePicturesColoursAtEveryDepth) {
  for (int depth : {15, 16, 24, 32}) {
    BITMAP* picture = create_bitmap_ex(depth, 640, 480);
    ASSERT_NE(picture, nullptr);
    // A new bitmap's memory is not cleared; the black set here is what the corner pixel is checked
    // against at the end.
    clear_to_color(picture, makecol_depth(depth, 0, 0, 0));
    const int colours[][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {170, 120, 0}, {255, 255, 255}};
    for (int i = 0; i < 5; i++)
      rectfill(picture, i * 100, 10, i * 100 + 9, 19,
               makecol_depth(depth, colours[i][0], colours[i][1], colours[i][2]));
    int width = 0, height = 0;
    std::vector<unsigned char> rgb = decodePng(encodePng(picture), width, height);
    ASSERT_FALSE(rgb.empty()) << depth;
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    for (int i = 0; i < 5; i++) {
      // The byte offset of the middle of square i, pixel (i * 100 + 5, 15): for i = 2 it is (9600
      // + 205) * 3 = 29415.
      size_t at = ((size_t)15 * 640 + i * 100 + 5) * 3;
      for (int c = 0; c < 3; c++) {
        // 15 and 16 bits keep 5 or 6 bits of a channel.
        int allowed = depth <= 16 ? 8 : 0;
        // With 5 bits, 170 becomes 170 / 8 = 21, and 21 of 31 steps widen back to about 173, well
        // inside 8. At 24 and 32 bits no difference is allowed.
        EXPECT_NEAR(rgb[at + c], colours[i][c], allowed)
            << "depth " << depth << " colour " << i << " channel " << c;
      }
    }
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);
    destroy_bitmap(picture);
  }
}

TEST_F(Pictures, ScreenshotsGoIntoTheirFolderUnderNewNamesAndNeverOverAnother) {
  ScratchFolder scratch("screenshots");
  ASSERT_FALSE(scratch.path.empty());
  BITMAP* picture = create_bitmap_ex(32, 640, 480);
  clear_to_color(picture, makecol_depth(32, 10, 20, 30));
  std::string folder = scratch.path + "/screenshots";
  const std::time_t when = 1798864632;  // 2027-01-02 04:37:12 UTC
  // The expected names are spelled in UTC, so the zone is fixed before the first name is made;
  // tzset makes the C library take up the change.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(screenshotName(when, 1), "quellbane-20270102-043712.png");
  EXPECT_EQ(screenshotName(when, 3), "quellbane-20270102-043712-3.png");
  std::string error;
  std::string first = saveScreenshot(folder, picture, when, error);
  // The same second gives the same name, which is now taken, so the count goes up to 2.
  std::string second = saveScreenshot(folder, picture, when, error);
  EXPECT_EQ(first, folder + "/quellbane-20270102-043712.png") << error;
  EXPECT_EQ(second, folder + "/quellbane-20270102-043712-2.png") << error;
  struct stat info;
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  int width = 0, height = 0;
  std::vector<unsigned char> rgb = decodePng(fileText(first), width, height);
  ASSERT_EQ(rgb.size(), (size_t)640 * 480 * 3);
  // The blue of the bottom right pixel, byte 921599 and the last of the picture, so a shifted
  // decode would show here.
  EXPECT_EQ(rgb[3 * (640 * 479 + 639) + 2], 30);
  // A link in the way of the next name is passed over, never written through.
  std::string target = scratch.path + "/elsewhere.txt";
  writeFileText(target, "keep");
  ASSERT_EQ(symlink(target.c_str(), (folder + "/quellbane-20270102-043712-3.png").c_str()), 0);
  EXPECT_EQ(saveScreenshot(folder, picture, when, error), folder + "/quellbane-20270102-043712-4.png");
  EXPECT_EQ(fileText(target), "keep");
  // A plain file where the folder should be is said, and nothing is written.
  std::string blocked = scratch.path + "/blocked";
  writeFileText(blocked, "a file");
  EXPECT_EQ(saveScreenshot(blocked, picture, when, error), "");
  EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
  EXPECT_EQ(fileText(blocked), "a file");
  unsetenv("TZ");
  tzset();
  destroy_bitmap(picture);
}

}  // namespace
