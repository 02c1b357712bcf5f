// The suspended game (see suspend.h).
#include "flow/suspend.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "base/menu_items.h"
#include "base/paths.h"
#include "base/replay_file.h"
#include "base/safe_file.h"
#include "base/session.h"
#include "flow/snapshot.h"
#include "sim/state.h"
#include "sim/world.h"

namespace {

// A file that cannot be continued is moved out of the way, so it is reported
// once and never offered again.
void setAside(const std::string& path, const std::string& why) {
  std::string aside = path + ".damaged";
  std::fprintf(stderr, "quellbane: the suspended game %s cannot be continued (%s); set aside as %s\n",
               path.c_str(), why.c_str(), aside.c_str());
  if (std::rename(path.c_str(), aside.c_str()) != 0) std::remove(path.c_str());
}

// The file's bytes; false when there is none. A folder, FIFO or device in
// its place is the player's: start-up has said it is never replaced, and it
// stays where it is (moving it would be doing to it what a save never may).
// A file that cannot be read is set aside.
bool readSuspended(const std::string& path, std::string& bytes) {
  errno = 0;
  if (readRegularFile(path.c_str(), SNAPSHOT_MAX_FILE_BYTES, bytes)) return true;
  if (errno == ENOENT) return false;
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return false;
  setAside(path, "it is not a readable file");
  return false;
}

}  // namespace

bool gameUnderWay() {
  return world.screenMode == SCREEN_PLAYING && session.currentMenu != MENU_SURVIVAL_OVER &&
         session.currentMenu != MENU_STORY_OVER;
}

void suspendGame() {
  if (session.playback || !gameUnderWay()) return;
  GameState state = captureGame();
  state.running = true;  // it was ending this run, not the game
  std::string path = suspendedGamePath(), error;
  if (path.empty() || !preparePlayerFolder()) return;
  if (!writeFileSafely(path, encodeSnapshot(state), error))
    std::fprintf(stderr, "quellbane: the game could not be kept: %s\n", error.c_str());
}

void forgetSuspendedGame() {
  // The menu changes in a playback as it did in the session; the file is
  // the player's and stays.
  session.continueOffered = false;
  if (session.playback) return;
  std::string path = suspendedGamePath();
  if (!path.empty()) std::remove(path.c_str());
}

bool suspendedGameThere() {
  std::string path = suspendedGamePath(), bytes;
  if (path.empty() || !readSuspended(path, bytes)) return false;
  // The header is read at start; every field at "Continue".
  std::string problem = snapshotHeaderProblem(bytes);
  if (!problem.empty()) {
    setAside(path, problem);
    return false;
  }
  return true;
}

bool readSuspendedGame(GameState& state) {
  std::string path = suspendedGamePath(), bytes, error;
  if (path.empty() || !readSuspended(path, bytes)) return false;
  if (!decodeSnapshot(bytes, state, error)) {
    setAside(path, error);
    return false;
  }
  session.continuedFrom = bytes;
  return true;
}
