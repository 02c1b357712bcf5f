// Files the end-to-end scenarios start from, made by the game's own code
// without a window, in the working folder (which holds the game's Data):
//   e2e_fixtures survival-ending | story-ending | story-won
// writes suspended.qbsave: a survival game in wave 2 whose ship has no
// health left, a story game on its last life with none, or a story game on
// its final level with no cell left, so after "Continue" and "Resume Game"
// the ship is lost (or the story won) within a tick or a fade and the game's
// end-of-game box (or the victory picture) comes up: a scenario reaches it
// in a second rather than in minutes of play.
#include <cstdio>
#include <cstring>

#include "app/replay.h"
#include "app/tick.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/session.h"
#include "flow/suspend.h"
#include "flow/world.h"
#include "front/menu.h"
#include "flow/story.h"
#include "sim/state.h"
#include "sim/world.h"

namespace {

bool press(int action) {
  MenuItem* item = findActionItem(action, 0);
  if (!item) return false;
  activateItem(item);
  return true;
}

enum Ending { SURVIVAL_ENDING, STORY_ENDING, STORY_WON };

int gameEnding(Ending ending) {
  replayRequest.fixedSeed = 5;
  startUpHeadless();
  if (!press(ending == SURVIVAL_ENDING ? ACTION_SURVIVAL_MODE : ACTION_NEW_GAME) || !press(ACTION_START_GAME)) {
    std::fprintf(stderr, "e2e_fixtures: no way into a game\n");
    return 1;
  }
  InputRecord input = {};
  for (int tick = 0; tick < 480 && !(world.playerShip->inPlay && tick > 300); tick++) {
    input.clockMs = world.lastClockMs + 17;
    tickCounter = 1;
    logicTick(input);
  }
  if (ending == SURVIVAL_ENDING) {
    // The second wave, where a lost ship ends the game, and no health left:
    // the ship's first tick destroys it.
    world.wave = 2;
    world.shipHealth = 0;
    world.shipReturningFromWave1 = false;
  } else if (ending == STORY_ENDING) {
    world.playerShip->lives = 0;
    world.shipHealth = 0;
  } else {
    world.level = FINAL_LEVEL;  // and the final cell gone with the rest
    world.cellCount = 0;
    world.musicFadeTimer = 0;
  }
  if (!gameUnderWay() || !world.playerShip->inPlay) {
    std::fprintf(stderr, "e2e_fixtures: the game is not under way\n");
    return 1;
  }
  suspendGame();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const struct {
    const char* name;
    Ending ending;
  } endings[] = {{"survival-ending", SURVIVAL_ENDING}, {"story-ending", STORY_ENDING}, {"story-won", STORY_WON}};
  for (const auto& e : endings)
    if (argc == 2 && std::strcmp(argv[1], e.name) == 0) return gameEnding(e.ending);
  std::fprintf(stderr, "usage: e2e_fixtures survival-ending|story-ending|story-won\n");
  return 2;
}
