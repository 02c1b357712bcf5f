// Whole ticks of the real loop with scripted input (see tick_harness.h).
#include "support/tick_harness.h"

#include <allegro.h>

#include <cstring>

#include "core/assets.h"
#include "core/objects.h"
#include "core/shell.h"
#include "frontend/settings.h"
#include "render/frame.h"
#include "ship/ship.h"
#include "ship/weapons.h"

// Writes Allegro's own key and mouse variables directly, which serve here as the scripted devices.
// The harness calls it on construction and on destruction, so a key left held by one test does not
// reach the next.
void clearInput() {
  for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
  mouse_x = 0;
  mouse_y = 0;
  mouse_z = 0;
  mouse_b = 0;
}

// A small arrow on the mask colour, pointing along +x like the real sprites.
static BITMAP* makeShipSprite(int model) {
  BITMAP* sprite = create_bitmap(32, 32);
  clear_to_color(sprite, makecol(255, 0, 255));
  // Models 1 to 5 give (110, 200, 225) to (230, 200, 105), so each sprite has its own colour and
  // no channel leaves 0 to 255.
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
    saved.push_back({&shipSprites[i], shipSprites[i]});
    shipSprites[i] = makeShipSprite(i + 1);
    made.push_back(shipSprites[i]);
  }
  saved.push_back({&bubblePicture, bubblePicture});
  bubblePicture = makeBubbleSprite();
  made.push_back(bubblePicture);
}

TestPictures::~TestPictures() {
  // The slots get their old pointers back before the test bitmaps are destroyed, so no slot is
  // left pointing at a freed one.
  for (auto& [slot, previous] : saved) *slot = previous;
  for (BITMAP* bitmap : made) destroy_bitmap(bitmap);
}

SavedShipState::SavedShipState()
    : health(shipHealth),
      timer(respawnTimer),
      wheel(lastWheel),
      weapon(currentWeapon),
      latch(cycleButtonHeld),
      absolute(absoluteControl),
      useWheel(useMouseWheel),
      blending(particleBlending),
      flashes(lightFlashes) {
  // The table is an array, so the initialiser list cannot copy it. Both copies use the size of
  // weaponSlots, so slots must stay equally large.
  std::memcpy(slots, weaponSlots, sizeof weaponSlots);
}

SavedShipState::~SavedShipState() {
  shipHealth = health;
  respawnTimer = timer;
  lastWheel = wheel;
  currentWeapon = weapon;
  cycleButtonHeld = latch;
  std::memcpy(weaponSlots, slots, sizeof weaponSlots);
  absoluteControl = absolute;
  useMouseWheel = useWheel;
  particleBlending = blending;
  lightFlashes = flashes;
}

GameObject* makePlayerShip(float x, float y, bool inPlay) {
  GameObject* ship = createPlayerShip();
  ship->x = ship->originX = x;
  ship->y = ship->originY = y;
  ship->inPlay = inPlay ? 1 : 0;
  return ship;
}

TickHarness::TickHarness() { clearInput(); }
TickHarness::~TickHarness() { clearInput(); }

void TickHarness::hold(int scancode) { key[scancode] = 1; }
void TickHarness::release(int scancode) { key[scancode] = 0; }

void TickHarness::pointAt(int screenX, int screenY) {
  mouse_x = screenX;
  mouse_y = screenY;
}

void TickHarness::pointAtWorld(float x, float y) { pointAt((int)x - cameraX, (int)y - cameraY); }

void TickHarness::pressButtons(int mask) { mouse_b = mouse_b | mask; }
void TickHarness::releaseButtons(int mask) { mouse_b = mouse_b & ~mask; }
void TickHarness::turnWheel(int steps) { mouse_z = mouse_z + steps; }

// Actions for the same tick run in the order they were added. One given a tick that has already
// run is never called, because step looks up only the current number.
void TickHarness::at(int when, std::function<void()> action) {
  scheduled.emplace(when, std::move(action));
}

void TickHarness::beforeEachTick(std::function<void(int)> action) {
  everyTick = std::move(action);
}

// One pass of the main loop that owes a single tick.
void TickHarness::step() {
  auto [first, last] = scheduled.equal_range(tick);
  // An action may schedule another for this same tick: the multimap inserts it ahead of last and
  // keeps both iterators valid, so this loop still reaches it.
  for (auto it = first; it != last; ++it) it->second();
  scheduled.erase(first, last);
  if (everyTick) everyTick(tick);
  tickCounter++;
  logicTick();
  if (drawing) drawFrame();
  tick++;
}

int TickHarness::run(int ticks) {
  for (int i = 0; i < ticks; i++) step();
  return tick;
}

// The condition is asked only after a tick, so one tick runs even when it holds beforehand. With
// maxTicks 0 nothing runs and the result is -1.
int TickHarness::runUntil(const std::function<bool()>& done, int maxTicks) {
  for (int i = 1; i <= maxTicks; i++) {
    step();
    if (done()) return i;
  }
  return -1;
}
