// One 64-bit hash of the whole game, so two runs of the same game can be
// compared tick by tick (world.cpp says what it covers), and the world's
// reset to the state the program starts in.
#pragma once

#include "sim/world.h"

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

// A fresh world (the terrain, backdrop and map kept), no menu, and the
// session and the settings a game may change back to how the program starts.
void resetWorld();
