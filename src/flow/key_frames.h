// Key frames of a playback: the whole game at a tick, kept compactly so a
// recording can be entered anywhere. The game without its terrain is a
// snapshot (flow/snapshot.h); the two terrain bitmaps are cut into tiles,
// each deflated, and a tile that has not changed since the key frame before
// is shared with it. A wall tile is kept as what differs from what the level
// map and the open space of the image tile predict, which is next to nothing
// but the edges of holes, so a level's fresh terrain costs little more than
// its image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// One tile of a terrain bitmap: a hash of its pixels and its bytes deflated
// (a wall tile's as told against its prediction).
struct PackedTile {
  uint64_t hash = 0;
  std::string deflated;
};

// A terrain bitmap as tiles, row by row, each a place in the kept tiles
// (none when the world had none).
struct PackedBitmap {
  int w = 0, h = 0, depth = 0;
  std::vector<uint32_t> tiles;
};

struct KeyFrame {
  std::string game;  // the snapshot of the game without its terrain
  // Whether the main menu offers "Continue": the session's, not the game's,
  // but starting a game withdraws it, so a seek to before that puts it back.
  bool continueOffered = false;
  // The level map the wall tiles are told against ("" for none).
  std::string wallsToldAgainst;
  PackedBitmap mask, image;
};

// The key frames of one playback and the tiles they share.
struct KeyFrames {
  std::vector<KeyFrame> frames;
  std::deque<PackedTile> tiles;
  size_t bytes = 0;          // all they hold: snapshots, tiles and tile lists
  size_t snapshotBytes = 0;  // the snapshots alone
};

constexpr int KEY_FRAME_TILE = 64;  // pixels a side

// Adds the world as it stands as the next key frame; tiles equal to those of
// the frame before are shared.
void keepKeyFrame(KeyFrames& kept);
// Puts the game of key frame `index` in place; only the terrain tiles that
// differ from the world's are unpacked. False with a reason when the frame
// is unusable.
bool enterKeyFrame(const KeyFrames& kept, size_t index, std::string& error);
