// The Data generator: `datagen <outdir>` paints every picture and the font
// of the game from code and writes them into <outdir>. Same output each run.
#include <allegro.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audio.h"
#include "icons.h"
#include "pictures.h"

namespace {

struct Writer {
  const char* what;
  bool (*write)(const std::string&);
};

// The pictures are painted side by side on threads; only the writing of the
// files goes through Allegro, one at a time (see savePicture).
const Writer pictureWriters[] = {
    {"stomach map", writeStomachMap},
    {"brain map", writeBrainMap},
    {"heart map", writeHeartMap},
    {"vessel backdrop", writeVesselBackdrop},
    {"tissue backdrop", writeTissueBackdrop},
    {"plasma backdrop", writePlasmaBackdrop},
    {"cell textures", writeCellTextures},
    {"lettering", writeLettering},
    {"effects", writeEffects},
    {"ships", writeShips},
    {"display pictures", writeHudPictures},
    {"window icon", writeWindowIcon},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--icons") return writeIcons(argv[2]) ? 0 : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: datagen <outdir>\n");
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "datagen: cannot start Allegro\n");
    return 1;
  }
  set_color_depth(24);
  set_color_conversion(COLORCONV_NONE);
  const std::string dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);

  if (!writeFont(dir)) {
    std::fprintf(stderr, "datagen: could not write the font into %s\n", dir.c_str());
    return 1;
  }
  std::atomic<bool> ok{true};
  std::vector<std::thread> threads;
  for (const Writer& w : pictureWriters)
    threads.emplace_back([&ok, &dir, w] {
      if (!w.write(dir)) {
        std::fprintf(stderr, "datagen: could not write the %s into %s\n", w.what, dir.c_str());
        ok = false;
      }
    });
  // The sounds and music need no Allegro, so they are made alongside.
  threads.emplace_back([&ok, &dir] {
    if (!writeAudio(dir)) {
      std::fprintf(stderr, "datagen: could not write the sounds and music into %s\n", dir.c_str());
      ok = false;
    }
  });
  for (std::thread& t : threads) t.join();
  return ok ? 0 : 1;
}
