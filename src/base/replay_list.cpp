// The recordings a player can watch (see replay_list.h).
#include "base/replay_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/menu_items.h"
#include "base/replay_file.h"
#include "base/safe_file.h"

namespace {

bool endsWith(const std::string& text, const char* end) {
  size_t n = std::strlen(end);
  return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// The last game's mode from the clicks of a format 3 recording (clicks kept
// as what they do): the mode chosen before its last "Start Game"; none when
// it never started one, unknown when it began from a continued game.
int modeFromClicks(const Replay& replay) {
  if (!replay.header.startSnapshot.empty()) return -1;
  int chosen = -1, mode = REPLAY_GAME_NONE;
  for (const ReplayEvent& click : replay.events) {
    if (click.itemIndex >= 0) return -1;  // format 1 or 2: by place in the menu
    switch (click.action) {
      case ACTION_NEW_GAME: case ACTION_CONFIRM_NEW_GAME: chosen = REPLAY_GAME_STORY; break;
      case ACTION_SURVIVAL_MODE: case ACTION_CONFIRM_SURVIVAL: chosen = REPLAY_GAME_SURVIVAL; break;
      case ACTION_START_GAME: mode = chosen; break;
      default: break;
    }
  }
  return mode;
}

struct FolderFile {
  std::string name;
  int64_t time;
};

// The recordings' names in `folder` with their files' times: regular files
// only (a link is not followed), each other kind said and left out.
std::vector<FolderFile> recordingsIn(const std::string& folder, std::vector<std::string>& said) {
  std::vector<FolderFile> files;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return files;
  size_t looked = 0;
  while (dirent* entry = readdir(dir)) {
    if (++looked > REPLAY_LIST_MAX_ENTRIES) {
      said.push_back(folder + ": more than " + std::to_string(REPLAY_LIST_MAX_ENTRIES) +
                     " files; only some are listed");
      break;
    }
    std::string name = entry->d_name;
    if (name[0] == '.' || !endsWith(name, ".qbreplay")) continue;
    std::string path = folder + "/" + name;
    if (name.size() > REPLAY_LIST_MAX_NAME) {
      said.push_back(path + ": the name is too long; not listed");
      continue;
    }
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) continue;  // gone since
    if (!S_ISREG(info.st_mode)) {
      said.push_back(path + ": " + kindOfSpecialFile(info.st_mode) + ", not a recording; not listed");
      continue;
    }
    files.push_back({name, (int64_t)info.st_mtime});
  }
  closedir(dir);
  return files;
}

bool newerFirst(const ReplayListEntry& a, const ReplayListEntry& b) {
  if (a.date != b.date) return a.date > b.date;
  return a.name > b.name;
}

}  // namespace

ReplayListEntry readReplayEntry(const std::string& path, const std::string& name, int64_t fileTime) {
  ReplayListEntry entry;
  entry.path = path;
  entry.name = name;
  entry.date = fileTime;
  Replay replay;
  std::string error;
  if (!readReplayFile(path, replay, error)) {
    entry.damaged = true;
    // The reader names the path first; the list shows the reason alone.
    entry.problem = error.compare(0, path.size() + 2, path + ": ") == 0 ? error.substr(path.size() + 2) : error;
    return entry;
  }
  entry.ticks = (uint32_t)replay.ticks.size();
  const ReplaySummary& summary = replay.header.summary;
  if (summary.known) {
    entry.mode = summary.mode;
    entry.level = summary.level;
    entry.wave = summary.wave;
    entry.won = summary.won;
    if (summary.savedAt > 0) entry.date = summary.savedAt;
  } else {
    entry.mode = modeFromClicks(replay);
  }
  return entry;
}

std::vector<ReplayListEntry> listReplays(const std::string& lastPath, const std::string& folder,
                                         std::vector<std::string>& said) {
  std::vector<ReplayListEntry> list;
  struct stat info;
  if (!lastPath.empty() && lstat(lastPath.c_str(), &info) == 0) {
    if (S_ISREG(info.st_mode)) {
      size_t slash = lastPath.rfind('/');
      list.push_back(readReplayEntry(lastPath, slash == std::string::npos ? lastPath : lastPath.substr(slash + 1),
                                     (int64_t)info.st_mtime));
      list.back().last = true;
    } else {
      said.push_back(lastPath + ": " + kindOfSpecialFile(info.st_mode) + ", not a recording; not listed");
    }
  }
  std::vector<FolderFile> files = folder.empty() ? std::vector<FolderFile>() : recordingsIn(folder, said);
  // Only the newest are read, so a folder of thousands cannot stall the page.
  std::sort(files.begin(), files.end(), [](const FolderFile& a, const FolderFile& b) {
    return a.time != b.time ? a.time > b.time : a.name > b.name;
  });
  if (files.size() > REPLAY_LIST_MAX_FILES) {
    said.push_back(folder + ": " + std::to_string(files.size() - REPLAY_LIST_MAX_FILES) +
                   " older recordings are not listed (the newest " +
                   std::to_string(REPLAY_LIST_MAX_FILES) + " are)");
    files.resize(REPLAY_LIST_MAX_FILES);
  }
  for (const FolderFile& file : files) list.push_back(readReplayEntry(folder + "/" + file.name, file.name, file.time));
  for (const ReplayListEntry& entry : list)
    if (entry.damaged) said.push_back(entry.path + ": " + entry.problem + "; listed as damaged");
  std::stable_sort(list.begin(), list.end(), newerFirst);
  return list;
}

std::string keptReplayName(std::time_t when, int count) {
  std::tm local = {};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  std::string name = stamp;
  if (count > 1) name += "-" + std::to_string(count);
  return name + ".qbreplay";
}
