// The world hash: one 64-bit FNV-1a hash of everything a tick can change,
// taken in the order of the world's field list (sim/world.h), so two runs of
// the same game can be compared tick by tick. Beside the world's fields it
// takes, at their places in the list, the session's `running`, the menu shown
// and its items, and the settings the simulation reads. Objects are hashed
// list by list, every field but the pointers (sprite, membrane, next) and the
// half-sizes (which follow from the kind), a cell's membrane point by point;
// each list ends with a marker, so an object moved between lists changes the
// hash. Packed colours (a ring's or beam's colour, fadeColour, a menu item's
// colour) go in as depthFreeColour, so a game hashes the same at every colour
// depth. Pointers between objects are hashed as mainList indices. Left out:
// asset and bitmap pointers, the sound volumes and display settings that no
// tick reads, the wall clock, and the generator's state (the objects and the
// terrain show any divergence).
// Also the reset of the world to the state the program starts in.
#include "flow/world.h"

#include <allegro.h>

#include <cstring>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "base/menu_items.h"
#include "base/objects.h"
#include "base/pixel_rows.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/sound.h"
#include "flow/endscreens.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "sim/camera.h"
#include "sim/cell_behaviour.h"
#include "sim/cell_types.h"
#include "sim/final_cell.h"
#include "sim/membrane.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"

void WorldHasher::add(const void* data, size_t n) {
  auto bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; i++) h = (h ^ bytes[i]) * 1099511628211ull;
}

int depthFreeColour(int colour) {
  return (getr(colour) >> 3) << 10 | (getg(colour) >> 3) << 5 | (getb(colour) >> 3);
}

int mainListIndex(const GameObject* wanted) {
  if (!wanted) return -1;
  int index = 0;
  for (const GameObject* o = world.mainList; o; o = o->next, index++)
    if (o == wanted) return index;
  return -1;
}

namespace {

void hashObject(WorldHasher& hash, const GameObject* o) {
  hash(o->x), hash(o->y), hash(o->originX), hash(o->originY), hash(o->velX), hash(o->velY);
  hash(o->angle), hash(o->drag), hash(o->thrust), hash(o->topSpeed), hash(o->bounce);
  hash(o->kind), hash(o->respawnX), hash(o->respawnY), hash(o->inPlay), hash(o->shipModel);
  hash(o->lives), hash(o->startRed), hash(o->startGreen), hash(o->startBlue);
  hash(o->startAlpha), hash(o->endRed), hash(o->endGreen), hash(o->endBlue), hash(o->endAlpha);
  hash(o->blendMode), hash(o->initialLife), hash(o->red), hash(o->green), hash(o->blue);
  hash(o->pushFactor), hash(o->radius), hash(o->health), hash(o->maxHealth), hash(o->eatPeriod);
  hash(o->eatTimer), hash(o->splitPeriod), hash(o->splitTimer), hash(o->shotPeriod);
  hash(o->shotTimer), hash(o->membraneThickness), hash(o->behaviour), hash(o->frozenTicks);
  hash(o->fade), hash(o->targetX), hash(o->targetY), hash(o->cellType), hash(o->generations);
  hash(o->eatFlash), hash(o->beamStartX), hash(o->beamStartY), hash(o->beamEndX);
  hash(o->beamEndY), hash(o->life), hash(o->dead), hash(depthFreeColour(o->colour));
  hash(o->membrane != nullptr);
  if (o->kind == KIND_CELL && o->membrane)
    for (int i = 0; i < o->radius; i++)
      hash(o->membrane[i].distance), hash(o->membrane[i].radialVelocity);
}

// A selector showing one of the display settings: the player's own in a
// playback (the recording's are not used), which no tick reads.
bool showsDisplaySetting(const MenuItem* item) {
  switch (item->action) {
    case ACTION_WINDOW_MODE: case ACTION_SCREEN_MODE: case ACTION_SCALE:
    case ACTION_FRAME_LIMIT: case ACTION_COLOUR_DEPTH:
      return item->itemKind == ITEM_SELECTOR;
    default:
      return false;
  }
}

// The screen shown and its items. The pointer's hover and the click state are
// the menu pass's own, kept by the frame, and left out.
void hashMenu(WorldHasher& hash) {
  hash(session.currentMenu);
  int index = 0;
  for (MenuItem* item = session.menuItems; item; item = item->next, index++) {
    hash(item->disabled), hash(item->itemKind), hash(item->action), hash(item->x);
    hash(item->y), hash(item->w), hash(item->h), hash(depthFreeColour(item->colour));
    // The footer's text follows the pointer of the last frame drawn (the help
    // line of the button under it): drawing state, which the logic never reads.
    // The Controls page's texts show the player's bindings, which no tick reads.
    // The display settings' texts (and the Display page's note on the colour
    // depth) show the player's display: a recording played on another one
    // (or by --no-window, which reads no settings file) hashes the same.
    if (item->text[0] && item != session.footerLabel && session.currentMenu != MENU_CONTROLS &&
        !showsDisplaySetting(item) && !(session.currentMenu == MENU_DISPLAY && item->itemKind == ITEM_LABEL))
      hash.add(item->text, std::strlen(item->text) + 1);
  }
  hash(index);
}

// Each row's pixels, 64 to a word (1 open, 0 wall), the last word of a row
// holding what is left; read straight from the rows of a memory bitmap.
template <typename Pixel>
void hashRows(WorldHasher& hash, BITMAP* mask, uint32_t open) {
  for (int y = 0; y < mask->h; y++) {
    const unsigned char* line = mask->line[y];
    for (int x = 0; x < mask->w; x += 64) {
      int end = std::min(mask->w, x + 64);
      uint64_t bits = 0;
      for (int i = x; i < end; i++) bits = bits << 1 | (Pixel::at(line, i) == open ? 1u : 0u);
      hash(bits);
    }
  }
}

// Every pixel of the mask, 64 to a word: 1 open, 0 wall.
void hashTerrain(WorldHasher& hash, BITMAP* mask) {
  if (!mask) return hash(-1);
  hash(mask->w), hash(mask->h);
  int open = maskColour();
  if (withPixelRows(mask, [&](auto pixel) { hashRows<decltype(pixel)>(hash, mask, (uint32_t)open); })) return;
  for (int y = 0; y < mask->h; y++)
    for (int x = 0; x < mask->w; x += 64) {
      uint64_t bits = 0;
      for (int i = x; i < std::min(mask->w, x + 64); i++) bits = bits << 1 | (getpixel(mask, i, y) == open ? 1u : 0u);
      hash(bits);
    }
}

void hashObjectLists(WorldHasher& hash, const World& w) {
  for (GameObject* list : {w.backList, w.mainList, w.overlayList}) {
    for (GameObject* o = list; o; o = o->next) hashObject(hash, o);
    hash(-1);
  }
}

void hashSettings(WorldHasher& hash, const Settings& s) {
  hash(s.difficulty), hash(s.absoluteControl), hash(s.useMouseWheel), hash(s.particleBlending);
  hash(s.showMembranes), hash(s.lightFlashes);
}

template <HashAs how, typename T>
void hashField(WorldHasher& hash, const T& field) {
  if constexpr (how == HASH_PLAIN) {
    hash(field);
  } else if constexpr (how == HASH_COLOUR) {
    hash(depthFreeColour(field));
  } else if constexpr (how == HASH_OBJECT) {
    hash(mainListIndex(field));
  } else if constexpr (how == HASH_TERRAIN) {
    hashTerrain(hash, field);
  }
}

void hashBeside(WorldHasher& hash, HashedBeside what) {
  switch (what) {
    case BESIDE_RUNNING: return hash(session.running);
    case BESIDE_MENU: return hashMenu(hash);
    case BESIDE_SETTINGS: return hashSettings(hash, settings);
  }
}

}  // namespace

uint64_t worldHash() {
  WorldHasher hash;
  hashObjectLists(hash, world);
#define WORLD_HASH_FIELD(type, name, start, how) hashField<how>(hash, world.name);
#define WORLD_HASH_BESIDE(what) hashBeside(hash, what);
  WORLD_FIELDS(WORLD_HASH_FIELD, WORLD_HASH_BESIDE)
#undef WORLD_HASH_FIELD
#undef WORLD_HASH_BESIDE
  return hash.h;
}

void resetWorld() {
  clearMenu();
  session.running = true;
  session.clickState = CLICK_UP;
  resetWorldKeepingTerrain();
  settings.particleBlending = 1, settings.showMembranes = 1, settings.lightFlashes = 1;
}
