// The destructible world: the wall bitmaps, the backdrop behind them, building
// a world from an organ map and cutting holes.
#include "sim/terrain.h"

#include <allegro.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/angles.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "sim/camera.h"
#include "sim/state.h"
#include "sim/world.h"

// Worked out once per colour depth: a collision probe asks for it millions
// of times a minute, and makecol's depth switch was a tenth of a busy tick.
int maskColour() {
  static int depth = -1, colour = 0;
  if (get_color_depth() != depth) {
    depth = get_color_depth();
    colour = makecol(255, 0, 255);
  }
  return colour;
}

bool isOpen(int x, int y) { return readPixel(world.terrainMask, x, y) == maskColour(); }

namespace {

// The light the backdrop takes from a tint: the tint's hue, somewhat greyed
// and never lighter than a dark shade (relative luminance 0.012, that of a
// grey of 28), so open space stays far below the walls in every tint;
// survival draws its tints from the whole range, bright magentas and whites
// included. Only the picture changes: backdropTint keeps the tint as asked.
void backdropLight(int tint[3]) {
  float grey = (tint[0] + tint[1] + tint[2]) / 3.0f, channel[3], linear[3];
  for (int i = 0; i < 3; i++) {
    channel[i] = (0.75f * tint[i] + 0.25f * grey) / 255;
    linear[i] = std::pow(channel[i], 2.2f);
  }
  float luminance = 0.2126f * linear[0] + 0.7152f * linear[1] + 0.0722f * linear[2];
  float scale = luminance > 0.012f ? std::pow(0.012f / luminance, 1 / 2.2f) : 1;
  for (int i = 0; i < 3; i++) tint[i] = (int)(255 * scale * channel[i]);
}

}  // namespace

void loadLevelMap(const char* mapName) {
  // The old map goes first, so the new one can take its memory: a fresh
  // 20 MB bitmap costs thousands of page faults on first touch.
  world.levelMap.reset();
  world.levelMap = loadDataBitmap(mapName);
  std::snprintf(world.levelMapName.data(), world.levelMapName.size(), "%s", mapName);
}

BITMAP* makeBackdrop(BITMAP* picture, int red, int green, int blue) {
  for (int i = 0; i < 3; i++)
    if (picture == assets.backdropPictures[i]) world.backdropPicture = i;
  world.backdropTint[0] = red;
  world.backdropTint[1] = green;
  world.backdropTint[2] = blue;
  return mirroredBackdrop(picture, red, green, blue);
}

// Four mirrored copies of the picture make a backdrop whose edges meet
// seamlessly; the whole is then lit towards the tint's dark shade.
BITMAP* mirroredBackdrop(BITMAP* picture, int red, int green, int blue) {
  int light[3] = {red, green, blue};
  backdropLight(light);
  int w = picture->w, h = picture->h;
  BITMAP* result = create_bitmap(2 * w, 2 * h);
  set_trans_blender(light[0], light[1], light[2], 255);
  litMirrorTiles(picture, result, 96);
  return result;
}

// Mirror-tiles the map over the whole world so neighbouring tiles meet without
// seams. One extra row and column always go past the edge and are clipped.
void tileLevelMap(BITMAP* map) { tileLevelMapInto(world.terrainMask, map); }

void tileLevelMapInto(BITMAP* target, BITMAP* map) {
  int w = map->w, h = map->h;
  int columns = WORLD_WIDTH / w + 1;
  int rows = WORLD_HEIGHT / h + 1;
  for (int i = 0; i < rows; i++) {
    for (int j = 0; j < columns; j++) {
      int x = j * w, y = i * h;
      bool oddColumn = j % 2 == 1, oddRow = i % 2 == 1;
      if (oddColumn && oddRow)
        draw_sprite_vh_flip(target, map, x, y);
      else if (oddColumn)
        draw_sprite_h_flip(target, map, x, y);
      else if (oddRow)
        draw_sprite_v_flip(target, map, x, y);
      else
        draw_sprite(target, map, x, y);
    }
  }
}

namespace {

// One tunnel: a chain of overlapping discs following a slowly turning heading.
void carveTunnel() {
  int x = randomInt(WORLD_WIDTH);
  int y = randomInt(WORLD_HEIGHT);
  int heading = randomInt(360);
  int size = randomInt(40) + 20;
  int turn = randomInt(10) - 4;
  for (int k = 0; k < randomInt(60) + 10; k++) {
    int r = randomInt(size / 2) + size - (size / 2) / 2;
    carveHole(x, y, r);
    heading += turn;
    x = (int)(x + 0.75 * r * std::cos(heading * PI_ROUNDED / 180));
    y = (int)(y + 0.75 * r * std::sin(heading * PI_ROUNDED / 180));
  }
}

}  // namespace

void carveTunnels() {
  clear_bitmap(world.terrainImage);
  for (int t = 0; t < randomInt(30) + 70; t++) carveTunnel();
}

void buildWorld(const char* mapName, int red, int green, int blue) {
  // A level begun again, or on the map of the level before, keeps the map.
  if (mapName && !(world.levelMap && std::strcmp(world.levelMapName.data(), mapName) == 0)) {
    loadLevelMap(mapName);
  }
  BITMAP* picture = assets.backdropPictures[randomInt(3)];
  world.backdrop.reset();  // first, as the map above
  world.backdrop = makeBackdrop(picture, red, green, blue);
  tileLevelMap(world.levelMap);
  carveTunnels();
}

void carveHole(int x, int y, int radius) {
  int open = maskColour();
  circlefill(world.terrainMask, x, y, radius, open);
  circlefill(world.terrainImage, x, y, radius, open);
}
