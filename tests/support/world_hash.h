// One 64-bit hash of everything a logic tick can change, so two runs of the
// same game can be compared checkpoint by checkpoint (see world_hash.cpp for
// what it covers and what it leaves out).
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

// The index of `o` on mainList, -1 for none (or for an object not on it).
int mainListIndex(const GameObject* o);

// The hash of the world as it stands between two ticks. Reads only: it draws
// nothing from std::rand and changes no state.
uint64_t worldHash();
