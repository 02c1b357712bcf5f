// Sessions played by a scripted pilot (see scripted_session.h).
#include "support/scripted_session.h"

#include <allegro.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/tick.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/session.h"
#include "base/settings.h"
#include "flow/survival.h"
#include "flow/world.h"
#include "front/frame.h"
#include "front/menu.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/autopilot.h"

// Plays a session without a person: recordScript starts a headless world, then for each tick
// answers the open menu, builds an input record from the world, passes it through the recording
// code and runs the logic tick with it. Clicks go through the same recorder, so the Replay
// returned holds both. Menus, pilot and stop conditions all read the global session and world, so
// one session runs at a time.
std::vector<int>* clickedActions = nullptr;

bool click(int action) {
  for (MenuItem* item = session.menuItems; item; item = item->next)
    if (item->action == action && !item->disabled) {
      if (clickedActions) clickedActions->push_back(action);
      recordClick(item);
      // The menu list may be different after this, so the function returns at once instead of
      // following item->next.
      activateItem(item);
      return true;
    }
  return false;
}

// Each click searches the menu the one before it opened, so their order matters; a click that
// finds no button is passed over.
void clickThroughMenus(const Script& s, int tick) {
  if (tick == 0) {
    click(s.survival ? ACTION_SURVIVAL_MODE : ACTION_NEW_GAME);
    click(ACTION_START_GAME);
  } else if (session.currentMenu == MENU_STORY_OVER) {
    click(ACTION_RESTART_LEVEL);
  } else if (session.currentMenu == MENU_SHIP_UNLOCKED) {
    click(ACTION_RESUME_GAME);
  } else if (session.currentMenu == MENU_SURVIVAL_OVER) {
    click(ACTION_MAIN_MENU);
    click(s.survival ? ACTION_SURVIVAL_MODE : ACTION_NEW_GAME);
    click(ACTION_START_GAME);
  }
}

InputRecord pilot(int tick, uint32_t clock, const InputRecord& before) {
  InputRecord in = {};
  in.clockMs = clock;
  // With no target the pointer stays where the last tick left it.
  in.pointerX = before.pointerX;
  in.pointerY = before.pointerY;
  float sx, sy;
  if (session.currentMenu != MENU_NONE || !world.playerShip || !world.playerShip->inPlay || !playerShipCentre(sx, sy))
    return in;
  float best;
  GameObject* target = nearestLiveCell(sx, sy, best);
  if (!target) return in;
  // Cells are placed in world coordinates and the pointer in screen ones, hence the camera offset.
  in.pointerX = (int)target->x - world.cameraX;
  in.pointerY = (int)target->y - world.cameraY;
  float distance = std::sqrt(best);
  // For a cell of radius 20 the ship thrusts beyond 280 pixels, backs off under 140 and does
  // neither in between.
  if (distance > 260 + target->radius) in.keys |= INPUT_UP;
  if (distance < 120 + target->radius) in.keys |= INPUT_DOWN;
  // Ticks 0 to 29 strafe left, 200 to 229 right, 400 to 429 left again.
  if (tick % 200 < 30) in.keys |= tick % 400 < 200 ? INPUT_LEFT : INPUT_RIGHT;
  in.buttons = BUTTON_FIRE;
  if (tick % 240 == 0)
    for (int step = 1; step <= WEAPON_SLOTS; step++) {
      // The search starts after the current weapon and its last step comes back to it, so that one
      // is chosen only when no other is loaded. Any ammo count but 0, even a negative one, passes
      // as loaded.
      const WeaponSlot& slot = world.weaponSlots[(world.currentWeapon + step) % WEAPON_SLOTS];
      if (slot.available && slot.ammo != 0) {
        in.keys |= INPUT_WEAPON_1 << slot.index;
        break;
      }
    }
  return in;
}

void startSession(int depth, const Script& s) {
  resetWorld();
  settings.colourDepth = depth;
  settings.difficulty = s.difficulty;
  settings.absoluteControl = 0;
  settings.useMouseWheel = 1;
  startUpHeadless();
}

Replay recordScript(const Script& s, std::vector<uint64_t>* hashes, int depth) {
  replayRequest = ReplayRequest();
  replayRequest.fixedSeed = s.seed;
  setReplayToPlay(Replay());  // an empty recording to add to
  startSession(depth, s);
  InputRecord before = {};
  for (int tick = 0; tick < s.maxTicks; tick++) {
    clickThroughMenus(s, tick);
    uint32_t clock = world.lastClockMs + 17;  // 1/60 s in whole milliseconds
    // The tick runs on the record the recorder hands back, which is also the pilot's starting
    // point for the next tick.
    before = recordTickInput(pilot(tick, clock, before));
    tickCounter = 1;
    logicTick(before);
    if (hashes) hashes->push_back(worldHash());
    // The stop tests come after the hash is stored, so the final tick has its hash too.
    if (world.screenMode == SCREEN_VICTORY && s.stopAtLevel == 0 && !s.survival) break;
    if (s.stopAtLevel > 0 && world.level >= s.stopAtLevel) break;
    if (s.stopAtWave > 0 && world.wave >= s.stopAtWave) break;
  }
  Replay made = sessionRecording();
  // Cleared again so that the fixed seed doesn't carry over to a later session.
  replayRequest = ReplayRequest();
  return made;
}

