// The screenshot key (see screenshot_key.h).
#include "app/screenshot_key.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/paths.h"
#include "base/png_file.h"

namespace {

// The folder exists, or is made (private, as the player's folder is); a
// link to a folder the player made is followed.
bool makeFolder(const std::string& folder, std::string& error) {
  struct stat info;
  if (stat(folder.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    error = folder + " is not a folder";
    return false;
  }
  if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
    // A failed mkdir with EEXIST means something already holds the name, perhaps made since the
    // first stat, so a second look decides: only a folder, or a link to one, will do.
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
  }
  error = "cannot create " + folder + ": " + std::strerror(errno);
  return false;
}

bool nameTaken(const std::string& path) {
  struct stat info;
  // lstat looks at a link itself, so even a link that points nowhere counts as a taken name.
  return lstat(path.c_str(), &info) == 0;
}

// Far more than one second's worth of presses.
constexpr int MAX_NAMES_A_SECOND = 1000;

}  // namespace

std::string screenshotName(std::time_t when, int count) {
  std::tm local = {};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = std::string("quellbane-") + stamp;
  // The first picture of a second has no count; the second ends in "-2".
  if (count > 1) name += "-" + std::to_string(count);
  return name + ".png";
}

std::string saveScreenshot(const std::string& folder, BITMAP* picture, std::time_t when,
                           std::string& error) {
  if (!makeFolder(folder, error)) return "";
  for (int count = 1; count <= MAX_NAMES_A_SECOND; count++) {
    std::string path = folder + "/" + screenshotName(when, count);
    if (nameTaken(path)) continue;
    // A failed write ends the search at once; only a taken name moves on to the next count.
    if (!savePng(path, picture, error)) return "";
    return path;
  }
  error = "too many screenshots in one second in " + folder;
  return "";
}

void takeScreenshotOnKey(BITMAP* picture) {
  static bool wasDown = false;
  bool down = key[KEY_F12];
  bool pressed = down && !wasDown;
  // Stored on every call, before the early return, so a key held over many frames gives one
  // picture and its release readies the next press.
  wasDown = down;
  if (!pressed) return;
  std::string folder = screenshotFolderPath();
  // Stands as the reason when saveScreenshot is never reached: no folder path, or
  // preparePlayerFolder failed.
  std::string error = "there is no folder for the player's files";
  std::string path;
  if (!folder.empty() && preparePlayerFolder()) path = saveScreenshot(folder, picture, std::time(nullptr), error);
  if (path.empty())
    std::fprintf(stderr, "Quellbane: no screenshot: %s\n", error.c_str());
  else
    std::printf("Quellbane: screenshot saved as %s\n", path.c_str());
  std::fflush(stdout);
}
