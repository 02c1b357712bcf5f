// The seed corpora of the fuzz targets of the suspended game and the records
// (tests/fuzz/corpus/snapshot, tests/fuzz/corpus/records): files written by
// the game's own saving code after short games flown by the scripted pilot,
// so the fuzzers start from what a player's folder really holds. Each left
// game also gives the payload of its snapshot without the terrain (which
// the reader allows): a tenth of a megabyte rather than ten, which the
// fuzzer changes and reads hundreds of times a second.
#include <cstdio>
#include <string>

#include "app/tick.h"
#include "base/input.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/settings.h"
#include "flow/game_state.h"
#include "flow/records.h"
#include "flow/snapshot.h"
#include "flow/suspend.h"
#include "recorders.h"
#include "support/scratch_folder.h"
#include "sim/world.h"
#include "support/scripted_session.h"

namespace {

// A whole file is ten megabytes of terrain to inflate and read, a few runs a
// second: one is kept, for the terrain's checks and the file's own; the
// payloads are what the fuzzer changes most.
const struct {
  Script script;  // name, seed, survival, difficulty, maxTicks, stopAtLevel, stopAtWave
  bool wholeFile;
} leftGames[] = {
    {{"story", 7, false, 2, 300, 0, 0}, false},
    {{"survival", 15, true, 3, 600, 0, 0}, true},
};

bool keep(const std::string& from, const std::string& to) {
  std::string bytes = fileText(from), error;
  if (bytes == "<missing>" || !writeFileSafely(to, bytes, error)) {
    std::fprintf(stderr, "%s: %s\n", to.c_str(), bytes == "<missing>" ? "nothing was saved" : error.c_str());
    return false;
  }
  std::printf("[ seed ] %s: %zu bytes\n", to.c_str(), bytes.size());
  return true;
}

// A game flown for a few seconds, its menu opened with Escape, then left as
// the program leaves it at exit.
bool keepLeftGame(const std::string& directory, const Script& s, bool wholeFile) {
  std::remove(suspendedGamePath().c_str());
  recordScript(s, nullptr, 16);
  InputRecord escape = {};
  escape.clockMs = world.lastClockMs + 17;
  escape.keys = INPUT_ESCAPE;
  tickCounter = 1;
  logicTick(escape);
  suspendGame();
  std::string name = directory + "/snapshot/" + s.name;
  if (wholeFile && !keep(suspendedGamePath(), name + ".qbsave")) return false;
  GameState state = captureGame();
  state.running = true;
  state.world.terrainMask.reset();
  state.world.terrainImage.reset();
  std::string payload = unpackSnapshot(encodeSnapshot(state)), error;
  if (!writeFileSafely(name + "_no_terrain.payload", payload, error)) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return false;
  }
  std::printf("[ seed ] %s_no_terrain.payload: %zu bytes\n", name.c_str(), payload.size());
  return true;
}

// Results offered as games end: one survival game alone, then full lists.
bool keepRecords(const std::string& directory) {
  std::remove(recordsPath().c_str());
  loadRecords();
  settings.difficulty = 2;
  offerSurvivalResult(4, 61250);
  if (!keep(recordsPath(), directory + "/records/one_survival.cfg")) return false;
  for (int i = 0; i < 12; i++) {
    settings.difficulty = 1 + i % DIFFICULTIES;
    offerSurvivalResult(5 + i * 3, 90000 + i * 4321);
  }
  for (int d = 1; d <= DIFFICULTIES; d++) {
    settings.difficulty = d;
    offerStoryResult(60 * 60 * (9 + d) + d);
  }
  return keep(recordsPath(), directory + "/records/full.cfg");
}

}  // namespace

int makeFuzzSeeds(const std::string& directory) {
  for (const auto& game : leftGames)
    if (!keepLeftGame(directory, game.script, game.wholeFile)) return 1;
  return keepRecords(directory) ? 0 : 1;
}
