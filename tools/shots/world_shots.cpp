// world_shots: draws the world of each story level and of survival's tints
// headless, from the Data directory of the folder it is started in, saves each
// frame (with the minimap) as a BMP into the folder it is given and prints the
// luminance contrast of wall against open space for each.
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
#include "sim/camera.h"
#include "sim/state.h"
#include "sim/terrain.h"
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
    addObject(cell);
  }
  GameObject* ship = newObject(KIND_SHIP);
  ship->x = 1280, ship->y = 960;
  addObject(ship);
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
  backBuffer = create_bitmap(640, 480);
  terrainMask = create_bitmap(WORLD_WIDTH, WORLD_HEIGHT);
  terrainImage = create_bitmap(WORLD_WIDTH, WORLD_HEIGHT);
  addMarkers();
  std::printf("%-18s %-12s %9s %9s %7s\n", "look", "backdrop", "wall L", "space L", "ratio");
  for (const Look& look : looks) {
    for (int b = 0; b < 3; b++) {
      std::srand(23);
      if (levelMap) destroy_bitmap(levelMap);
      levelMap = loadDataBitmap(look.map);
      if (backdrop) destroy_bitmap(backdrop);
      backdrop = makeBackdrop(backdropPictures[b], look.tint[0], look.tint[1], look.tint[2]);
      tileLevelMap(levelMap);
      carveTunnels();
      carveHole(1280, 960, 260);
      cameraX = 1280 - 320, cameraY = 960 - 240 + 120;
      drawWorld();
      WallSpaceLuminance l = measureWallSpace(backBuffer, viewX(), viewY(), screenWidth,
                                              screenHeight);
      screenMode = 1;
      drawMinimap();
      std::printf("%-18s bg%-10d %9.4f %9.4f %7.2f\n", look.name, b + 1, l.wall, l.space,
                  l.ratio());
      std::string path = std::string(argv[1]) + "/" + look.name + "_bg" + std::to_string(b + 1) +
                         ".bmp";
      save_bitmap(path.c_str(), backBuffer, nullptr);
    }
  }
  return 0;
}
