// The command line (see options.h). The version comes from the build
// (QUELLBANE_VERSION, the project version in CMakeLists.txt).
#include "app/options.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/shots.h"
#include "base/data_check.h"
#include "base/safe_file.h"

#ifndef QUELLBANE_VERSION
// Stands in when the build defines no version, so the file still compiles and --version prints
// "quellbane unknown".
#define QUELLBANE_VERSION "unknown"
#endif

namespace {

// Printed by both printHelp and refuse. It ends with its own newline, so neither adds one.
const char usage[] =
    "usage: quellbane [--help | --version]\n"
    "       quellbane [--record FILE]\n"
    "       quellbane --play FILE [--shot TICK:FILE.png ...] [--no-window]\n"
    "       quellbane --timedemo FILE [--no-window] [--trace FILE]\n";

namespace {

void printHelp() {
  std::printf("%s", usage);
  // This text is itself the printf format, so a percent sign added to it must be doubled.
  std::printf(
      "A 2D action game: a small ship against living cells inside an organ.\n"
      "Every session is recorded to last.qbreplay beside the settings;\n"
      "  --record FILE       also keep this session's recording as FILE\n"
      "  --play FILE         play a recording in the window (Escape ends it)\n"
      "  --timedemo FILE     play a recording as fast as possible and print timings\n"
      "  --shot TICK:FILE.png  with --play: write the frame of that tick as a PNG\n"
      "                      (several allowed) and end after the last\n"
      "  --no-window         with --timedemo: run the logic only, without a window;\n"
      "                      with --play and --shot: draw the pictures without one\n"
      "  --trace FILE        with --timedemo: write each tick's times to FILE\n"
      "Settings are kept in $XDG_CONFIG_HOME/quellbane (~/.config/quellbane) when\n"
      "installed, or beside Data/ when started from a folder that holds it.\n"
      "See quellbane(6) for the controls.\n");
}

}  // namespace

// A one-line reason and the usage on stderr; the exit status for it.
int refuse(const std::string& reason) {
  std::fprintf(stderr, "quellbane: %s\n%s", reason.c_str(), usage);
  // Any status of 0 or more makes run() return before start-up.
  return 2;
}

// Why `path` cannot be a recording to play, or "".
std::string replayFileProblem(const std::string& path) {
  // Null means nothing is wrong. Otherwise the wording itself picks the message below, so
  // rewording those texts in regularFileProblem changes what is printed here.
  const char* problem = regularFileProblem(path.c_str());
  if (!problem) return "";
  if (std::strcmp(problem, "missing") == 0) return "no such replay file: " + path;
  if (std::strncmp(problem, "a ", 2) != 0) return path + " is " + problem;  // not readable
  return path + " is " + problem + ", not a replay file";
}

}  // namespace

// Returns an exit status to end with, or -1 to carry on. Choices gather in locals and reach the
// globals only after the last check, so a refused command line leaves replayRequest and the shot
// globals as they were.
int handleCommandLine(int argc, char** argv) {
  if (argc < 2) return -1;
  const char* first = argv[1];
  // Help and version count only as the sole argument; beside others they reach the loop below and
  // are refused as unknown options.
  if (argc == 2 && (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0)) {
    printHelp();
    return 0;
  }
  if (argc == 2 && std::strcmp(first, "--version") == 0) {
    std::printf("quellbane %s\n", QUELLBANE_VERSION);
    return 0;
  }
  ReplayRequest request;
  std::vector<ShotRequest> shots;
  // --no-window is a flag that may stand anywhere, even between an option and
  // its file; the rest are options that each take the next argument.
  bool noWindow = false;
  // The arguments without the flag: "--play --no-window a" becomes "--play", "a", which the loop
  // below reads as a pair.
  std::vector<std::string> args;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--no-window") == 0)
      noWindow = true;
    else
      args.push_back(argv[i]);
  }
  for (size_t i = 0; i < args.size(); i++) {
    const std::string& option = args[i];
    bool takesFile = option == "--record" || option == "--play" || option == "--timedemo" ||
                     option == "--trace";
    // Tested before the missing-value check, so a mistyped last option is reported as unknown.
    if (!takesFile && option != "--shot") return refuse("unknown option '" + option + "'");
    if (i + 1 >= args.size())
      return refuse(option == "--shot" ? "--shot needs TICK:FILE.png" : option + " needs a file name");
    // Taken as it stands, even if it looks like an option: "--record --play" records to a file
    // named "--play".
    const std::string& file = args[++i];
    if (option == "--shot") {
      ShotRequest shot;
      std::string error;
      if (!parseShotRequest(file, shot, error)) return refuse(error);
      if (const char* problem = saveTargetProblem(shot.path.c_str(), false))
        return refuse("cannot write a picture to " + shot.path + ": it is " + problem);
      shots.push_back(shot);
      continue;
    }
    if (option == "--record") {
      // Said now, before a whole session is played for nothing.
      if (const char* problem = saveTargetProblem(file.c_str(), false))
        return refuse("cannot record to " + file + ": it is " + problem);
      // Given twice, the last path wins, though each one is checked.
      request.recordPath = file;
      continue;
    }
    if (option == "--trace") {
      if (const char* problem = saveTargetProblem(file.c_str(), false))
        return refuse("cannot write the trace to " + file + ": it is " + problem);
      request.tracePath = file;
      continue;
    }
    // A repeated --play is refused here too, as the mode is already set.
    if (request.mode != REPLAY_NONE) return refuse("only one of --play and --timedemo at a time");
    if (std::string problem = replayFileProblem(file); !problem.empty()) return refuse(problem);
    request.mode = option == "--play" ? REPLAY_PLAY : REPLAY_TIMEDEMO;
    request.playPath = file;
  }
  // Combinations are judged after the loop, so options may come in any order.
  if (!shots.empty() && request.mode != REPLAY_PLAY) return refuse("--shot goes with --play");
  if (noWindow && request.mode != REPLAY_TIMEDEMO && shots.empty())
    return refuse("--no-window goes with --timedemo, or with --play and --shot");
  if (!request.tracePath.empty() && request.mode != REPLAY_TIMEDEMO)
    return refuse("--trace goes with --timedemo");
  // Must follow the two checks above: they compare with REPLAY_TIMEDEMO, and switching earlier
  // would refuse --timedemo with --no-window.
  if (noWindow && request.mode == REPLAY_TIMEDEMO) request.mode = REPLAY_TIMEDEMO_HEADLESS;
  if (request.mode != REPLAY_NONE && !request.recordPath.empty())
    return refuse("--record cannot be used while playing a recording");
  replayRequest = request;
  shotRequests = shots;
  // Stays false for a headless timedemo, which has no shots and is told apart by its mode.
  shotsWithoutWindow = noWindow && !shots.empty();
  return -1;
}
