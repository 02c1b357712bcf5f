// The recorders' command line. Each runs in a scratch folder beside a link
// to the Data next to the program (build/run), as the unit tests do, so that
// a ship won on the way is not saved where a player would find it.
//   recorders golden DIR     plays and writes every golden game into DIR
//   recorders rehash DIR     makes the checkpoints of the golden games in DIR anew
//   recorders replays DIR    writes the kept recordings into DIR
//   recorders seeds DIR      writes the suspended game's and records' fuzz seeds into DIR
#include <allegro.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "recorders.h"
#include "support/scratch_folder.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: recorders golden DIR | rehash DIR | replays DIR [NAME] | seeds DIR\n"
               "  golden   play and write every golden game into DIR (tests/data/golden)\n"
               "  rehash   make the checkpoints of the golden games in DIR anew\n"
               "  replays  write the kept recordings (or only NAME) into DIR (tests/data/replays)\n"
               "  seeds    write the seeds of the suspended game's and the records' fuzz targets\n"
               "           into DIR/snapshot and DIR/records (tests/fuzz/corpus)\n");
  return 2;
}

// Each kept recording starts in a fresh process, as a player's recording does.
int makeEachKeptRecording(const std::string& directory) {
  for (const std::string& name : keptRecordingNames()) {
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
      int status = makeKeptRecording(directory, name);
      std::fflush(nullptr);
      _exit(status);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "recording %s failed\n", name.c_str());
      return 1;
    }
  }
  return 0;
}

int run(const std::string& command, const std::string& directory, const std::string& name) {
  if (command == "golden") return recordGoldenGames(directory);
  if (command == "rehash") return rehashGoldenGames(directory);
  if (command == "seeds") return makeFuzzSeeds(directory);
  if (command == "replays")
    return name.empty() ? makeEachKeptRecording(directory) : makeKeptRecording(directory, name);
  return usage();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return usage();
  std::error_code error;
  std::string directory = std::filesystem::absolute(argv[2], error).string();
  if (error || !std::filesystem::is_directory(directory)) {
    std::fprintf(stderr, "%s is not a folder\n", argv[2]);
    return 2;
  }
  std::string folder = enterRunFolder("quellbane_recorders");
  if (folder.empty()) {
    std::fprintf(stderr, "no Data beside the program: run the build first\n");
    return 1;
  }
  int status = run(argv[1], directory, argc == 4 ? argv[3] : "");
  leaveRunFolder(folder);
  return status;
}
END_OF_MAIN()
