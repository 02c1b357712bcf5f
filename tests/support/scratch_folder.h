// A folder of a test's own under /tmp, removed with all it holds when the
// test is done; and a working directory moved there for the test's life.
#pragma once

#include <string>

struct ScratchFolder {
  // A new empty folder named after `prefix`; path is "" when none could be made.
  explicit ScratchFolder(const char* prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string path;
};

// The whole of a file, or "<missing>" when it cannot be opened.
std::string fileText(const std::string& path);
// Writes `text` as the whole of a file.
void writeFileText(const std::string& path, const std::string& text);

// The scratch folder as the working directory until it goes; the previous
// working directory comes back first.
struct ScratchWorkingDirectory {
  explicit ScratchWorkingDirectory(const char* prefix);
  ~ScratchWorkingDirectory();
  ScratchWorkingDirectory(const ScratchWorkingDirectory&) = delete;
  ScratchWorkingDirectory& operator=(const ScratchWorkingDirectory&) = delete;
  bool entered = false;
  std::string previous;
  ScratchFolder folder;
};

// A fresh folder under /tmp with a link to the running program's Data (found
// from the program's own place, as the game finds it) made the working
// directory, so that whatever the game saves lands there and not beside the
// Data: the unit tests and the recorders run in one. "" when none could be
// made or no Data was found. leaveRunFolder goes back to the working
// directory it was entered from and removes it.
std::string enterRunFolder(const char* prefix);
void leaveRunFolder(const std::string& folder);
