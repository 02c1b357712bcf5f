// world_shots: draws the world of each story level and of survival's tints
// headless, from the Data directory of the folder it is started in, saves each
// frame (with the minimap) as a BMP into the folder it is given and prints the
// luminance contrast of wall against open space for each. Then, for a few of
// them, a fight: blasts, the cells' bolts and missile, the ship's blaster
// bolts and missile, some ticks into their flight (fight_*.bmp).
//
//   cd build/run && ../world_shots OUTDIR
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/assets.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "sim/camera.h"
#include "sim/explosions.h"
#include "sim/projectiles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/update.h"
#include "sim/world.h"
#include "view/frame.h"
#include "view/minimap.h"
#include "world_contrast.h"

namespace {

struct Look {
  const char* name;
  const char* map;
  int tint[3];
};

// The story levels' maps and tints (flow/story.cpp), then survival's walls
// under tints its random draw can give: the extremes and a spread between.
// clang-format off
const Look looks[] = {
    // name             map             tint
    {"level1",          "brain.bmp",    {0, 0, 70}},
    {"level2",          "stomach.bmp",  {0, 70, 0}},
    {"level3",          "heart.bmp",    {70, 0, 0}},
    {"survival_magenta","stomach.bmp",  {255, 0, 255}},
    {"survival_white",  "stomach.bmp",  {255, 255, 255}},
    {"survival_black",  "stomach.bmp",  {0, 0, 0}},
    {"survival_yellow", "stomach.bmp",  {255, 255, 0}},
    {"survival_cyan",   "stomach.bmp",  {0, 255, 255}},
    {"survival_red",    "heart.bmp",    {255, 0, 0}},
    {"survival_pink",   "heart.bmp",    {255, 128, 200}},
    {"survival_green",  "brain.bmp",    {40, 255, 60}},
    {"survival_blue",   "brain.bmp",    {30, 60, 255}},
    {"survival_grey",   "brain.bmp",    {128, 128, 128}},
};
// clang-format on

// A few cells and the ship on the main list, so the minimap shows markers.
void addMarkers() {
  int spots[][2] = {{900, 700}, {1400, 1000}, {1800, 500}, {600, 1500}};
  for (auto& s : spots) {
    GameObject* cell = newObject(KIND_CELL);
    cell->x = (float)s[0], cell->y = (float)s[1], cell->radius = 60;
    addObject(world, cell);
  }
  GameObject* ship = newObject(KIND_SHIP);
  ship->x = 1280, ship->y = 960;
  addObject(world, ship);
}

// Shots in flight from the left and right of the view's middle, blasts
// between, then `ticks` logic steps of the objects.
void stageFight(int ticks) {
  struct Shot {
    int kind, owner;
    float x, y, vx, vy;
  } shots[] = {
      {KIND_CELL_BOLT, OWNER_HOSTILE, 1500, 900, -2, 0.4f},
      {KIND_CELL_BOLT, OWNER_SHIP, 1500, 1000, -2, -0.3f},  // an ordinary cell's bolt
      {KIND_MISSILE, OWNER_HOSTILE, 1480, 1100, -4.5f, 0},
      {KIND_BLASTER_BOLT, OWNER_SHIP, 1100, 950, 2, 0},
      {KIND_MISSILE, OWNER_SHIP, 1100, 1150, 4, -0.5f},
  };
  for (const Shot& s : shots) {
    GameObject* o = newObject(s.kind);
    o->x = s.x, o->y = s.y, o->velX = s.vx, o->velY = s.vy, o->cellType = s.owner;
    if (s.kind == KIND_MISSILE) o->sprite = assetStore.missileSprite, o->angle = s.vx < 0 ? 180 : 0;
    addObject(world, o);
  }
  spawnExplosion(1230, 1010, 48, 3);
  spawnExplosion(1330, 1160, 40, 2);
  for (int t = 0; t < ticks; t++) {
    updateObjects();
    if (t == ticks / 2) spawnExplosion(1180, 1130, 64, 2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: world_shots OUTDIR (started where Data/ is)\n");
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(32);
  set_color_conversion(COLORCONV_TOTAL);
  loadFontAndBackdrops();
  loadPicturesAndSamples();
  loadShipPictures();
  session.backBuffer = create_bitmap(640, 480);
  world.terrainMask = create_bitmap(WORLD_WIDTH, WORLD_HEIGHT);
  world.terrainImage = create_bitmap(WORLD_WIDTH, WORLD_HEIGHT);
  addMarkers();
  std::printf("%-18s %-12s %9s %9s %7s\n", "look", "backdrop", "wall L", "space L", "ratio");
  for (const Look& look : looks) {
    for (int b = 0; b < 3; b++) {
      seedRandom(23);
      world.levelMap = loadDataBitmap(look.map);
      world.backdrop = makeBackdrop(assetStore.backdropPictures[b], look.tint[0], look.tint[1], look.tint[2]);
      tileLevelMap(world.levelMap);
      carveTunnels();
      carveHole(1280, 960, 260);
      world.cameraX = 1280 - 320, world.cameraY = 960 - 240 + 120;
      drawWorld();
      WallSpaceLuminance l = measureWallSpace(session.backBuffer, viewX(), viewY(), session.screenWidth,
                                              session.screenHeight);
      world.screenMode = SCREEN_PLAYING;
      drawMinimap();
      std::printf("%-18s bg%-10d %9.4f %9.4f %7.2f\n", look.name, b + 1, l.wall, l.space,
                  l.ratio());
      std::string path = std::string(argv[1]) + "/" + look.name + "_bg" + std::to_string(b + 1) +
                         ".bmp";
      save_bitmap(path.c_str(), session.backBuffer, nullptr);
    }
  }
  // The fights: a story level each and survival's garish magenta.
  for (const Look& look : looks) {
    std::string name = look.name;
    if (name != "level1" && name != "level2" && name != "level3" && name != "survival_magenta")
      continue;
    seedRandom(23);
    freeAllObjects(world);  // the markers are cells without bodies: a blast would shove them
    world.levelMap = loadDataBitmap(look.map);
    world.backdrop = makeBackdrop(assetStore.backdropPictures[0], look.tint[0], look.tint[1], look.tint[2]);
    tileLevelMap(world.levelMap);
    carveTunnels();
    carveHole(1280, 1060, 300);
    world.cameraX = 1280 - 320, world.cameraY = 1060 - 240;
    stageFight(12);
    drawWorld();
    drawObjects();
    world.screenMode = SCREEN_PLAYING;
    drawMinimap();
    std::string path = std::string(argv[1]) + "/fight_" + look.name + ".bmp";
    save_bitmap(path.c_str(), session.backBuffer, nullptr);
  }
  return 0;
}
