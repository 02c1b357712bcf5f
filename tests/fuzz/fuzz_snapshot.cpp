// Snapshots (suspended.qbsave, and a recording's key frames): any bytes are
// decoded or refused with a reason, both as a whole file (header, size
// limits, the deflated stream, its checksum) and as the payload of a file
// whose checksum matches (every field's check). What is decoded holds only
// pictures of the game's own, lists that end, and writes and reads again.
// The seeds are the file the game leaves for a survival game, and the
// payloads of that and a story game's without the terrain (which the reader
// allows), small enough to be changed thousands of times a second; `recorders seeds tests/fuzz/corpus`
// makes them anew when the format changes (a unit test sees when it has).
// The fixture: small memory bitmaps in place of every picture a snapshot may
// name, and small organ maps of the game's names in a Data folder.
#include <allegro.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "base/assets.h"
#include "flow/snapshot.h"
#include "fuzzing.h"

namespace {

std::set<const void*> pictures;
// Where the fixture puts what is not a picture: a sprite must never be one.
char notAPicture[64];

BITMAP* picture(int w, int h) {
  BITMAP* made = create_bitmap(w, h);
  clear_to_color(made, makecol(90, 40, 40));
  pictures.insert(made);
  return made;
}

void setUpFixture() {
  static bool done = false;
  if (done) return;
  done = true;
  setUpFuzzing();
  mkdir("Data", 0700);
  for (const char* map : {"Data/brain.bmp", "Data/stomach.bmp", "Data/heart.bmp"}) {
    BITMAP* small = create_bitmap(256, 192);  // the smallest map the game takes
    clear_to_color(small, makecol(120, 30, 30));
    circlefill(small, 128, 96, 40, makecol(255, 0, 255));
    if (save_bitmap(map, small, nullptr) != 0) std::abort();
    destroy_bitmap(small);
  }
  // Every pointer of the asset record: pictures where it holds pictures.
  void** slots = reinterpret_cast<void**>(&assetStore);
  for (size_t i = 0; i < sizeof(Assets) / sizeof(void*); i++) slots[i] = notAPicture;
  // first picture, count
  const std::pair<BITMAP**, int> groups[] = {
      {assetStore.backdropPictures, 3},      {assetStore.cellTextures, 4},
      {&assetStore.titlePicture, 1},         {&assetStore.victoryPicture, 1},
      {&assetStore.flamePuffStrip, 1},       {&assetStore.smokePuffStrip, 1},
      {&assetStore.bubblePicture, 1},        {assetStore.digitPictures, 10},
      {&assetStore.levelWord, 1},            {&assetStore.finalWord, 1},
      {&assetStore.waveWord, 1},             {assetStore.weaponIcons, 5},
      {assetStore.shipSprites, 5},           {&assetStore.missileSprite, 1},
      {&assetStore.cellMissileSprite, 1},    {&assetStore.swarmMissileSprite, 1},
      {&assetStore.batteryPicture, 1},       {&assetStore.bombIcon, 1},
  };
  for (const auto& [first, count] : groups)
    for (int i = 0; i < count; i++) first[i] = picture(16, 16);
}

void checkLists(const World& world) {
  size_t objects = 0;
  const GameObject* last = nullptr;
  for (const GameObject* list : {world.backList, world.mainList, world.overlayList})
    for (const GameObject* o = list; o; o = o->next) {
      if (++objects > SNAPSHOT_MAX_OBJECTS) std::abort();
      if (o->sprite && !pictures.count(o->sprite)) {
        std::fprintf(stderr, "an object's sprite is not one of the game's pictures\n");
        std::abort();
      }
      if (list == world.mainList) last = o;
    }
  if (world.mainList && world.mainTail != last) std::abort();
}

void decodeOne(const std::string& bytes) {
  GameState state;
  std::string error;
  if (!decodeSnapshot(bytes, state, error)) {
    if (error.empty()) std::abort();
    return;
  }
  checkLists(state.world);
  GameState again;
  if (!decodeSnapshot(encodeSnapshot(state), again, error)) {
    std::fprintf(stderr, "written again, it is refused: %s\n", error.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUpFixture();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  decodeOne(bytes);
  decodeOne(packSnapshot(bytes));
  return 0;
}
