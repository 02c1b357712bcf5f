// Key frames of a playback: the whole game at a tick, kept compactly so a
// recording can be entered anywhere. The game without its terrain is a
// snapshot (flow/snapshot.h); the two terrain bitmaps are cut into tiles,
// each deflated, and a tile that has not changed since the key frame before
// is shared with it, so a long game costs little more than its first frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct BITMAP;

// One tile of a terrain bitmap: a hash of its pixels and the pixels deflated.
struct PackedTile {
  uint64_t hash = 0;
  std::string deflated;
};
using TileList = std::vector<std::shared_ptr<const PackedTile>>;

// A terrain bitmap as tiles, row by row (none when the world had none).
struct PackedBitmap {
  int w = 0, h = 0, depth = 0;
  TileList tiles;
};

struct KeyFrame {
  std::string game;  // the snapshot of the game without its terrain
  // Whether the main menu offers "Continue": the session's, not the game's,
  // but starting a game withdraws it, so a seek to before that puts it back.
  bool continueOffered = false;
  PackedBitmap mask, image;
  size_t newBytes = 0;  // what this frame added: its snapshot and the tiles it does not share
};

constexpr int KEY_FRAME_TILE = 64;  // pixels a side

// The world as it stands; tiles equal to those of `previous` are shared.
KeyFrame takeKeyFrame(const KeyFrame* previous);
// Puts the game of `frame` in place; only the terrain tiles that differ from
// the world's are unpacked. False with a reason when the frame is unusable.
bool enterKeyFrame(const KeyFrame& frame, std::string& error);
