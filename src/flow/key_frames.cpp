// Key frames (see key_frames.h).
#include "flow/key_frames.h"

#include <allegro.h>
#include <zlib.h>

#include <cstring>

#include "base/session.h"
#include "flow/game_state.h"
#include "flow/music.h"
#include "flow/snapshot.h"
#include "sim/world.h"

namespace {

int bytesPerPixel(BITMAP* bitmap) { return (bitmap_color_depth(bitmap) + 7) / 8; }

int tilesAcross(int w) { return (w + KEY_FRAME_TILE - 1) / KEY_FRAME_TILE; }

// The pixel rows of one tile, in the bitmap's own packing.
struct TileRect {
  int x, y, w, h;
};

TileRect tileRect(BITMAP* bitmap, size_t index) {
  int across = tilesAcross(bitmap->w);
  int tx = (int)(index % across), ty = (int)(index / across);
  int x = tx * KEY_FRAME_TILE, y = ty * KEY_FRAME_TILE;
  return {x, y, std::min(KEY_FRAME_TILE, bitmap->w - x), std::min(KEY_FRAME_TILE, bitmap->h - y)};
}

// A 64-bit mix of a tile's bytes, a word at a time where it can: telling a
// changed tile from an unchanged one must cost far less than packing it.
uint64_t tileHash(BITMAP* bitmap, const TileRect& r) {
  uint64_t h = 0x9e3779b97f4a7c15ull ^ (uint64_t)r.w << 32 ^ (uint64_t)r.h;
  size_t rowBytes = (size_t)r.w * bytesPerPixel(bitmap);
  for (int y = r.y; y < r.y + r.h; y++) {
    const unsigned char* row = bitmap->line[y] + (size_t)r.x * bytesPerPixel(bitmap);
    size_t i = 0;
    for (; i + 8 <= rowBytes; i += 8) {
      uint64_t word;
      std::memcpy(&word, row + i, 8);
      h = (h ^ word) * 0xff51afd7ed558ccdull;
      h ^= h >> 29;
    }
    for (; i < rowBytes; i++) h = (h ^ row[i]) * 0x100000001b3ull;
  }
  return h;
}

std::string tileBytes(BITMAP* bitmap, const TileRect& r) {
  size_t rowBytes = (size_t)r.w * bytesPerPixel(bitmap);
  std::string raw;
  raw.reserve(rowBytes * r.h);
  for (int y = r.y; y < r.y + r.h; y++)
    raw.append(reinterpret_cast<const char*>(bitmap->line[y] + (size_t)r.x * bytesPerPixel(bitmap)), rowBytes);
  return raw;
}

std::string deflate(const std::string& raw) {
  uLongf size = compressBound(raw.size());
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            raw.size(), 1);
  out.resize(size);
  out.shrink_to_fit();
  return out;
}

PackedBitmap packBitmap(BITMAP* bitmap, const PackedBitmap* previous, size_t& newBytes) {
  PackedBitmap packed;
  if (!bitmap) return packed;
  packed.w = bitmap->w, packed.h = bitmap->h, packed.depth = bitmap_color_depth(bitmap);
  size_t count = (size_t)tilesAcross(bitmap->w) * tilesAcross(bitmap->h);
  bool sameShape = previous && previous->w == packed.w && previous->h == packed.h &&
                   previous->depth == packed.depth && previous->tiles.size() == count;
  packed.tiles.reserve(count);
  for (size_t i = 0; i < count; i++) {
    TileRect r = tileRect(bitmap, i);
    uint64_t hash = tileHash(bitmap, r);
    if (sameShape && previous->tiles[i]->hash == hash) {
      packed.tiles.push_back(previous->tiles[i]);
      continue;
    }
    auto tile = std::make_shared<PackedTile>();
    tile->hash = hash;
    tile->deflated = deflate(tileBytes(bitmap, r));
    newBytes += tile->deflated.size() + sizeof(PackedTile);
    packed.tiles.push_back(std::move(tile));
  }
  return packed;
}

// Writes the tiles of `packed` that differ into `bitmap` (which has its shape).
bool unpackBitmap(const PackedBitmap& packed, BITMAP* bitmap, std::string& error) {
  std::string raw;
  for (size_t i = 0; i < packed.tiles.size(); i++) {
    TileRect r = tileRect(bitmap, i);
    const PackedTile& tile = *packed.tiles[i];
    if (tileHash(bitmap, r) == tile.hash) continue;
    size_t rowBytes = (size_t)r.w * bytesPerPixel(bitmap);
    raw.assign(rowBytes * r.h, '\0');
    uLongf size = raw.size();
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                   reinterpret_cast<const Bytef*>(tile.deflated.data()), tile.deflated.size()) != Z_OK ||
        size != raw.size()) {
      error = "a damaged terrain tile in a key frame";
      return false;
    }
    for (int y = 0; y < r.h; y++)
      std::memcpy(bitmap->line[r.y + y] + (size_t)r.x * bytesPerPixel(bitmap), raw.data() + y * rowBytes, rowBytes);
  }
  return true;
}

// The world's bitmap if it has the packed shape, else a new one of that shape.
BITMAP* bitmapShaped(BITMAP* held, const PackedBitmap& packed) {
  if (packed.tiles.empty()) {
    if (held) destroy_bitmap(held);
    return nullptr;
  }
  if (held && held->w == packed.w && held->h == packed.h && bitmap_color_depth(held) == packed.depth)
    return held;
  if (held) destroy_bitmap(held);
  return create_bitmap_ex(packed.depth, packed.w, packed.h);
}

}  // namespace

KeyFrame takeKeyFrame(const KeyFrame* previous) {
  KeyFrame frame;
  // The game without the three big bitmaps: the snapshot leaves the terrain
  // out when there is none, and makes the backdrop anew from its tint.
  BITMAP* mask = world.terrainMask.release();
  BITMAP* image = world.terrainImage.release();
  BITMAP* backdrop = world.backdrop.release();
  frame.game = encodeSnapshot(captureGame());
  world.terrainMask.reset(mask), world.terrainImage.reset(image), world.backdrop.reset(backdrop);
  frame.continueOffered = session.continueOffered;
  frame.newBytes = frame.game.size();
  frame.mask = packBitmap(mask, previous ? &previous->mask : nullptr, frame.newBytes);
  frame.image = packBitmap(image, previous ? &previous->image : nullptr, frame.newBytes);
  return frame;
}

bool enterKeyFrame(const KeyFrame& frame, std::string& error) {
  GameState state;
  if (!decodeSnapshot(frame.game, state, error)) return false;
  int track = world.currentTrack;
  BITMAP* mask = bitmapShaped(world.terrainMask.release(), frame.mask);
  BITMAP* image = bitmapShaped(world.terrainImage.release(), frame.image);
  restoreGame(state);
  session.continueOffered = frame.continueOffered;
  world.terrainMask.reset(mask), world.terrainImage.reset(image);
  bool ok = (!mask || unpackBitmap(frame.mask, mask, error)) && (!image || unpackBitmap(frame.image, image, error));
  if (world.currentTrack != track) switchTrack(world.currentTrack);
  return ok;
}
