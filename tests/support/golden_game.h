// Golden games: whole games recorded tick by tick (the input the logic tick
// saw, the menu clicks made between ticks, the world hash every 1000 ticks),
// their text file format and the fresh world a recording starts from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/tick.h"
#include "base/replay_file.h"
#include "flow/world.h"
#include "sim/world.h"
#include "support/frame_pictures.h"
#include "support/story_world.h"
#include "support/tick_harness.h"

// A golden game is a recording as the program keeps one (base/replay_file.h):
// the header a session starts with (seed, clock, settings, unlocked ships),
// every tick's InputRecord and the menu clicks as action and direction, in a
// text form; with the world hash at checkpoints instead of only at the end.
struct GoldenGame {
  std::string name;
  bool survival = false;  // what the game plays and the ship model it flies,
  int model = 1;          // for the reader (the clicks choose them)
  Replay record;          // finalHash unused: the checkpoints hold the hashes
  // The world hash after the tick of that number.
  struct Checkpoint {
    int tick;
    uint64_t hash;
  };
  std::vector<Checkpoint> checkpoints;
  int ticks() const { return (int)record.ticks.size(); }
};
using GoldenCheckpoint = GoldenGame::Checkpoint;

// The header a golden game starts from by default: seed 1, the clock at
// 1000000, default settings, only model 1 unlocked.
ReplayHeader goldenHeader();

constexpr int kCheckpointEvery = 1000;
// Checkpoints fall after tick 0, 1000, 2000, ... and after the last tick.
inline bool isCheckpoint(int tick, int ticks) {
  return tick % kCheckpointEvery == 0 || tick == ticks - 1;
}

std::string formatGolden(const GoldenGame& game);
// False with the reason in `error` when the text is not a golden game.
bool parseGolden(const std::string& text, GoldenGame& game, std::string& error);

// Presses the enabled button of the open screen that carries `action` and
// steps in `direction` (itemDirection), as a recorded click is played.
bool chooseAction(int action, int direction = 0);
// Plays a recorded click; false when its button is not there.
bool applyClick(const ReplayEvent& click);


// The world a golden game starts from: the clock stood at clockStart, the
// generator seeded, the headless arena, the settings and unlocks of the
// header, the attract world and the main menu open, as at start-up.
struct GoldenWorld {
  struct Seeding {
    explicit Seeding(const ReplayHeader& header);
  };
  explicit GoldenWorld(const ReplayHeader& header);
  ~GoldenWorld();
  Seeding seeding;
  StoryWorld arena;
  FramePictures framePictures;
  TickHarness harness;
};

// Replays a recording in a fresh world, drawing `framesPerTick` whole frames
// after every tick (their clicks are not carried out: a recording holds its
// menu clicks); "" when every checkpoint matches, otherwise the
// first mismatch (file name, tick, both hashes) or failed event. With
// `rehash`, the hashes are collected there instead of compared.
std::string replayGolden(const GoldenGame& game, int framesPerTick = 0,
                         std::vector<GoldenCheckpoint>* rehash = nullptr);
