// Every picture the game draws, loaded once at start-up from the Data
// directory and kept until the program ends.
#include "base/assets.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "base/bmp_reader.h"
#include "base/data_check.h"
#include "base/safe_file.h"
#include "base/screen.h"
#include "base/sound.h"

Assets assetStore = {};
const Assets& assets = assetStore;

// The target is the address of the global pointer, not of a bitmap, so the tables can be constant
// while the pointers are still null.
struct PictureFile {
  const char* name;
  BITMAP** target;
};

namespace {

// Loaded in this order after the backdrops and the first organ map.
const PictureFile pictureFiles[] = {
    {"cell.bmp", &assetStore.cellTextures[0]},
    {"cell2.bmp", &assetStore.cellTextures[1]},
    {"cell3.bmp", &assetStore.cellTextures[2]},
    {"cell4.bmp", &assetStore.cellTextures[3]},
    {"title2.bmp", &assetStore.titlePicture},
    {"victory.bmp", &assetStore.victoryPicture},
    {"explosion_trail.bmp", &assetStore.flamePuffStrip},
    {"smoke_trail.bmp", &assetStore.smokePuffStrip},
    {"bubble.bmp", &assetStore.bubblePicture},
};

const PictureFile wordFiles[] = {
    {"level.bmp", &assetStore.levelWord},
    {"final.bmp", &assetStore.finalWord},
    {"wave.bmp", &assetStore.waveWord},
    {"icon_blaster.bmp", &assetStore.weaponIcons[0]},
    {"icon_mgs.bmp", &assetStore.weaponIcons[1]},
    {"icon_missiles.bmp", &assetStore.weaponIcons[2]},
    {"icon_laser.bmp", &assetStore.weaponIcons[3]},
    {"icon_fbomb.bmp", &assetStore.weaponIcons[4]},
};

const PictureFile shipFiles[] = {
    {"ship1.bmp", &assetStore.shipSprites[0]},
    {"ship2.bmp", &assetStore.shipSprites[1]},
    {"ship3.bmp", &assetStore.shipSprites[2]},
    {"ship4.bmp", &assetStore.shipSprites[3]},
    {"ship5.bmp", &assetStore.shipSprites[4]},
    {"missile.bmp", &assetStore.missileSprite},
    {"cellmissile.bmp", &assetStore.cellMissileSprite},
    {"missile2.bmp", &assetStore.swarmMissileSprite},
    {"battery.bmp", &assetStore.batteryPicture},
    {"icon_fbomb2.bmp", &assetStore.bombIcon},
};

}  // namespace

void fatalError(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // A message longer than 511 characters is cut, never written past the buffer.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // Allegro's screen is null until a graphics mode is set, so an early failure, such as
  // install_allegro finding no display, skips this step.
  if (screen) set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
  std::fprintf(stderr, "Quellbane: %s\n", text);
  std::exit(1);
}

namespace {

struct PictureNeed {
  const char* name;
  int minWidth, minHeight;
  bool powerOfTwo;
};

// What the drawing reads from each picture; any other needs a pixel, since
// every use divides by or samples within the picture.
const PictureNeed pictureNeeds[] = {
    // name               width height  2^n   why
    {"bg1.bmp",             640, 480,  false},  // mirrored to twice its size and scrolled
    {"bg2.bmp",             640, 480,  false},  //   by up to half of that under the screen
    {"bg3.bmp",             640, 480,  false},
    {"victory.bmp",         640, 480,  false},  // the whole screen
    {"stomach.bmp",         256, 192,  false},  // mirror-tiled over the world: a smaller
    {"heart.bmp",           256, 192,  false},  //   tile takes thousands of draws a level
    {"brain.bmp",           256, 192,  false},
    {"cell.bmp",            128, 128,  true},   // textures sampled around (64, 64); the
    {"cell2.bmp",           128, 128,  true},   //   texture fill wraps by bit masks
    {"cell3.bmp",           128, 128,  true},
    {"cell4.bmp",           128, 128,  true},
    {"explosion_trail.bmp", 5 * 24, 24, false},  // five 24 x 24 frames drawn
    {"smoke_trail.bmp",     6 * 24, 24, false},  // six frames
};

PictureNeed needOf(const char* name) {
  for (const PictureNeed& need : pictureNeeds)
    if (std::strcmp(need.name, name) == 0) return need;
  return {name, 1, 1, false};
}

// Ends the program naming the picture and what is wrong with it.
[[noreturn]] void pictureProblem(const std::string& path, const PictureNeed& need,
                                 const char* problem) {
  if (std::strcmp(problem, "too small") == 0 && need.minWidth * need.minHeight > 1)
    fatalError("cannot read the picture %s (too small: the game uses at least %d x %d)",
               path.c_str(), need.minWidth, need.minHeight);
  fatalError("cannot read the picture %s (%s)", path.c_str(), problem);
}

// A picture read and converted on a thread of its own: the thread touches
// only its own record (the file, its checks and the conversion tables),
// never Allegro.
struct PictureAhead {
  std::string name;
  ChannelTables tables;
  const char* problem = nullptr;  // bmpProblem's verdict
  bool converted = false;
  ConvertedPicture picture;
  std::thread reader;
  // Waits for the thread, also when the program ends with a read under way.
  ~PictureAhead() {
    if (reader.joinable()) reader.join();
  }
};

std::unique_ptr<PictureAhead> pictureAhead;

std::string dataPath(const char* name) { return std::string("Data/") + name; }

// Files larger than this are no picture of the game's.
constexpr size_t MAX_PICTURE_BYTES = 64u << 20;

}  // namespace

void readPictureAhead(const char* name) {
  if (!name) return pictureAhead.reset();
  if (pictureAhead && pictureAhead->name == name) return;
  pictureAhead.reset();
  auto ahead = std::make_unique<PictureAhead>();
  ahead->name = name;
  ahead->tables = currentChannelTables();
  PictureAhead* a = ahead.get();
  a->reader = std::thread([a] {
    PictureNeed need = needOf(a->name.c_str());
    std::vector<uint8_t> file;
    // A file that cannot be read is left to loadDataBitmap, which names why.
    if (readWholeFile(dataPath(a->name.c_str()).c_str(), MAX_PICTURE_BYTES, file) != FILE_READ) return;
    a->problem = bmpBytesProblem(file.data(), file.size(), need.minWidth, need.minHeight,
                                 need.powerOfTwo);
    a->converted = !a->problem && convertBmp(file, a->tables, a->picture);
  });
  pictureAhead = std::move(ahead);
}

void checkDataBitmap(const char* name) {
  std::string path = dataPath(name);
  PictureNeed need = needOf(name);
  if (const char* problem = bmpProblem(path.c_str(), need.minWidth, need.minHeight, need.powerOfTwo))
    pictureProblem(path, need, problem);
}

BITMAP* loadDataBitmap(const char* name) {
  std::string path = dataPath(name);
  PictureNeed need = needOf(name);
  if (pictureAhead && pictureAhead->name == name) {
    pictureAhead->reader.join();
    std::unique_ptr<PictureAhead> ahead = std::move(pictureAhead);
    if (ahead->problem) pictureProblem(path, need, ahead->problem);
    if (ahead->converted)
      if (BITMAP* bitmap = bitmapFromPicture(ahead->picture)) return bitmap;
  }
  // Read once: checked from its bytes and converted from the same bytes.
  std::vector<uint8_t> file;
  const char* problem =
      readWholeFile(path.c_str(), MAX_PICTURE_BYTES, file) == FILE_READ
          ? bmpBytesProblem(file.data(), file.size(), need.minWidth, need.minHeight, need.powerOfTwo)
          : bmpProblem(path.c_str(), need.minWidth, need.minHeight, need.powerOfTwo);
  if (problem) pictureProblem(path, need, problem);
  BITMAP* bitmap = file.empty() ? nullptr : bitmapFromBmpBytes(file);
  if (!bitmap) bitmap = load_bitmap(path.c_str(), nullptr);
  if (!bitmap) fatalError("cannot read the picture %s", path.c_str());
  return bitmap;
}

namespace {

// N is deduced from the array, so a table can gain a row without a count to keep in step.
template <size_t N>
void loadPictures(const PictureFile (&files)[N]) {
  for (const PictureFile& file : files) *file.target = loadDataBitmap(file.name);
}

}  // namespace

void loadFontAndBackdrops() {
  if (const char* problem = fontPcxProblem("Data/font.pcx"))
    fatalError("cannot read the font Data/font.pcx (%s)", problem);
  assetStore.gameFont = load_font("Data/font.pcx", nullptr, nullptr);
  if (!assetStore.gameFont) fatalError("cannot read the font Data/font.pcx");
  assetStore.backdropPictures[0] = loadDataBitmap("bg1.bmp");
  assetStore.backdropPictures[1] = loadDataBitmap("bg2.bmp");
  assetStore.backdropPictures[2] = loadDataBitmap("bg3.bmp");
}

void loadPicturesAndSamples() {
  loadPictures(pictureFiles);
  loadSamples();
  for (int i = 0; i < 10; i++) {
    char name[16];
    std::snprintf(name, sizeof name, "%d.bmp", i);
    assetStore.digitPictures[i] = loadDataBitmap(name);
  }
  loadPictures(wordFiles);
}

void loadShipPictures() {
  loadPictures(shipFiles);
  // The level maps are loaded as each level starts; a damaged one is found
  // now rather than in the middle of a game.
  const char* const laterMaps[] = {"heart.bmp", "brain.bmp"};
  for (const char* map : laterMaps) checkDataBitmap(map);
}
