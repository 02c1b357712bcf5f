// Golden games: whole games recorded tick by tick (the input the logic tick
// saw, the menu choices made between ticks, the world hash every 1000 ticks),
// their text file format, the fresh world a recording starts from, and the
// one place where recorded input is put where the game reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/tick.h"
#include "flow/world.h"
#include "sim/world.h"
#include "support/frame_pictures.h"
#include "support/story_world.h"
#include "support/tick_harness.h"

// How a recorded game was set up.
struct GoldenHeader {
  std::string name;
  unsigned seed = 1;  // std::srand's seed, set before the world is built
  int difficulty = 2;
  int absoluteControl = 0;
  int useMouseWheel = 1;
  int model = 1;  // ship model 1..5
  bool survival = false;
  std::vector<int> unlocked;      // ship models whose unlocked flag is set beforehand
  uint32_t clockStart = 1000000;  // clockMs() while the world is built
  int ticks = 0;
};

// The input one logic tick saw.
struct TickInput {
  uint32_t keys = 0;  // bit i: key[kGoldenKeys[i]] held
  int mouseX = 0, mouseY = 0, mouseZ = 0, mouseB = 0;
  uint32_t clock = 0;  // clockMs() during the tick
  bool operator==(const TickInput& o) const {
    return keys == o.keys && mouseX == o.mouseX && mouseY == o.mouseY && mouseZ == o.mouseZ &&
           mouseB == o.mouseB && clock == o.clock;
  }
};

// Every key the game reads, in the bit order of TickInput::keys.
constexpr int kGoldenKeys[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_W,
                               KEY_A,  KEY_S,    KEY_D,    KEY_1,     KEY_2,
                               KEY_3,  KEY_4,    KEY_5,    KEY_ESC,   KEY_ENTER};
constexpr int kGoldenKeyCount = sizeof kGoldenKeys / sizeof kGoldenKeys[0];

// What the player did between ticks besides input: a menu button pressed
// (activateItem on the item carrying `value`) or a ship model picked on the
// selection screen (selectShip(value)). An event of tick T happens after the
// clock is set for tick T and before tick T's input is put in place and the
// tick runs; a choice made after tick T-1 belongs to tick T.
enum GoldenEventKind { EVENT_CHOOSE = 1, EVENT_SELECT_SHIP = 2 };
struct GoldenEvent {
  int tick;
  int kind;
  int value;
};

// The world hash after the tick of that number.
struct GoldenCheckpoint {
  int tick;
  uint64_t hash;
};

struct GoldenGame {
  GoldenHeader header;
  std::vector<TickInput> inputs;    // one per tick
  std::vector<GoldenEvent> events;  // in the order they happened
  std::vector<GoldenCheckpoint> checkpoints;
};

constexpr int kCheckpointEvery = 1000;
// Checkpoints fall after tick 0, 1000, 2000, ... and after the last tick.
inline bool isCheckpoint(int tick, int ticks) {
  return tick % kCheckpointEvery == 0 || tick == ticks - 1;
}

std::string formatGolden(const GoldenGame& game);
// False with the reason in `error` when the text is not a golden game.
bool parseGolden(const std::string& text, GoldenGame& game, std::string& error);

// The input globals as they are now, with the clock.
TickInput captureInput(uint32_t clock);
// Puts a tick's input where the game reads it: Allegro's key[] and mouse
// globals, and the clock.
void applyInput(const TickInput& input);
// Presses the enabled button of the open screen that carries `action`.
bool chooseAction(int action);
// Does what the event records; false when its button is not there.
bool applyEvent(const GoldenEvent& event);


// The world a golden game starts from: the clock stood at clockStart, the
// generator seeded, the headless arena, the settings and unlocks of the
// header, the attract world and the main menu open, as at start-up.
struct GoldenWorld {
  struct Seeding {
    explicit Seeding(const GoldenHeader& header);
  };
  explicit GoldenWorld(const GoldenHeader& header);
  ~GoldenWorld();
  Seeding seeding;
  StoryWorld arena;
  FramePictures framePictures;
  TickHarness harness;
};

// Replays a recording in a fresh world, drawing `framesPerTick` whole frames
// after every tick (their clicks are not carried out: a recording holds its
// menu choices as events); "" when every checkpoint matches, otherwise the
// first mismatch (file name, tick, both hashes) or failed event. With
// `rehash`, the hashes are collected there instead of compared.
std::string replayGolden(const GoldenGame& game, int framesPerTick = 0,
                         std::vector<GoldenCheckpoint>* rehash = nullptr);
