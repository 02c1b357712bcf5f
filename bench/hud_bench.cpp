// Costs of the in-game display and the minimap, drawn every frame of a game:
// the two bars for each weapon's gauge, and the map over the stomach world
// with 100 cells, at 16 and 32 bits. Run from build/run.
#include <benchmark/benchmark.h>

#include "app/tick.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/screen.h"
#include "flow/survival.h"
#include "sim/cell_types.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "support/tick_harness.h"
#include "view/frame.h"
#include "view/hud.h"
#include "view/minimap.h"

namespace {

// The generated display pictures in place of the fixture's stand-ins.
struct DisplayPictures {
  BITMAP** slots[8] = {&assetStore.weaponIcons[0], &assetStore.weaponIcons[1], &assetStore.weaponIcons[2], &assetStore.weaponIcons[3],
                       &assetStore.weaponIcons[4], &assetStore.batteryPicture, &assetStore.bombIcon,       &assetStore.missileSprite};
  const char* names[8] = {"icon_blaster.bmp", "icon_mgs.bmp",  "icon_missiles.bmp",
                          "icon_laser.bmp",   "icon_fbomb.bmp", "battery.bmp",
                          "icon_fbomb2.bmp",  "missile.bmp"};
  BITMAP* saved[8];
  DisplayPictures() {
    for (int i = 0; i < 8; i++) {
      saved[i] = *slots[i];
      *slots[i] = loadDataBitmap(names[i]);
    }
    assetStore.gameFont = font;
  }
  ~DisplayPictures() {
    for (int i = 0; i < 8; i++) {
      destroy_bitmap(*slots[i]);
      *slots[i] = saved[i];
    }
  }
};

// The bars of a survival game with full ammunition, for the weapon in slot
// range(1): each gauge draws differently.
void BM_DrawHud(benchmark::State& state) {
  CellWorld arena((int)state.range(0));
  DisplayPictures pictures;
  SavedShipState savedShip;
  arena.addShip(1280, 960);
  world.survivalMode = true;
  world.screenMode = SCREEN_PLAYING;
  world.currentWeapon = (int)state.range(1);
  world.waveTimeLimit = 3570;
  world.waveTimeMs = 30000;
  world.survivalTimeMs = 754000;
  for (auto _ : state) drawHud();
  world.survivalMode = false;
}
BENCHMARK(BM_DrawHud)
    ->ArgsProduct({{16, 32}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMicrosecond);

void BM_DrawMinimap(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  tileStomachWithTunnels();
  arena.addShip(1280, 960);
  while (world.cellCount < MAX_CELLS) createCell(nullptr, 60 + randomInt(2440), 60 + randomInt(1800),
                                           randomInt(12));
  for (auto _ : state) drawMinimap();
}
BENCHMARK(BM_DrawMinimap)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
