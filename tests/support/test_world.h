// A headless arena for tests: Allegro without a display, memory bitmaps in a
// chosen colour depth for the world, the back buffer and a backdrop, and the
// shell's state reset, so whole ticks of the game can be stepped and drawn.
#pragma once

#include <allegro.h>

#include <functional>
#include <iosfwd>
#include <vector>

#include "base/objects.h"
#include "sim/world.h"

struct GameObject;

// Only the first ship model unlocked, as in a fresh game: in the game's copy
// and in the player's (a load keeps unlocks already in memory, so a test
// before could otherwise leave the player's ships unlocked).
void unlockOnlyFirstShip();

// Allegro without a display, with the silent sound driver installed: every
// sample and audio-stream call is safe and nothing is heard.
void installHeadlessSound();

struct TestWorld {
  // Walls everywhere when `solid`, open space everywhere otherwise.
  explicit TestWorld(int depth = 32, bool solid = false);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  void fillWall(int x1, int y1, int x2, int y2);  // inclusive corners
  void fillOpen(int x1, int y1, int x2, int y2);
  // The player's ship at (x, y) with a 32 x 32 sprite owned by the fixture:
  // made with newObject as model 1, put on mainList and made playerShip, out
  // of play.
  GameObject* addShip(float x, float y);
  // Calls `hook` after every disc filled into terrainMask (each carveHole), so
  // a test can act in the middle of an update pass as a spawning object would.
  void onCarve(std::function<void(int x, int y, int radius)> hook);
  int depth;
  BITMAP* shipSprite = nullptr;

 private:
  // Stand-ins for the pictures of the in-game display, so a frame of a game
  // in play can be drawn; the previous pointers come back when it goes.
  void makeHudPictures();
  void releaseHudPictures();
  BITMAP* hudPictures[8] = {};
  BITMAP* savedHudPictures[8] = {};
};

// Channels of a colour, compared through getr/getg/getb of the current depth.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);
Rgb rgbOf(int colour);
Rgb pixelAt(BITMAP* bitmap, int x, int y);

// The objects of one kind on a list, in list order, and how many there are.
inline std::vector<GameObject*> objectsOfKind(GameObject* list, int kind) {
  std::vector<GameObject*> found;
  for (GameObject* o = list; o; o = o->next)
    if (o->kind == kind) found.push_back(o);
  return found;
}
inline int countKind(GameObject* list, int kind) { return (int)objectsOfKind(list, kind).size(); }
