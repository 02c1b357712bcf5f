// Where the game's files live (see paths.h): the choice between the folder
// the game was started from and an installed layout, and the player's folder.
#include "base/paths.h"

#include "base/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Installed: the player's files go to playerFolder; otherwise they sit in the
// working folder under their bare names.
bool installedLayout = false;
std::string playerFolder;

bool isFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An absolute path of sensible length whose parts are all names: no "." or
// "..", which could walk the files somewhere the variable does not say.
bool isPlainAbsolutePath(const char* path) {
  if (!path || path[0] != '/') return false;
  size_t length = std::strlen(path);
  if (length >= PATH_MAX - 64) return false;
  for (size_t start = 0; start < length;) {
    while (start < length && path[start] == '/') start++;
    size_t end = start;
    while (end < length && path[end] != '/') end++;
    std::string part(path + start, end - start);
    if (part == "." || part == "..") return false;
    start = end;
  }
  return true;
}

// "/" alone becomes "", so a name can be put after it with one slash.
std::string withoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// A folder holds the game's data when its Data/ has the font, the first file
// start-up reads; an unrelated folder that happens to be called Data (say
// ~/Data, with the game started from the home folder) does not count.
bool holdsGameData(const std::string& root) {
  struct stat info;
  return stat((root + "/Data/font.pcx").c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string parentFolder(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string playerFile(const char* name) {
  if (!installedLayout) return name;
  if (playerFolder.empty()) return "";
  return playerFolder + "/" + name;
}

}  // namespace

std::string configFolderFrom(const char* xdgConfigHome, const char* home) {
  if (isPlainAbsolutePath(xdgConfigHome)) return withoutTrailingSlashes(xdgConfigHome) + "/quellbane";
  if (isPlainAbsolutePath(home)) return withoutTrailingSlashes(home) + "/.config/quellbane";
  return "";
}

std::string dataRootFor(const std::string& exePath) {
  std::string exeFolder = parentFolder(exePath);
  if (holdsGameData(exeFolder)) return exeFolder;
  std::string shared = parentFolder(exeFolder) + "/share/quellbane";
  if (shared.compare(0, 2, "//") == 0) shared.erase(0, 1);
  if (holdsGameData(shared)) return shared;
  return "";
}

std::string programDataRoot() {
  char exe[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length <= 0) return "";
  exe[length] = '\0';
  return dataRootFor(exe);
}

bool setUpFileLocations() {
  if (holdsGameData(".")) return true;
  std::string root = programDataRoot();
  if (root.empty() || chdir(root.c_str()) != 0) {
    std::fprintf(stderr,
                 "Quellbane: no Data folder in the working folder, beside the program or in "
                 "<prefix>/share/quellbane\n");
    return false;
  }
  installedLayout = true;
  playerFolder = configFolderFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (playerFolder.empty())
    std::fprintf(stderr,
                 "Quellbane: neither XDG_CONFIG_HOME nor HOME is an absolute folder; "
                 "settings will not be kept\n");
  return true;
}

std::string settingsPath() { return playerFile("settings.cfg"); }
std::string shipDataPath() { return playerFile("shipdata.cfg"); }
std::string lastReplayPath() { return playerFile("last.qbreplay"); }
std::string recordsPath() { return playerFile("records.cfg"); }
std::string replaysFolderPath() { return playerFile("replays"); }

std::string suspendedGamePath() { return playerFile("suspended.qbsave"); }
std::string screenshotFolderPath() { return playerFile("screenshots"); }

bool preparePlayerFolder() {
  if (!installedLayout) return true;
  if (playerFolder.empty()) return false;
  static bool failed = false;
  if (failed) return false;
  // Each missing part is made in turn, as mkdir -p would, without a shell.
  int error = 0;
  for (size_t slash = playerFolder.find('/', 1);; slash = playerFolder.find('/', slash + 1)) {
    std::string part = playerFolder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = errno;
      break;
    }
    if (slash == std::string::npos) break;
  }
  if (isFolder(playerFolder)) return true;
  std::fprintf(stderr, "Quellbane: cannot create the settings folder %s (%s); settings are not kept\n",
               playerFolder.c_str(), std::strerror(error ? error : ENOTDIR));
  failed = true;
  return false;
}
