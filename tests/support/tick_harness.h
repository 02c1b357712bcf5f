// Runs whole logic ticks of the real loop headless, with scripted input
// written into the tick's input record (tickInput) in the record's own terms
// (InputKey and InputButton bits, base/input.h), as the program's reader
// fills it from the keyboard and mouse. Use it on top of a TestWorld.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "sim/weapons.h"
#include "sim/world.h"

struct BITMAP;
struct GameObject;

// Releases every key and button, puts the pointer at (0, 0) and the wheel at 0.
void clearInput();
// A whole frame with the pointer of the input record, and the click it
// decides carried out, as the main loop does.
void drawTestFrame();

// Pictures the game normally loads from Data, made in the current colour depth:
// the five ship sprites (32 x 32, nose pointing right) and the bubble. The
// previous pointers come back when it goes.
struct TestPictures {
  TestPictures();
  ~TestPictures();
  TestPictures(const TestPictures&) = delete;
  TestPictures& operator=(const TestPictures&) = delete;

 private:
  std::vector<BITMAP*> made;
  std::vector<std::pair<BITMAP**, BITMAP*>> saved;
};

// The ship state that outlives a test: health, respawn counter, weapon latch,
// wheel, the selected weapon, the slot table and the settings the ship and
// the effects read. Saved on construction, put back on destruction.
struct SavedShipState {
  SavedShipState();
  ~SavedShipState();
  SavedShipState(const SavedShipState&) = delete;
  SavedShipState& operator=(const SavedShipState&) = delete;

 private:
  float health;
  int timer, wheel, weapon;
  bool latch;
  WeaponSlots slots;
  int absolute, useWheel, blending, flashes;
};

// The real ship (createPlayerShip), moved to (x, y) with origin there too.
// Needs TestPictures for its sprite.
GameObject* makePlayerShip(float x, float y, bool inPlay);

class TickHarness {
 public:
  TickHarness();
  ~TickHarness();

  // Input, held from now until changed: InputKey bits.
  void hold(uint32_t keys);
  void release(uint32_t keys);
  void pointAt(int screenX, int screenY);
  // The pointer over a world point, at the camera as it is now.
  void pointAtWorld(float x, float y);
  void pressButtons(int mask);  // InputButton bits: 1 left, 2 right
  void releaseButtons(int mask);
  void turnWheel(int steps);

  // Runs `action` just before tick number `tick` (the first tick run is 0).
  void at(int tick, std::function<void()> action);
  // Runs `action` before every tick, after the scheduled actions.
  void beforeEachTick(std::function<void(int tick)> action);
  // Draws a frame after every tick, as the main loop does when it keeps up.
  void drawFrames(bool on) { drawing = on; }
  // Stops the record's clock from following the real one; tests then set
  // tickInput.clockMs themselves.
  void holdClock(bool on) { fixedClock = on; }

  // Runs n logic ticks; returns the number of ticks run so far.
  int run(int ticks);
  // Runs ticks until `done` holds after a tick, at most maxTicks; returns how
  // many ran, or -1 when `done` never held.
  int runUntil(const std::function<bool()>& done, int maxTicks);
  int ticksRun() const { return tick; }

 private:
  void step();
  int tick = 0;
  bool drawing = false;
  bool fixedClock = false;
  std::multimap<int, std::function<void()>> scheduled;
  std::function<void(int)> everyTick;
};
