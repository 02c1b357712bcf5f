// Snapshots (see snapshot.h). A file is "QBSN", the format version, the
// length and CRC-32 of the payload, then the payload deflated. The payload
// holds, in this order: the settings, the session's `running`, every field
// of the world's list (packed colours as red, green, blue; object pointers as
// a list and a place on it; bitmaps apart), the three object lists, the two
// terrain bitmaps as one code a pixel against a baseline, and the menu.
// Numbers are written in the byte order of the machine, as every machine the
// game is built for is little-endian.
#include "flow/snapshot.h"

#include <allegro.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/assets.h"
#include "base/data_check.h"
#include "base/pixel_rows.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/cell_types.h"
#include "sim/final_cell.h"
#include "sim/terrain.h"
#include "sim/weapons.h"

#ifndef QUELLBANE_VERSION
#define QUELLBANE_VERSION "unknown"
#endif

namespace {

const char MAGIC[4] = {'Q', 'B', 'S', 'N'};
constexpr size_t HEADER_BYTES = 4 + 2 + 4 + 4;
constexpr int MAX_MEMBRANE_POINTS = 4096;

// Codes of a terrain pixel against its baseline.
enum PixelCode : uint8_t { PIXEL_AS_BASELINE = 0, PIXEL_OPEN = 1, PIXEL_COLOUR = 2 };

struct Writer {
  std::string out;
  void bytes(const void* data, size_t n) { out.append(static_cast<const char*>(data), n); }
  template <typename T>
  void raw(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes(&value, sizeof value);
  }
  void rgb(int colour) {
    raw((uint8_t)getr(colour)), raw((uint8_t)getg(colour)), raw((uint8_t)getb(colour));
  }
};

// Reads stop at the end: every read past it fails the reader and yields zeros.
struct Reader {
  const std::string& in;
  size_t at = 0;
  bool ok = true;
  std::string problem;

  bool bytes(void* data, size_t n) {
    if (!ok || in.size() - at < n) {
      std::memset(data, 0, n);
      return fail("cut short");
    }
    std::memcpy(data, in.data() + at, n);
    at += n;
    return true;
  }
  template <typename T>
  T raw() {
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    bytes(&value, sizeof value);
    return value;
  }
  int rgb() {
    int r = raw<uint8_t>(), g = raw<uint8_t>(), b = raw<uint8_t>();
    return makecol(r, g, b);
  }
  bool fail(const std::string& why) {
    if (ok) problem = why;
    ok = false;
    return false;
  }
};

// --- Pictures an object may carry --------------------------------------------

// An object's sprite is one of the loaded pictures; the snapshot names it by
// its place among the asset record's pointers (-1 for none). Only the places
// that hold pictures may be named: the font before them and the samples and
// tracks after them would be drawn as if they were bitmaps.
static_assert(sizeof(Assets) % sizeof(void*) == 0, "the asset record holds only pointers");
constexpr int FIRST_PICTURE = offsetof(Assets, backdropPictures) / sizeof(void*);
constexpr int PAST_PICTURES = offsetof(Assets, mgSound) / sizeof(void*);
static_assert(offsetof(Assets, bombIcon) / sizeof(void*) + 1 == PAST_PICTURES,
              "the pictures are the asset record's pointers from the backdrops to the bomb icon");

int spriteId(const BITMAP* sprite) {
  if (!sprite) return -1;
  const void* const* pointers = reinterpret_cast<const void* const*>(&assets);
  for (int i = FIRST_PICTURE; i < PAST_PICTURES; i++)
    if (pointers[i] == sprite) return i;
  return -1;
}

bool spriteOf(int id, BITMAP*& sprite) {
  sprite = nullptr;
  if (id == -1) return true;
  if (id < FIRST_PICTURE || id >= PAST_PICTURES) return false;
  sprite = static_cast<BITMAP*>(reinterpret_cast<void* const*>(&assets)[id]);
  return true;
}

// --- The fields of the world's list ------------------------------------------

void putObjectRef(Writer& w, const World& world, const GameObject* object) {
  const GameObject* lists[] = {world.backList, world.mainList, world.overlayList};
  for (int l = 0; l < 3; l++) {
    int index = 0;
    for (const GameObject* o = lists[l]; o; o = o->next, index++)
      if (o == object) return w.raw((int32_t)l), w.raw((int32_t)index);
  }
  w.raw((int32_t)-1), w.raw((int32_t)-1);
}

// Object pointers are put back once the lists are read: the list and place.
struct ObjectRef {
  int32_t list, index;
};

template <typename T>
constexpr bool isBitmap = std::is_same_v<T, OwnedBitmap> || std::is_same_v<T, SharedBitmap>;

template <HashAs how, typename T>
void putField(Writer& w, const World& world, const T& field) {
  if constexpr (isBitmap<T>) {
    // The terrain, the backdrop and the map are written apart.
  } else if constexpr (how == HASH_OBJECT) {
    putObjectRef(w, world, field);
  } else if constexpr (how == HASH_COLOUR) {
    w.rgb(field);
  } else {
    w.raw(field);
  }
}

template <HashAs how, typename T>
void getField(Reader& r, T& field, std::vector<ObjectRef>& refs) {
  if constexpr (isBitmap<T>) {
  } else if constexpr (how == HASH_OBJECT) {
    ObjectRef ref{r.raw<int32_t>(), r.raw<int32_t>()};
    refs.push_back(ref);
    field = nullptr;
  } else if constexpr (how == HASH_COLOUR) {
    field = r.rgb();
  } else if constexpr (std::is_same_v<T, bool>) {
    field = r.raw<uint8_t>() != 0;  // any byte but 0 or 1 would be no bool at all
  } else {
    field = r.raw<T>();
  }
}

template <HashAs how, typename T>
void carryRef(T& field, const World& world, const std::vector<ObjectRef>& refs, size_t& next,
              Reader& r) {
  if constexpr (how == HASH_OBJECT) {
    const ObjectRef& ref = refs[next++];
    field = nullptr;
    if (ref.list == -1 && ref.index == -1) return;
    GameObject* const lists[] = {world.backList, world.mainList, world.overlayList};
    if (ref.list < 0 || ref.list > 2 || ref.index < 0) return (void)r.fail("an object pointer out of range");
    GameObject* o = lists[ref.list];
    for (int i = 0; o && i < ref.index; i++) o = o->next;
    if (!o) r.fail("an object pointer past its list");
    field = o;
  }
}

// --- Objects -------------------------------------------------------------------

void putObjects(Writer& w, const World& world) {
  for (const GameObject* list : {world.backList, world.mainList, world.overlayList}) {
    uint32_t count = 0;
    for (const GameObject* o = list; o; o = o->next) count++;
    w.raw(count);
    for (const GameObject* o = list; o; o = o->next) {
      GameObject plain;
      std::memset(&plain, 0, sizeof plain);
      std::memcpy(&plain, o, sizeof plain);
      plain.sprite = nullptr, plain.membrane = nullptr, plain.next = nullptr, plain.colour = 0;
      w.raw(plain);
      w.raw((int32_t)spriteId(o->sprite));
      w.rgb(o->colour);
      int points = o->membrane ? std::max(0, (int)o->radius) : -1;
      w.raw((int32_t)points);
      if (points > 0) w.bytes(o->membrane, sizeof(MembranePoint) * points);
    }
  }
}

GameObject* getObject(Reader& r) {
  GameObject plain = r.raw<GameObject>();
  int id = r.raw<int32_t>();
  int colour = r.rgb();
  int points = r.raw<int32_t>();
  BITMAP* sprite = nullptr;
  if (!r.ok) return nullptr;
  if (plain.kind < KIND_SHIP || plain.kind > KIND_SWARM_MISSILE) return r.fail("an object of no kind"), nullptr;
  if (!spriteOf(id, sprite)) return r.fail("an object with an unknown picture"), nullptr;
  if (points < -1 || points > MAX_MEMBRANE_POINTS) return r.fail("a membrane out of range"), nullptr;
  if (points >= 0 && points != std::max(0, (int)plain.radius))
    return r.fail("a membrane that does not fit its cell"), nullptr;
  GameObject* object = newObject(plain.kind);
  std::memcpy(object, &plain, sizeof plain);
  object->sprite = sprite, object->colour = colour, object->next = nullptr, object->membrane = nullptr;
  if (points >= 0) {
    object->membrane = static_cast<MembranePoint*>(std::calloc(points > 0 ? points : 1, sizeof(MembranePoint)));
    r.bytes(object->membrane, sizeof(MembranePoint) * points);
  }
  return object;
}

void getObjects(Reader& r, World& world) {
  GameObject** const lists[] = {&world.backList, &world.mainList, &world.overlayList};
  uint32_t total = 0;
  for (GameObject** list : lists) {
    uint32_t count = r.raw<uint32_t>();
    total += count;
    if (total > SNAPSHOT_MAX_OBJECTS) return (void)r.fail("too many objects");
    GameObject* last = nullptr;
    for (uint32_t i = 0; i < count && r.ok; i++) {
      GameObject* object = getObject(r);
      if (!object) return;
      *(last ? &last->next : list) = object;
      last = object;
      if (list == &world.mainList) {
        world.mainTail = object;
        if (object->kind == KIND_MISSILE) world.missileIndex.push_back(object);
      }
    }
  }
}

// --- Places in the game's tables ----------------------------------------------

// Values the game uses as places in its tables (the ship models, the cell
// types, the tracks, the weapon slots): out of range, they would read past
// the table's end.
bool inRange(int value, int low, int high) { return value >= low && value <= high; }

void checkTablePlaces(Reader& r, const World& world) {
  if (!inRange(world.spawnCellType, 0, CELL_TYPES - 1) || !inRange(world.currentTrack, 0, MUSIC_TRACKS - 1) ||
      !inRange(world.currentWeapon, 0, WEAPON_SLOTS - 1))
    return (void)r.fail("a cell type, track or weapon out of range");
  for (const GameObject* list : {world.backList, world.mainList, world.overlayList})
    for (const GameObject* o = list; o; o = o->next) {
      if (o->kind == KIND_SHIP && !inRange(o->shipModel, 1, SHIP_MODELS)) return (void)r.fail("a ship of no model");
      if (o->kind == KIND_CELL && !inRange(o->cellType, 0, CELL_TYPES - 1)) return (void)r.fail("a cell of no type");
    }
  // The final cell, while it spawns, keeps the type of its children.
  const GameObject* final = world.finalCell;
  if (final && final->behaviour == PHASE_SPAWNER && !inRange(final->splitTimer, 0, CELL_TYPES - 1))
    r.fail("a final cell spawning cells of no type");
}

// --- Terrain -------------------------------------------------------------------

// The baselines kept, made at first use so that they go at exit before
// Allegro does.
std::map<std::string, std::unique_ptr<BITMAP, void (*)(BITMAP*)>>& baselines() {
  static std::map<std::string, std::unique_ptr<BITMAP, void (*)(BITMAP*)>> made;
  return made;
}

// The level's organ map tiled over the world as a level begins, on open space:
// what a snapshot's mask is told against. Kept per map and depth, as reading
// and tiling a map takes a while. `held` is the map the world holds under
// that name, if any, which is tiled rather than read again (a map read ahead
// is taken by loadDataBitmap).
BITMAP* tiledMap(const char* name, BITMAP* held, int w, int h) {
  char key[64];
  std::snprintf(key, sizeof key, "%s %d %dx%d", name, get_color_depth(), w, h);
  auto found = baselines().find(key);
  if (found != baselines().end()) return found->second.get();
  BITMAP* baseline = create_bitmap(w, h);
  clear_to_color(baseline, maskColour());
  if (*name) {
    bool usable = held && bitmap_color_depth(held) == get_color_depth();
    BITMAP* map = usable ? held : loadDataBitmap(name);
    tileLevelMapInto(baseline, map);
    if (map != held) destroy_bitmap(map);
  }
  baselines().emplace(key, std::unique_ptr<BITMAP, void (*)(BITMAP*)>(baseline, [](BITMAP* b) { destroy_bitmap(b); }));
  return baseline;
}

// A map name as the game's own maps are named, and a picture the game reads.
bool isOrganMap(const MapName& name) {
  size_t length = strnlen(name.data(), name.size());
  if (length == name.size()) return false;
  if (length == 0) return true;
  if (length < 5 || std::strcmp(name.data() + length - 4, ".bmp") != 0) return false;
  for (size_t i = 0; i < length - 4; i++) {
    char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  char path[64];
  std::snprintf(path, sizeof path, "Data/%s", name.data());
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode) && !bmpProblem(path, 1, 1, false);
}

// One code a pixel, in rows, and the colours of the PIXEL_COLOUR ones.
template <typename Pixel>
void codeRows(BITMAP* layer, BITMAP* baseline, uint32_t open, char* codes, std::string& colours) {
  for (int y = 0; y < layer->h; y++) {
    const unsigned char* line = layer->line[y];
    const unsigned char* base = baseline ? baseline->line[y] : nullptr;
    for (int x = 0; x < layer->w; x++) {
      uint32_t pixel = Pixel::at(line, x);
      if (pixel == (base ? Pixel::at(base, x) : 0)) {
        *codes++ = (char)PIXEL_AS_BASELINE;
      } else if (pixel == open) {
        *codes++ = (char)PIXEL_OPEN;
      } else {
        *codes++ = (char)PIXEL_COLOUR;
        char rgb[3] = {(char)Pixel::red(pixel), (char)Pixel::green(pixel), (char)Pixel::blue(pixel)};
        colours.append(rgb, 3);
      }
    }
  }
}

// The same codes through getpixel, for a bitmap that is not in memory.
void codePixels(BITMAP* layer, BITMAP* baseline, int open, char* codes, std::string& colours) {
  for (int y = 0; y < layer->h; y++)
    for (int x = 0; x < layer->w; x++) {
      int pixel = getpixel(layer, x, y);
      if (pixel == (baseline ? getpixel(baseline, x, y) : 0)) {
        *codes++ = (char)PIXEL_AS_BASELINE;
      } else if (pixel == open) {
        *codes++ = (char)PIXEL_OPEN;
      } else {
        *codes++ = (char)PIXEL_COLOUR;
        colours += (char)getr(pixel), colours += (char)getg(pixel), colours += (char)getb(pixel);
      }
    }
}

// Rows can be read straight only when the baseline is packed as the layer.
bool sameRows(BITMAP* layer, BITMAP* baseline) {
  return !baseline || (is_memory_bitmap(baseline) && bitmap_color_depth(baseline) == bitmap_color_depth(layer) &&
                       baseline->w == layer->w && baseline->h == layer->h);
}

void putTerrainLayer(Writer& w, BITMAP* layer, BITMAP* baseline, int open) {
  std::string codes((size_t)layer->w * layer->h, '\0'), colours;
  bool rows = sameRows(layer, baseline) && withPixelRows(layer, [&](auto pixel) {
    codeRows<decltype(pixel)>(layer, baseline, (uint32_t)open, codes.data(), colours);
  });
  if (!rows) codePixels(layer, baseline, open, codes.data(), colours);
  w.raw((uint32_t)colours.size());
  w.bytes(codes.data(), codes.size());
  w.bytes(colours.data(), colours.size());
}

// Pixels put back from their codes, in rows; false at the first code of no
// kind or colour missing.
template <typename Pixel>
bool uncodeRows(BITMAP* layer, BITMAP* baseline, uint32_t open, const unsigned char* codes,
                const unsigned char* colours, size_t colourBytes, size_t& colour, const char*& problem) {
  for (int y = 0; y < layer->h; y++) {
    unsigned char* line = layer->line[y];
    const unsigned char* base = baseline ? baseline->line[y] : nullptr;
    for (int x = 0; x < layer->w; x++) {
      switch (*codes++) {
        case PIXEL_AS_BASELINE: Pixel::put(line, x, base ? Pixel::at(base, x) : 0); break;
        case PIXEL_OPEN: Pixel::put(line, x, open); break;
        case PIXEL_COLOUR:
          if (colour + 3 > colourBytes) return problem = "a terrain colour missing", false;
          Pixel::put(line, x, Pixel::make(colours[colour], colours[colour + 1], colours[colour + 2]));
          colour += 3;
          break;
        default: return problem = "a terrain pixel of no kind", false;
      }
    }
  }
  return true;
}

bool uncodePixels(BITMAP* layer, BITMAP* baseline, int open, const unsigned char* codes,
                  const unsigned char* colours, size_t colourBytes, size_t& colour, const char*& problem) {
  for (int y = 0; y < layer->h; y++)
    for (int x = 0; x < layer->w; x++) {
      switch (*codes++) {
        case PIXEL_AS_BASELINE: putpixel(layer, x, y, baseline ? getpixel(baseline, x, y) : 0); break;
        case PIXEL_OPEN: putpixel(layer, x, y, open); break;
        case PIXEL_COLOUR:
          if (colour + 3 > colourBytes) return problem = "a terrain colour missing", false;
          putpixel(layer, x, y, makecol(colours[colour], colours[colour + 1], colours[colour + 2]));
          colour += 3;
          break;
        default: return problem = "a terrain pixel of no kind", false;
      }
    }
  return true;
}

bool getTerrainLayer(Reader& r, BITMAP* layer, BITMAP* baseline, int open) {
  uint32_t colourBytes = r.raw<uint32_t>();
  size_t pixels = (size_t)layer->w * layer->h;
  if (!r.ok || colourBytes > 3 * pixels || colourBytes % 3 != 0 || r.in.size() - r.at < pixels + colourBytes)
    return r.fail("a terrain cut short");
  const unsigned char* codes = reinterpret_cast<const unsigned char*>(r.in.data() + r.at);
  const unsigned char* colours = codes + pixels;
  size_t colour = 0;
  const char* problem = nullptr;
  bool whole = true;
  bool rows = sameRows(layer, baseline) && withPixelRows(layer, [&](auto pixel) {
    whole = uncodeRows<decltype(pixel)>(layer, baseline, (uint32_t)open, codes, colours, colourBytes, colour, problem);
  });
  if (!rows) whole = uncodePixels(layer, baseline, open, codes, colours, colourBytes, colour, problem);
  if (!whole) return r.fail(problem);
  if (colour != colourBytes) return r.fail("terrain colours left over");
  r.at += pixels + colourBytes;
  return true;
}

// The organ map of that name: the running world's own when it holds it at
// this depth (a snapshot of the game in play, a key frame of the playback),
// else read.
SharedBitmap organMap(const MapName& name) {
  const World& running = world;
  if (running.levelMap && std::strncmp(running.levelMapName.data(), name.data(), name.size()) == 0 &&
      bitmap_color_depth(running.levelMap) == get_color_depth())
    return running.levelMap;
  return SharedBitmap(loadDataBitmap(name.data()));
}

void putTerrain(Writer& w, const World& world) {
  BITMAP* mask = world.terrainMask;
  w.raw((int32_t)(mask ? mask->w : 0)), w.raw((int32_t)(mask ? mask->h : 0));
  if (!mask) return;
  putTerrainLayer(w, mask, tiledMap(world.levelMapName.data(), world.levelMap.get(), mask->w, mask->h), maskColour());
  putTerrainLayer(w, world.terrainImage, nullptr, maskColour());
}

void getTerrain(Reader& r, World& world) {
  int w = r.raw<int32_t>(), h = r.raw<int32_t>();
  if (!r.ok) return;
  if (w == 0 && h == 0) return;
  if (w != WORLD_WIDTH || h != WORLD_HEIGHT) return (void)r.fail("a terrain of another size");
  world.terrainMask = create_bitmap(w, h);
  world.terrainImage = create_bitmap(w, h);
  getTerrainLayer(r, world.terrainMask, tiledMap(world.levelMapName.data(), world.levelMap.get(), w, h), maskColour());
  getTerrainLayer(r, world.terrainImage, nullptr, maskColour());
}

// --- The menu ------------------------------------------------------------------

void putMenu(Writer& w, const MenuCopy& menu) {
  w.raw((uint32_t)menu.items.size());
  for (const MenuItem& item : menu.items) {
    w.raw(item.disabled), w.raw(item.itemKind), w.raw(item.action);
    w.raw(item.x), w.raw(item.y), w.raw(item.w), w.raw(item.h);
    uint8_t length = (uint8_t)strnlen(item.text, MENU_TEXT_SIZE - 1);
    w.raw(length);
    w.bytes(item.text, length);
    w.rgb(item.colour);
  }
  w.raw((int32_t)menu.currentMenu), w.raw((int32_t)menu.clickState);
  w.rgb(menu.menuColour);
  for (int place : {menu.hovered, menu.footer, menu.shipName, menu.start}) w.raw((int32_t)place);
}

void getMenu(Reader& r, MenuCopy& menu) {
  uint32_t count = r.raw<uint32_t>();
  if (count > SNAPSHOT_MAX_MENU_ITEMS) return (void)r.fail("too many menu items");
  menu.items.assign(count, MenuItem{});
  for (MenuItem& item : menu.items) {
    item.disabled = r.raw<uint8_t>();
    item.itemKind = r.raw<int32_t>(), item.action = r.raw<int32_t>();
    item.x = r.raw<int32_t>(), item.y = r.raw<int32_t>(), item.w = r.raw<int32_t>(), item.h = r.raw<int32_t>();
    uint8_t length = r.raw<uint8_t>();
    if (length >= MENU_TEXT_SIZE) return (void)r.fail("a menu text too long");
    r.bytes(item.text, length);
    item.text[length] = '\0';
    item.colour = r.rgb();
    if (item.itemKind < ITEM_PANEL || item.itemKind > ITEM_LABEL) return (void)r.fail("a menu item of no kind");
  }
  menu.currentMenu = r.raw<int32_t>(), menu.clickState = r.raw<int32_t>();
  menu.menuColour = r.rgb();
  for (int* place : {&menu.hovered, &menu.footer, &menu.shipName, &menu.start}) {
    *place = r.raw<int32_t>();
    if (*place < -1 || *place >= (int)count) return (void)r.fail("a menu item out of range");
  }
  if (menu.currentMenu < MENU_NONE || menu.currentMenu > MENU_RECORDS) r.fail("a menu of no kind");
}

// --- The whole payload ---------------------------------------------------------

std::string payloadOf(const GameState& state) {
  Writer w;
  w.raw(state.settings);
  w.raw((uint8_t)state.running);
  const World& world = state.world;
#define SNAPSHOT_PUT_FIELD(type, name, start, how) putField<how>(w, world, world.name);
  WORLD_FIELDS(SNAPSHOT_PUT_FIELD, WORLD_NOTHING)
#undef SNAPSHOT_PUT_FIELD
  putObjects(w, world);
  putTerrain(w, world);
  putMenu(w, state.menu);
  return w.out;
}

bool readPayload(const std::string& payload, GameState& state, std::string& error) {
  Reader r{payload};
  GameState read;
  read.settings = r.raw<Settings>();
  read.running = r.raw<uint8_t>() != 0;
  World& world = read.world;
  std::vector<ObjectRef> refs;
#define SNAPSHOT_GET_FIELD(type, name, start, how) getField<how>(r, world.name, refs);
  WORLD_FIELDS(SNAPSHOT_GET_FIELD, WORLD_NOTHING)
#undef SNAPSHOT_GET_FIELD
  if (r.ok && !isOrganMap(world.levelMapName)) r.fail("an organ map the game does not have");
  if (r.ok) getObjects(r, world);
  size_t next = 0;
#define SNAPSHOT_CARRY_REF(type, name, start, how) if (r.ok) carryRef<how>(world.name, world, refs, next, r);
  WORLD_FIELDS(SNAPSHOT_CARRY_REF, WORLD_NOTHING)
#undef SNAPSHOT_CARRY_REF
  if (r.ok && (world.backdropPicture < 0 || world.backdropPicture > 2)) r.fail("a backdrop of no picture");
  if (r.ok) checkTablePlaces(r, world);
  // The map the terrain is told against, before the terrain.
  if (r.ok && *world.levelMapName.data()) world.levelMap = organMap(world.levelMapName);
  if (r.ok) getTerrain(r, world);
  if (r.ok) getMenu(r, read.menu);
  if (r.ok && r.at != payload.size()) r.fail("bytes left over");
  if (!r.ok) {
    error = "a damaged snapshot (" + r.problem + ")";
    return false;
  }
  // The picture that is made, not kept: the backdrop.
  if (BITMAP* picture = assets.backdropPictures[world.backdropPicture]) {
    const Tint& tint = world.backdropTint;
    world.backdrop = mirroredBackdrop(picture, tint[0], tint[1], tint[2]);
  }
  state = std::move(read);
  return true;
}

void putU16(std::string& out, uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
void putU32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
uint32_t readU32(const std::string& in, size_t at) {
  uint32_t v;
  std::memcpy(&v, in.data() + at, 4);
  return v;
}

}  // namespace

void forgetTerrainBaselines() { baselines().clear(); }

std::string packSnapshot(const std::string& payload) {
  uLongf packedSize = compressBound(payload.size());
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
            reinterpret_cast<const Bytef*>(payload.data()), payload.size(), 1);
  packed.resize(packedSize);
  std::string out(MAGIC, 4);
  putU16(out, SNAPSHOT_FORMAT_VERSION);
  putU32(out, (uint32_t)payload.size());
  putU32(out, (uint32_t)crc32(0, reinterpret_cast<const Bytef*>(payload.data()), payload.size()));
  return out + packed;
}

std::string encodeSnapshot(const GameState& state) {
  return packSnapshot(payloadOf(state));
}

std::string unpackSnapshot(const std::string& bytes) {
  uint32_t length = readU32(bytes, 6);
  std::string payload(length, '\0');
  uLongf unpacked = length;
  uncompress(reinterpret_cast<Bytef*>(payload.data()), &unpacked,
             reinterpret_cast<const Bytef*>(bytes.data() + HEADER_BYTES), bytes.size() - HEADER_BYTES);
  return payload;
}

std::string snapshotHeaderProblem(const std::string& bytes) {
  if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), MAGIC, 4) != 0)
    return "not a Quellbane snapshot";
  uint16_t version;
  std::memcpy(&version, bytes.data() + 4, 2);
  if (version == SNAPSHOT_FORMAT_VERSION) return "";
  return "a snapshot of format version " + std::to_string(version) + "; this program reads version " +
         std::to_string(SNAPSHOT_FORMAT_VERSION);
}

bool decodeSnapshot(const std::string& bytes, GameState& state, std::string& error) {
  error = snapshotHeaderProblem(bytes);
  if (!error.empty()) return false;
  uint32_t length = readU32(bytes, 6), checksum = readU32(bytes, 10);
  if (bytes.size() > SNAPSHOT_MAX_FILE_BYTES || length > SNAPSHOT_MAX_PAYLOAD_BYTES) {
    error = "a snapshot too large to be one";
    return false;
  }
  std::string payload(length, '\0');
  uLongf unpacked = length;
  uLong packed = bytes.size() - HEADER_BYTES;
  int status = uncompress2(reinterpret_cast<Bytef*>(payload.data()), &unpacked,
                           reinterpret_cast<const Bytef*>(bytes.data() + HEADER_BYTES), &packed);
  // The whole of the packed stream, and nothing after it.
  if (status != Z_OK || unpacked != length || packed != bytes.size() - HEADER_BYTES ||
      crc32(0, reinterpret_cast<const Bytef*>(payload.data()), length) != checksum) {
    error = "a damaged snapshot (its contents do not match their checksum)";
    return false;
  }
  return readPayload(payload, state, error);
}
