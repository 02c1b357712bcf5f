// "Save Replay" and the Replays page (see replays_page.h).
#include "app/replays_page.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "app/display.h"
#include "app/read_input.h"
#include "app/recording_player.h"
#include "app/replay.h"
#include "app/screenshot_key.h"
#include "app/tick.h"
#include "base/assets.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/paths.h"
#include "base/replay_file.h"
#include "base/replay_list.h"
#include "base/session.h"
#include "base/signals.h"
#include "base/sound.h"
#include "flow/game_state.h"
#include "front/frame.h"
#include "front/menu.h"
#include "front/replays_page.h"
#include "sim/world.h"

namespace {

// The folder exists, or is made private as the player's folder is; a link
// to a folder the player made is followed.
bool makeFolder(const std::string& folder, std::string& error) {
  struct stat info;
  if (stat(folder.c_str(), &info) != 0 && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = "cannot create " + folder + ": " + std::strerror(errno);
    return false;
  }
  if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
  error = folder + " is not a folder";
  return false;
}

bool nameTaken(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Far more than one second's worth of presses.
constexpr int MAX_NAMES_A_SECOND = 1000;

void keepReplayFromBox() {
  session.keepReplayRequested = false;
  if (session.playback) return;  // a playback never writes the player's files
  std::string error = "there is no folder for the player's files";
  std::string folder = replaysFolderPath(), path;
  if (sessionRecordingFull())
    error = "the session is longer than a recording holds";
  else if (!folder.empty() && preparePlayerFolder())
    path = keepSessionReplay(folder, std::time(nullptr), error);
  if (path.empty()) {
    std::fprintf(stderr, "Quellbane: the replay was not kept: %s\n", error.c_str());
    std::snprintf(session.replayNote, sizeof session.replayNote, "The replay could not be kept");
    return;
  }
  std::printf("Quellbane: replay kept as %s\n", path.c_str());
  std::fflush(stdout);
  size_t slash = path.rfind('/');
  std::snprintf(session.replayNote, sizeof session.replayNote, "Replay kept as %s",
                path.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
}

// The lines about files left out or damaged, each said once a run.
std::vector<ReplayListEntry> readList() {
  static std::set<std::string> told;
  std::vector<std::string> said;
  std::vector<ReplayListEntry> list = listReplays(lastReplayPath(), replaysFolderPath(), said);
  for (const std::string& line : said)
    if (told.insert(line).second) std::fprintf(stderr, "Quellbane: %s\n", line.c_str());
  return list;
}

// Plays a row's recording in the window, inside the session (the game that
// was running waits as it was); what the page says afterwards.
std::string playEntry(const ReplayListEntry& entry) {
  std::printf("Quellbane: playing %s\n", entry.path.c_str());
  std::fflush(stdout);
  int status = playRecordingFile(entry.path);
  std::fflush(stdout);  // the playback's last line
  if (status == 2) return "That recording cannot be played (see the terminal)";
  return status == 0 ? "" : "That recording did not play as it was made (see the terminal)";
}

bool escapePressed(bool& wasDown) {
  bool down = keyHeld(readInput(), INPUT_ESCAPE);
  bool pressed = down && !wasDown;
  wasDown = down;
  return pressed;
}

// The page's loop: it draws the frozen game behind the page and runs no tick.
void runReplaysPage() {
  session.replaysPageRequested = false;
  if (session.playback) return;
  GameState game = captureGame();
  std::vector<ReplayListEntry> list = readList();
  int page = 0;
  std::string note;
  clearMenu();
  openReplaysPage(list, page, note);
  bool escapeDown = true;  // a held key does not leave at once
  while (!shutdownRequested()) {
    tickCounter = 0;
    MenuItem* clicked = drawFrame(readPointer());
    showPicture(session.backBuffer);
    takeScreenshotOnKey(session.backBuffer);  // F12, as in every other page
    if (escapePressed(escapeDown)) break;
    if (clicked && !clicked->disabled) {
      int action = clicked->action, direction = itemDirection(clicked);
      playDirect(assets.selectSound);
      if (action == ACTION_REPLAYS_BACK) break;
      if (action == ACTION_REPLAYS_TURN) page += direction;
      size_t chosen = (size_t)page * REPLAY_ROWS_PER_PAGE + (size_t)(action - ACTION_PLAY_REPLAY);
      if (action >= ACTION_PLAY_REPLAY && action <= ACTION_PLAY_REPLAY_LAST && chosen < list.size()) {
        note = playEntry(list[chosen]);
        list = readList();
        escapeDown = true;  // the Escape that ended the playback
      }
      clearMenu();
      openReplaysPage(list, page, note);
    }
    waitForTick();
  }
  restoreGame(game);
  tickCounter = 0;
}

}  // namespace

std::string keepSessionReplay(const std::string& folder, std::time_t when, std::string& error) {
  if (session.playback) {
    error = "a playback keeps nothing";
    return "";
  }
  if (!makeFolder(folder, error)) return "";
  for (int count = 1; count <= MAX_NAMES_A_SECOND; count++) {
    std::string path = folder + "/" + keptReplayName(when, count);
    if (nameTaken(path)) continue;
    if (!writeFileSafely(path, encodeReplay(sessionRecording()), error)) return "";
    return path;
  }
  error = "too many replays kept in one second in " + folder;
  return "";
}

void carryOutProgramRequests() {
  if (session.keepReplayRequested) keepReplayFromBox();
  if (session.replaysPageRequested) runReplaysPage();
}
