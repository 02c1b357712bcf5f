// The kept recordings: whole sessions through the program's own recording
// code, flown by the replay tests' scripted pilot, each written as a player's
// recording is written.
#include <cstdio>
#include <string>
#include <vector>

#include "base/replay_file.h"
#include "base/session.h"
#include "flow/survival.h"
#include "recorders.h"
#include "sim/state.h"
#include "sim/world.h"
#include "support/scripted_session.h"

namespace {

// name, seed, survival, difficulty, maxTicks, stopAtLevel, stopAtWave.
const Script keptScripts[] = {
    {"story_level_1", 11, false, 1, 20000, 2, 0},
    {"story_final_cell", 27, false, 1, 60000, 0, 0},
    {"survival_wave_11", 15, true, 1, 60000, 0, 11},
};

}  // namespace

std::vector<std::string> keptRecordingNames() {
  std::vector<std::string> all;
  for (const Script& s : keptScripts) all.push_back(s.name);
  return all;
}

int makeKeptRecording(const std::string& directory, const std::string& name) {
  for (const Script& s : keptScripts) {
    if (name != s.name) continue;
    Replay made = recordScript(s, nullptr);
    std::string path = directory + "/" + s.name + ".qbreplay";
    std::string bytes = encodeReplay(made), error;
    if (!writeFileSafely(path, bytes, error)) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    std::printf("[ recorded ] %s: %zu ticks, level %d wave %d screen %d, %zu bytes\n", s.name,
                made.ticks.size(), world.level, world.wave, world.screenMode, bytes.size());
    return 0;
  }
  std::fprintf(stderr, "no kept recording named %s\n", name.c_str());
  return 2;
}
