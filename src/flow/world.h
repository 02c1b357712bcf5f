// The world in one place: everything a game changes reset to the state the
// program starts in, and one 64-bit hash of it all, so two runs of the same
// game can be compared tick by tick (world.cpp says what the hash covers).
#pragma once

#include <cstddef>
#include <cstdint>

struct GameObject;

// FNV-1a over raw bytes.
struct WorldHasher {
  uint64_t h = 1469598103934665603ull;
  void add(const void* data, size_t n);
  template <typename T>
  void operator()(const T& v) {
    add(&v, sizeof v);
  }
};

// A packed colour of the current depth as its channels cut to five bits
// (0bRRRRRGGGGGBBBBB). Every depth the game runs at keeps at least the top five
// bits of each channel makecol is given, so makecol(r, g, b) gives the same
// value at 15, 16, 24 and 32 bits: what the hash takes for a colour.
int depthFreeColour(int colour);

// The index of `o` on mainList, -1 for none (or for an object not on it).
int mainListIndex(const GameObject* o);

// The hash of the world as it stands between two ticks. Reads only: it draws
// nothing from std::rand and changes no state.
uint64_t worldHash();

// Every variable a game changes back to its value at program start: the
// shell, story, survival, ship, weapon, cell, camera, display and music
// state. Objects, menus and the terrain are left as they are.
void resetWorldState();
// resetWorldState, with every object freed and the menu cleared as well.
void resetWorld();
