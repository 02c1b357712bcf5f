// Key frames (see key_frames.h).
#include "flow/key_frames.h"

#include <allegro.h>
#include <zlib.h>

#include <algorithm>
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

size_t tileRowBytes(BITMAP* bitmap, const TileRect& r) { return (size_t)r.w * bytesPerPixel(bitmap); }

unsigned char* tileRow(BITMAP* bitmap, const TileRect& r, int row) {
  return bitmap->line[r.y + row] + (size_t)r.x * bytesPerPixel(bitmap);
}

uint64_t mix(uint64_t h, uint64_t word) {
  h = (h ^ word) * 0xff51afd7ed558ccdull;
  return h ^ (h >> 29);
}

uint64_t word(const unsigned char* at) {
  uint64_t w;
  std::memcpy(&w, at, 8);
  return w;
}

// A 64-bit mix of a tile's bytes: telling a changed tile from an unchanged
// one must cost far less than packing it, and a seek tells every tile of
// both bitmaps, so four words are mixed side by side, each in its own lane.
uint64_t tileHash(BITMAP* bitmap, const TileRect& r) {
  uint64_t a = 0x9e3779b97f4a7c15ull ^ (uint64_t)r.w << 32 ^ (uint64_t)r.h, b = 0x243f6a8885a308d3ull,
           c = 0x13198a2e03707344ull, d = 0xa4093822299f31d0ull;
  size_t rowBytes = tileRowBytes(bitmap, r);
  for (int y = 0; y < r.h; y++) {
    const unsigned char* row = tileRow(bitmap, r, y);
    size_t i = 0;
    for (; i + 32 <= rowBytes; i += 32) {
      a = mix(a, word(row + i)), b = mix(b, word(row + i + 8));
      c = mix(c, word(row + i + 16)), d = mix(d, word(row + i + 24));
    }
    for (; i < rowBytes; i++) a = mix(a, row[i]);
  }
  return mix(mix(mix(a, b), c), d);
}

std::string tileBytes(BITMAP* bitmap, const TileRect& r) {
  size_t rowBytes = tileRowBytes(bitmap, r);
  std::string raw;
  raw.reserve(rowBytes * r.h);
  for (int y = 0; y < r.h; y++) raw.append(reinterpret_cast<const char*>(tileRow(bitmap, r, y)), rowBytes);
  return raw;
}

// Where column (or row) `at` of the world falls in a map `size` pixels
// across, mirrored on every other repeat as the map is tiled.
int mirroredPlace(int at, int size) {
  int place = at % size;
  return (at / size) % 2 ? size - 1 - place : place;
}

// One pixel of BPP bytes: whether it is set, and its copy.
template <int BPP>
struct Pixel {
  static bool set(const unsigned char* p) {
    unsigned char any = 0;
    for (int i = 0; i < BPP; i++) any |= p[i];
    return any != 0;
  }
  static void copy(unsigned char* to, const unsigned char* from) { std::memcpy(to, from, BPP); }
};

template <int BPP>
void predictRows(BITMAP* image, BITMAP* map, const TileRect& r, unsigned char* out) {
  size_t rowBytes = (size_t)r.w * BPP;
  // The map's byte offset under each column of the tile, worked out once.
  size_t mapColumn[KEY_FRAME_TILE];
  if (map)
    for (int x = 0; x < r.w; x++) mapColumn[x] = (size_t)mirroredPlace(r.x + x, map->w) * BPP;
  for (int y = 0; y < r.h; y++, out += rowBytes) {
    const unsigned char* open = image ? tileRow(image, r, y) : nullptr;
    const unsigned char* mapRow = map ? map->line[mirroredPlace(r.y + y, map->h)] : nullptr;
    for (int x = 0; x < r.w; x++) {
      if (open && Pixel<BPP>::set(open + x * BPP))
        Pixel<BPP>::copy(out + x * BPP, open + x * BPP);
      else if (mapRow)
        Pixel<BPP>::copy(out + x * BPP, mapRow + mapColumn[x]);
    }
  }
}

// What a wall tile is told against: the open colour where the image tile is
// open (the image holds that colour there and 0 elsewhere), elsewhere the
// level map as mirror-tiled over the world, or 0 with no map.
std::string predictedWalls(BITMAP* image, BITMAP* map, const TileRect& r, int bpp) {
  std::string out((size_t)r.w * bpp * r.h, '\0');
  unsigned char* to = reinterpret_cast<unsigned char*>(out.data());
  if (bpp == 2) predictRows<2>(image, map, r, to);
  else if (bpp == 4) predictRows<4>(image, map, r, to);
  else if (bpp == 3) predictRows<3>(image, map, r, to);
  else predictRows<1>(image, map, r, to);
  return out;
}

void xorInto(std::string& bytes, const std::string& with) {
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t a, b;
    std::memcpy(&a, bytes.data() + i, 8);
    std::memcpy(&b, with.data() + i, 8);
    a ^= b;
    std::memcpy(bytes.data() + i, &a, 8);
  }
  for (; i < bytes.size(); i++) bytes[i] ^= with[i];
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

bool inflate(const std::string& deflated, std::string& raw) {
  uLongf size = raw.size();
  return uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(deflated.data()),
                    deflated.size()) == Z_OK &&
         size == raw.size();
}

uint32_t addTile(KeyFrames& kept, uint64_t hash, std::string deflated) {
  kept.bytes += sizeof(PackedTile) + deflated.capacity();
  kept.tiles.push_back({hash, std::move(deflated)});
  return (uint32_t)(kept.tiles.size() - 1);
}

bool sameShape(const PackedBitmap& packed, BITMAP* bitmap, size_t count) {
  return packed.w == bitmap->w && packed.h == bitmap->h && packed.depth == bitmap_color_depth(bitmap) &&
         packed.tiles.size() == count;
}

// The image: its tiles as they are.
PackedBitmap packImage(KeyFrames& kept, BITMAP* image, const PackedBitmap* previous) {
  PackedBitmap packed;
  if (!image) return packed;
  packed.w = image->w, packed.h = image->h, packed.depth = bitmap_color_depth(image);
  size_t count = (size_t)tilesAcross(image->w) * tilesAcross(image->h);
  bool shared = previous && sameShape(*previous, image, count);
  packed.tiles.reserve(count);
  for (size_t i = 0; i < count; i++) {
    TileRect r = tileRect(image, i);
    uint64_t hash = tileHash(image, r);
    if (shared && kept.tiles[previous->tiles[i]].hash == hash)
      packed.tiles.push_back(previous->tiles[i]);
    else
      packed.tiles.push_back(addTile(kept, hash, deflate(tileBytes(image, r))));
  }
  return packed;
}

// The walls: each tile as what differs from its prediction. A tile is
// shared only when its prediction is the same too (the same image tile and
// the same map).
PackedBitmap packWalls(KeyFrames& kept, BITMAP* mask, BITMAP* image, BITMAP* map, const PackedBitmap& packedImage,
                       const KeyFrame* previous, bool sameMap) {
  PackedBitmap packed;
  if (!mask) return packed;
  packed.w = mask->w, packed.h = mask->h, packed.depth = bitmap_color_depth(mask);
  size_t count = (size_t)tilesAcross(mask->w) * tilesAcross(mask->h);
  bool imageFits = image && image->w == mask->w && image->h == mask->h &&
                   bitmap_color_depth(image) == packed.depth;
  bool shared = previous && sameMap && sameShape(previous->mask, mask, count) &&
                previous->image.w == packedImage.w && previous->image.h == packedImage.h &&
                previous->image.depth == packedImage.depth;
  packed.tiles.reserve(count);
  for (size_t i = 0; i < count; i++) {
    TileRect r = tileRect(mask, i);
    uint64_t hash = tileHash(mask, r);
    if (shared && kept.tiles[previous->mask.tiles[i]].hash == hash &&
        (!imageFits || previous->image.tiles[i] == packedImage.tiles[i])) {
      packed.tiles.push_back(previous->mask.tiles[i]);
      continue;
    }
    std::string bytes = tileBytes(mask, r);
    xorInto(bytes, predictedWalls(imageFits ? image : nullptr, map, r, bytesPerPixel(mask)));
    packed.tiles.push_back(addTile(kept, hash, deflate(bytes)));
  }
  return packed;
}

// Writes the image tiles that differ into `image` (which has their shape).
bool unpackImage(const KeyFrames& kept, const PackedBitmap& packed, BITMAP* image, std::string& error) {
  std::string raw;
  for (size_t i = 0; i < packed.tiles.size(); i++) {
    TileRect r = tileRect(image, i);
    const PackedTile& tile = kept.tiles[packed.tiles[i]];
    if (tileHash(image, r) == tile.hash) continue;
    size_t rowBytes = tileRowBytes(image, r);
    raw.assign(rowBytes * r.h, '\0');
    if (!inflate(tile.deflated, raw)) {
      error = "a damaged terrain tile in a key frame";
      return false;
    }
    for (int y = 0; y < r.h; y++) std::memcpy(tileRow(image, r, y), raw.data() + y * rowBytes, rowBytes);
  }
  return true;
}

// Writes the wall tiles that differ into `mask`, each its kept difference
// on its prediction from the image (already in place) and the map.
bool unpackWalls(const KeyFrames& kept, const PackedBitmap& packed, BITMAP* mask, BITMAP* image, BITMAP* map,
                 std::string& error) {
  bool imageFits = image && image->w == mask->w && image->h == mask->h &&
                   bitmap_color_depth(image) == bitmap_color_depth(mask);
  std::string raw;
  for (size_t i = 0; i < packed.tiles.size(); i++) {
    TileRect r = tileRect(mask, i);
    const PackedTile& tile = kept.tiles[packed.tiles[i]];
    if (tileHash(mask, r) == tile.hash) continue;
    size_t rowBytes = tileRowBytes(mask, r);
    raw.assign(rowBytes * r.h, '\0');
    if (!inflate(tile.deflated, raw)) {
      error = "a damaged terrain tile in a key frame";
      return false;
    }
    xorInto(raw, predictedWalls(imageFits ? image : nullptr, map, r, bytesPerPixel(mask)));
    for (int y = 0; y < r.h; y++) std::memcpy(tileRow(mask, r, y), raw.data() + y * rowBytes, rowBytes);
    if (tileHash(mask, r) != tile.hash) {
      error = "the walls of a key frame did not come back as kept";
      return false;
    }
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

// The level map the walls can be told against: the world's, at their depth.
BITMAP* wallMap(BITMAP* mask) {
  BITMAP* map = world.levelMap;
  return map && mask && bitmap_color_depth(map) == bitmap_color_depth(mask) ? map : nullptr;
}

size_t frameBytes(const KeyFrame& frame) {
  return sizeof(KeyFrame) + frame.game.capacity() + frame.wallsToldAgainst.capacity() +
         4 * (frame.mask.tiles.capacity() + frame.image.tiles.capacity());
}

}  // namespace

void keepKeyFrame(KeyFrames& kept) {
  KeyFrame frame;
  const KeyFrame* previous = kept.frames.empty() ? nullptr : &kept.frames.back();
  // The game without the three big bitmaps: the snapshot leaves the terrain
  // out when there is none, and makes the backdrop anew from its tint.
  BITMAP* mask = world.terrainMask.release();
  BITMAP* image = world.terrainImage.release();
  BITMAP* backdrop = world.backdrop.release();
  frame.game = encodeSnapshot(captureGame());
  world.terrainMask.reset(mask), world.terrainImage.reset(image), world.backdrop.reset(backdrop);
  frame.continueOffered = session.continueOffered;
  BITMAP* walls = wallMap(mask);
  if (walls) frame.wallsToldAgainst = world.levelMapName.data();
  frame.image = packImage(kept, image, previous ? &previous->image : nullptr);
  bool sameMap = previous && previous->wallsToldAgainst == frame.wallsToldAgainst;
  frame.mask = packWalls(kept, mask, image, walls, frame.image, previous, sameMap);
  frame.game.shrink_to_fit();
  kept.bytes += frameBytes(frame);
  kept.snapshotBytes += frame.game.size();
  kept.frames.push_back(std::move(frame));
}

bool enterKeyFrame(const KeyFrames& kept, size_t index, std::string& error) {
  const KeyFrame& frame = kept.frames.at(index);
  GameState state;
  if (!decodeSnapshot(frame.game, state, error)) return false;
  int track = world.currentTrack;
  BITMAP* mask = bitmapShaped(world.terrainMask.release(), frame.mask);
  BITMAP* image = bitmapShaped(world.terrainImage.release(), frame.image);
  restoreGame(state);
  session.continueOffered = frame.continueOffered;
  world.terrainMask.reset(mask), world.terrainImage.reset(image);
  BITMAP* walls = nullptr;
  if (!frame.wallsToldAgainst.empty()) {
    walls = wallMap(mask);
    if (!walls || frame.wallsToldAgainst != world.levelMapName.data()) {
      error = "a key frame's level map is missing";
      return false;
    }
  }
  bool ok = (!image || unpackImage(kept, frame.image, image, error)) &&
            (!mask || unpackWalls(kept, frame.mask, mask, image, walls, error));
  if (world.currentTrack != track) switchTrack(world.currentTrack);
  return ok;
}
