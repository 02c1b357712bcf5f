// Whole ticks of the real loop with scripted input (see tick_harness.h).
#include "support/tick_harness.h"

#include <allegro.h>

#include <cstring>

#include "app/tick.h"
#include "base/assets.h"
#include "base/clock.h"
#include "base/input.h"
#include "base/objects.h"
#include "base/settings.h"
#include "front/frame.h"
#include "front/menu.h"
#include "sim/camera.h"
#include "sim/ship.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "view/frame.h"

// Replaces the whole record, so clockMs goes back to its initial value together with the keys,
// pointer, buttons and wheel. A test that holds the clock has to set clockMs again afterwards.
void clearInput() { world.tickInput = InputRecord{}; }

void drawTestFrame() {
  // drawFrame only reports the clicked item, or null for none. The item is activated after the
  // frame is complete, so its action cannot change a menu that is still being drawn.
  MenuItem* clicked = drawFrame({world.tickInput.pointerX, world.tickInput.pointerY, world.tickInput.buttons});
  if (clicked) activateItem(clicked);
}

// A small arrow on the mask colour, pointing along +x like the real sprites.
static BITMAP* makeShipSprite(int model) {
  BITMAP* sprite = create_bitmap(32, 32);
  clear_to_color(sprite, makecol(255, 0, 255));
  // The colour tells the models apart: model 1 gets (110, 200, 225) and model 5 gets (230, 200,
  // 105).
  int colour = makecol(80 + 30 * model, 200, 255 - 30 * model);
  triangle(sprite, 30, 16, 4, 4, 4, 28, colour);
  rectfill(sprite, 2, 12, 8, 20, makecol(90, 90, 90));
  return sprite;
}

static BITMAP* makeBubbleSprite() {
  BITMAP* sprite = create_bitmap(32, 32);
  clear_to_color(sprite, makecol(255, 0, 255));
  circle(sprite, 16, 16, 14, makecol(180, 220, 255));
  circlefill(sprite, 10, 10, 3, makecol(255, 255, 255));
  return sprite;
}

TestPictures::TestPictures() {
  for (int i = 0; i < 5; i++) {
    // The old pointer is noted before the slot is overwritten. Slot i holds model i + 1.
    saved.push_back({&assetStore.shipSprites[i], assetStore.shipSprites[i]});
    assetStore.shipSprites[i] = makeShipSprite(i + 1);
    made.push_back(assetStore.shipSprites[i]);
  }
  saved.push_back({&assetStore.bubblePicture, assetStore.bubblePicture});
  assetStore.bubblePicture = makeBubbleSprite();
  made.push_back(assetStore.bubblePicture);
}

TestPictures::~TestPictures() {
  // The slots get their old pointers back first, so assetStore does not point at a destroyed
  // bitmap.
  for (auto& [slot, previous] : saved) *slot = previous;
  for (BITMAP* bitmap : made) destroy_bitmap(bitmap);
}

SavedShipState::SavedShipState()
    : health(world.shipHealth),
      timer(world.respawnTimer),
      wheel(world.lastWheel),
      weapon(world.currentWeapon),
      latch(world.cycleButtonHeld),
      absolute(settings.absoluteControl),
      useWheel(settings.useMouseWheel),
      blending(settings.particleBlending),
      flashes(settings.lightFlashes) {
  slots = world.weaponSlots;
}

SavedShipState::~SavedShipState() {
  world.shipHealth = health;
  world.respawnTimer = timer;
  world.lastWheel = wheel;
  world.currentWeapon = weapon;
  world.cycleButtonHeld = latch;
  world.weaponSlots = slots;
  settings.absoluteControl = absolute;
  settings.useMouseWheel = useWheel;
  settings.particleBlending = blending;
  settings.lightFlashes = flashes;
}

GameObject* makePlayerShip(float x, float y, bool inPlay) {
  GameObject* ship = createPlayerShip();
  ship->x = ship->originX = x;
  ship->y = ship->originY = y;
  ship->inPlay = inPlay ? 1 : 0;
  return ship;
}

// The input record belongs to the global world, so it is cleared at both ends to keep a held key
// from reaching another test.
TickHarness::TickHarness() { clearInput(); }
TickHarness::~TickHarness() { clearInput(); }

void TickHarness::hold(uint32_t keys) { world.tickInput.keys |= keys; }
void TickHarness::release(uint32_t keys) { world.tickInput.keys &= ~keys; }

void TickHarness::pointAt(int screenX, int screenY) {
  world.tickInput.pointerX = screenX;
  world.tickInput.pointerY = screenY;
}

// Truncates to whole pixels before taking off the camera: x 1300.7 with cameraX 1000 gives 300.
// The pointer does not follow later camera moves.
void TickHarness::pointAtWorld(float x, float y) { pointAt((int)x - world.cameraX, (int)y - world.cameraY); }

void TickHarness::pressButtons(int mask) { world.tickInput.buttons |= mask; }
void TickHarness::releaseButtons(int mask) { world.tickInput.buttons &= ~mask; }
void TickHarness::turnWheel(int steps) { world.tickInput.wheel += steps; }

// Actions for the same tick run in the order they were added. One given a tick number that has
// already passed stays in the map and does not run.
void TickHarness::at(int when, std::function<void()> action) {
  scheduled.emplace(when, std::move(action));
}

void TickHarness::beforeEachTick(std::function<void(int)> action) {
  everyTick = std::move(action);
}

// One pass of the main loop that owes a single tick.
void TickHarness::step() {
  // An action may schedule another for this same tick: the insertion leaves these iterators valid
  // and lands at the end of the range, so the loop still reaches it before the erase.
  auto [first, last] = scheduled.equal_range(tick);
  for (auto it = first; it != last; ++it) it->second();
  scheduled.erase(first, last);
  if (everyTick) everyTick(tick);
  tickCounter++;
  if (!fixedClock) world.tickInput.clockMs = clockMs();
  logicTick(world.tickInput);
  if (drawing) drawTestFrame();
  tick++;
}

// The result is the running total: run(10) called twice returns 10, then 20.
int TickHarness::run(int ticks) {
  for (int i = 0; i < ticks; i++) step();
  return tick;
}

// The condition is tested only after a tick, so one tick runs even if it already holds.
int TickHarness::runUntil(const std::function<bool()>& done, int maxTicks) {
  for (int i = 1; i <= maxTicks; i++) {
    step();
    if (done()) return i;
  }
  return -1;
}
