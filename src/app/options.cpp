// The command line (see options.h). The version comes from the build
// (QUELLBANE_VERSION, the project version in CMakeLists.txt).
#include "app/options.h"

#include <cstdio>
#include <cstring>

#ifndef QUELLBANE_VERSION
#define QUELLBANE_VERSION "unknown"
#endif

int handleCommandLine(int argc, char** argv) {
  if (argc < 2) return -1;
  const char* option = argv[1];
  if (argc == 2 && (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0)) {
    std::printf(
        "usage: quellbane [--help | --version]\n"
        "A 2D action game: a small ship against living cells inside an organ.\n"
        "Settings are kept in $XDG_CONFIG_HOME/quellbane (~/.config/quellbane) when\n"
        "installed, or beside Data/ when started from a folder that holds it.\n"
        "See quellbane(6) for the controls.\n");
    return 0;
  }
  if (argc == 2 && std::strcmp(option, "--version") == 0) {
    std::printf("quellbane %s\n", QUELLBANE_VERSION);
    return 0;
  }
  std::fprintf(stderr, "quellbane: unknown argument '%s' (try --help)\n", option);
  return 2;
}
