// Scratch folders for tests that read and write files.
#include "support/scratch_folder.h"

#include "base/paths.h"

#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

// Makes temporary folders under /tmp with mkdtemp, which turns the XXXXXX of a writable,
// null-terminated name into a unique one, and takes them away again with all they hold. The two
// types do this by lifetime, the second also moving the process there and back. enterRunFolder and
// leaveRunFolder do it as a pair of calls sharing one remembered directory, so a second enter
// before the leave would overwrite the way back.
ScratchFolder::ScratchFolder(const char* prefix) {
  std::string pattern = std::string("/tmp/") + prefix + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data())) path = name.data();
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

ScratchWorkingDirectory::ScratchWorkingDirectory(const char* prefix) : folder(prefix) {
  std::error_code error;
  previous = std::filesystem::current_path(error).string();
  // True only if all three steps worked; the destructor leaves the working directory alone
  // otherwise.
  entered = !folder.path.empty() && !error && chdir(folder.path.c_str()) == 0;
}

ScratchWorkingDirectory::~ScratchWorkingDirectory() {
  // The folder member is destroyed after this body, so the process has left the directory before
  // it is removed.
  if (entered && chdir(previous.c_str()) != 0) std::abort();
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFileText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

namespace {
// Where enterRunFolder was called from, for leaveRunFolder to go back to:
// the tests that follow in the same process read paths from there.
std::string folderBeforeRun;
}  // namespace

std::string enterRunFolder(const char* prefix) {
  std::string root = programDataRoot();
  if (root.empty()) return "";
  std::string pattern = std::string("/tmp/") + prefix + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return "";
  std::string folder = name.data();
  std::string data = root + "/Data";
  char here[4096];
  folderBeforeRun = getcwd(here, sizeof here) ? here : "/tmp";
  if (symlink(data.c_str(), (folder + "/Data").c_str()) != 0 || chdir(folder.c_str()) != 0) {
    std::error_code ignored;
    // remove_all deletes the Data link itself and doesn't follow it, so the real Data stays.
    std::filesystem::remove_all(folder, ignored);
    return "";
  }
  return folder;
}

void leaveRunFolder(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  std::string back = folderBeforeRun.empty() ? "/tmp" : folderBeforeRun;
  // If neither directory can be entered, the folder is kept rather than removed from under the
  // process.
  if (chdir(back.c_str()) == 0 || chdir("/tmp") == 0) std::filesystem::remove_all(folder, ignored);
}
