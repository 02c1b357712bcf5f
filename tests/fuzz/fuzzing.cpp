// What the fuzz targets share; see fuzzing.h.
#include "fuzzing.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string scratchFolder;

void removeScratchFolder() {
  std::error_code ignored;
  // Steps out of the folder before deleting it; the error code keeps a failed removal from
  // throwing during exit.
  if (chdir("/") == 0) std::filesystem::remove_all(scratchFolder, ignored);
}

}  // namespace

void setUpFuzzing() {
  static bool done = false;
  if (done) return;
  done = true;
  install_allegro(SYSTEM_NONE, &errno, std::atexit);
  set_color_depth(24);
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/quellbane_fuzz_XXXXXX";
  // mkdtemp overwrites the six X's in place, so from here on pattern holds the real folder name.
  if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
  scratchFolder = pattern;
  std::atexit(removeScratchFolder);
}

void writeWholeFile(const char* path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path, "wb");
  if (!file) std::abort();
  // With size 0 nothing is written, and the "wb" open has already left an empty file.
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}
