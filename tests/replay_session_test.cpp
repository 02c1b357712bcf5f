// Whole sessions through the program's own start-up (headless) and recording
// code, driven by a scripted pilot: a recording played back reaches the same
// world hash after every tick, with or without frames drawn in between, at
// the depth it was recorded at or another. QB_MAKE_REPLAYS=<directory> writes
// the kept recordings (tests/data/replays) anew; ctest plays each one with the
// program itself (timedemo_* tests), each in a fresh process as a player's
// recording is.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/tick.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/settings.h"
#include "flow/survival.h"
#include "flow/world.h"
#include "front/frame.h"
#include "front/menu.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/state.h"
#include "sim/ship.h"
#include "sim/weapons.h"
#include "support/autopilot.h"

namespace {

struct Script {
  const char* name;
  unsigned seed;
  bool survival;
  int difficulty;
  int maxTicks;
  int stopAtLevel;  // story: stop once this level has begun (0: at the victory)
  int stopAtWave;   // survival: stop once this wave has begun
};

// Carries out the enabled button with `action`, recorded as a click.
bool click(int action) {
  for (MenuItem* item = menuItems; item; item = item->next)
    if (item->action == action && !item->disabled) {
      recordClick(item);
      activateItem(item);
      return true;
    }
  return false;
}

// The menus a player goes through: a new game from the main menu, and an
// answer to a box that came up.
void clickThroughMenus(const Script& s, int tick) {
  if (tick == 0) {
    click(s.survival ? ACTION_SURVIVAL_MODE : ACTION_NEW_GAME);
    click(ACTION_START_GAME);
  } else if (currentMenu == 7) {
    click(ACTION_RESTART_LEVEL);
  } else if (currentMenu == 5) {
    click(ACTION_RESUME_GAME);
  } else if (currentMenu == 6) {
    click(ACTION_MAIN_MENU);
    click(s.survival ? ACTION_SURVIVAL_MODE : ACTION_NEW_GAME);
    click(ACTION_START_GAME);
  }
}

// Aims at the nearest live cell, closes in when far, backs off when close,
// strafes now and then, fires all the time and picks the next loaded weapon
// every four seconds (the golden games' pilot, written as input records).
InputRecord pilot(int tick, uint32_t clock, const InputRecord& before) {
  InputRecord in = {};
  in.clockMs = clock;
  in.pointerX = before.pointerX;
  in.pointerY = before.pointerY;
  float sx, sy;
  if (currentMenu != 0 || !playerShip || !playerShip->inPlay || !playerShipCentre(sx, sy))
    return in;
  float best;
  GameObject* target = nearestLiveCell(sx, sy, best);
  if (!target) return in;
  in.pointerX = (int)target->x - cameraX;
  in.pointerY = (int)target->y - cameraY;
  float distance = std::sqrt(best);
  if (distance > 260 + target->radius) in.keys |= INPUT_UP;
  if (distance < 120 + target->radius) in.keys |= INPUT_DOWN;
  if (tick % 200 < 30) in.keys |= tick % 400 < 200 ? INPUT_LEFT : INPUT_RIGHT;
  in.buttons = BUTTON_FIRE;
  if (tick % 240 == 0)
    for (int step = 1; step <= WEAPON_SLOTS; step++) {
      const WeaponSlot& slot = weaponSlots[(currentWeapon + step) % WEAPON_SLOTS];
      if (slot.available && slot.ammo != 0) {
        in.keys |= INPUT_WEAPON_1 << slot.index;
        break;
      }
    }
  return in;
}

void startSession(int depth, const Script& s) {
  resetWorld();
  colourDepth = depth;
  difficulty = s.difficulty;
  absoluteControl = 0;
  useMouseWheel = 1;
  startUpHeadless();
}

// Plays the script through the recording code; the hash after every tick
// goes to `hashes` when given (a hash of the whole terrain each tick is slow).
Replay recordScript(const Script& s, std::vector<uint64_t>* hashes, int depth = 32) {
  replayRequest = ReplayRequest();
  replayRequest.fixedSeed = s.seed;
  setReplayToPlay(Replay());  // an empty recording to add to
  startSession(depth, s);
  InputRecord before = {};
  for (int tick = 0; tick < s.maxTicks; tick++) {
    clickThroughMenus(s, tick);
    uint32_t clock = lastClockMs + 17;  // 1/60 s in whole milliseconds
    before = recordTickInput(pilot(tick, clock, before));
    tickCounter = 1;
    logicTick(before);
    if (hashes) hashes->push_back(worldHash());
    if (screenMode == 2 && s.stopAtLevel == 0 && !s.survival) break;
    if (s.stopAtLevel > 0 && level >= s.stopAtLevel) break;
    if (s.stopAtWave > 0 && wave >= s.stopAtWave) break;
  }
  Replay made = sessionRecording();
  replayRequest = ReplayRequest();
  return made;
}

// Plays `replay` back from a fresh start at colour depth `depth` (the
// player's, whatever the recording's), drawing `frames` frames after every
// tick; the first tick whose hash differs from `hashes`, or -1.
int firstDifferentTick(const Replay& replay, const std::vector<uint64_t>& hashes, int depth,
                       int frames) {
  replayRequest = ReplayRequest();
  replayRequest.mode = REPLAY_TIMEDEMO_HEADLESS;
  setReplayToPlay(replay);
  resetWorld();
  colourDepth = depth;
  startUpHeadless();
  EXPECT_EQ(colourDepth, depth);
  EXPECT_EQ(get_color_depth(), depth);
  int different = -1;
  for (size_t tick = 0; tick < replay.ticks.size() && different < 0; tick++) {
    tickCounter = 1;
    logicTick(nextTickInput());
    for (int f = 0; f < frames; f++)
      drawFrame({tickInput.pointerX, tickInput.pointerY, tickInput.buttons});
    if (tick >= hashes.size() || worldHash() != hashes[tick]) different = (int)tick;
  }
  replayRequest = ReplayRequest();
  return different;
}

// Ten seconds into a story game: the menus, the start and some fighting.
const Script shortStory = {"short_story", 7, false, 2, 700, 0, 0};

TEST(ReplaySession, PlaybackMatchesEveryTick) {
  for (int depth : {32, 16}) {
    std::vector<uint64_t> hashes;
    Replay made = recordScript(shortStory, &hashes, depth);
    ASSERT_EQ(made.ticks.size(), hashes.size());
    ASSERT_GE(made.events.size(), 2u);  // the menu clicks that start the game
    EXPECT_EQ(made.header.settings[6], depth);  // colourDepth's place among the settings
    // Through the file format, as a player's recording goes.
    Replay back;
    std::string error;
    ASSERT_TRUE(decodeReplay(encodeReplay(made), back, error)) << error;
    for (int frames : {0, 1})
      EXPECT_EQ(firstDifferentTick(back, hashes, depth, frames), -1)
          << depth << " bits, " << frames << " frames a tick";
  }
}

// The world hash takes colours as depth-free channels and the simulation
// reads pixels only as open or wall, so a recording made at one depth plays
// back tick for tick at another (the player's depth, not the recording's).
TEST(ReplaySession, PlaybackAtAnotherDepthMatchesEveryTick) {
  const int pairs[][2] = {
      // recorded, played at
      {32, 16},
      {16, 32},
      {32, 24},
  };
  for (const auto& pair : pairs) {
    std::vector<uint64_t> hashes;
    Replay made = recordScript(shortStory, &hashes, pair[0]);
    ASSERT_EQ(made.header.settings[6], pair[0]);  // kept in the header for information
    EXPECT_EQ(firstDifferentTick(made, hashes, pair[1], 1), -1)
        << "recorded at " << pair[0] << " bits, played at " << pair[1];
  }
}

TEST(ReplaySession, ChangedInputIsNoticed) {
  std::vector<uint64_t> hashes;
  Replay made = recordScript(shortStory, &hashes);
  ASSERT_GT(made.ticks.size(), 600u);
  for (size_t t = 300; t < made.ticks.size(); t++) made.ticks[t].keys ^= INPUT_LEFT;
  int different = firstDifferentTick(made, hashes, 32, 0);
  EXPECT_GE(different, 300);
}

std::vector<Script> keptScripts() {
  return {
      {"story_level_1", 11, false, 1, 20000, 2, 0},
      {"story_final_cell", 27, false, 1, 60000, 0, 0},
      {"survival_wave_11", 15, true, 1, 60000, 0, 11},
  };
}

TEST(ReplaySession, MakeKeptRecordings) {
  const char* directory = std::getenv("QB_MAKE_REPLAYS");
  if (!directory || !*directory) GTEST_SKIP() << "set QB_MAKE_REPLAYS=<directory> to record";
  // QB_MAKE_REPLAY_ONLY=<name> makes just that one, so that each recording
  // can start in a fresh process as the program does.
  const char* only = std::getenv("QB_MAKE_REPLAY_ONLY");
  for (const Script& s : keptScripts()) {
    if (only && *only && std::string(only) != s.name) continue;
    Replay made = recordScript(s, nullptr);
    std::string path = std::string(directory) + "/" + s.name + ".qbreplay";
    std::string error;
    ASSERT_TRUE(writeFileSafely(path, encodeReplay(made), error)) << error;
    std::printf("[ recorded ] %s: %zu ticks, level %d wave %d screen %d, %zu bytes\n", s.name,
                made.ticks.size(), level, wave, screenMode, encodeReplay(made).size());
  }
}

}  // namespace
