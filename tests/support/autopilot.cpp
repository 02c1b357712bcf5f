// The autopilot of the whole-game tests (see autopilot.h).
#include "support/autopilot.h"


#include <cmath>

#include "base/input.h"
#include "base/menu_items.h"
#include "base/session.h"
#include "sim/ship.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/golden_game.h"

// Each call rebuilds the tick's input from nothing: it lets go of all keys and both buttons, then
// holds what this tick needs. With a menu open, no ship in play or no live cell it returns early,
// leaving them released. Otherwise the nearest cell sets the aim and its distance the steering.
void flyAutopilot(const PilotStyle& style, TickHarness& input, int tick) {
  const uint32_t up = INPUT_UP, down = INPUT_DOWN, left = INPUT_LEFT, right = INPUT_RIGHT;
  input.release(~0u);
  input.releaseButtons(1 | 2);
  float sx, sy;
  if (session.currentMenu != MENU_NONE || !world.playerShip || !world.playerShip->inPlay || !playerShipCentre(sx, sy)) return;
  float best;
  GameObject* target = nearestLiveCell(sx, sy, best);
  if (!target) return;
  input.pointAtWorld(target->x, target->y);
  float distance = std::sqrt(best);
  // With a radius of 30, far starts above 290 and near below 150; in between neither holds.
  bool far = distance > 260 + target->radius, near = distance < 120 + target->radius;
  if (style.absoluteControl) {
    float dx = target->x - sx, dy = target->y - sy;
    // A sign of -1 mirrors the offsets, so the same four tests steer away.
    int sign = far ? 1 : near ? -1 : 0;
    if (sign * dx > 40) input.hold(right);
    if (sign * dx < -40) input.hold(left);
    if (sign * dy > 40) input.hold(down);
    if (sign * dy < -40) input.hold(up);
    if (tick % 200 < 30) input.hold(tick % 400 < 200 ? left : right);
  } else {
    if (far || style.ram) input.hold(up);
    if (near && !style.ram) input.hold(down);
    // Left on ticks 0 to 29, right on 200 to 229, then over again.
    if (tick % 200 < 30) input.hold(tick % 400 < 200 ? left : right);
  }
  input.pressButtons(1);
  // Back at tick 0, forward at 240, 480 and 720.
  if (style.picking == PICK_BY_WHEEL && tick % 240 == 0) input.turnWheel(tick % 960 == 0 ? -1 : 1);
  if (style.picking == PICK_BY_RIGHT_BUTTON && tick % 240 < 3) input.pressButtons(2);
  if (style.picking == PICK_BY_NUMBER && tick % 240 == 0) {
    // The search starts after the current slot and wraps, reaching the current one last.
    for (int step = 1; step <= WEAPON_SLOTS; step++) {
      const WeaponSlot& slot = world.weaponSlots[(world.currentWeapon + step) % WEAPON_SLOTS];
      if (slot.available && slot.ammo != 0) {
        input.hold(INPUT_WEAPON_1 << slot.index);
        break;
      }
    }
  }
}
