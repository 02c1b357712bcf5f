// The world in one place: its reset to the state the program starts in, and
// one hash of everything a tick can change. The hash covers:
//  - every object on backList, mainList and overlayList, in list order: every
//    GameObject field but the pointers (sprite, membrane, next), and for a
//    cell every membrane point (distance, radial velocity); each list ends
//    with a marker, so an object moved between lists changes the hash;
//  - the shell: screenMode, paused, running, gameTicks, uiTicks, fadeState,
//    fadeAlpha, fadeStep, fadeColour, driftAngle;
//  - the story and survival: level, wave, cellCount, survivalMode,
//    survivalTimeMs, waveTimeMs, waveTimeLimit, lastClockMs, spawnCentreX/Y,
//    spawnPattern, spawnCellType, spawnCount, spawnDuration, spawnClock,
//    patternAmplitude, patternSweep, patternLength, shipReturningFromWave1,
//    unlockedShip, every ship model's unlocked flag;
//  - the ship: playerShip's index on mainList, shipHealth, respawnTimer,
//    cycleButtonHeld, lastWheel, currentWeapon, every field of the five
//    weapon slots, laserSoundTimer, activeBeam's index;
//  - the cells: finalCell's and eatingCell's index, finalCellTimer;
//  - the display state the tick moves: cameraX, cameraY, shakeAmount,
//    bannerTimer, weaponFlashTimer, backdropTint;
//  - music: currentTrack, musicFadeTimer;
//  - menus: currentMenu and every item of the list (disabled, kind, action,
//    box, text, colour);
//  - the settings the simulation reads: difficulty, absoluteControl,
//    useMouseWheel, particleBlending, showMembranes, lightFlashes;
//  - the whole terrain mask, every pixel open or wall.
// Packed colours (a ring's or beam's colour, fadeColour, a menu item's colour)
// go in as depthFreeColour, so a game hashes the same at every colour depth.
// Left out: asset and bitmap pointers, the sound volumes and display settings
// that no tick reads, the wall clock, and std::rand's state (drawing from it
// would change the game; the objects and the terrain show any divergence).
// Pointers between objects are hashed as mainList indices.
#include "flow/world.h"

#include <allegro.h>

#include <cstring>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "base/menu_items.h"
#include "base/objects.h"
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
  for (const GameObject* o = mainList; o; o = o->next, index++)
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

// The screen shown and its items. The pointer's hover and the click state are
// the menu pass's own, kept by the frame, and left out.
void hashMenu(WorldHasher& hash) {
  hash(currentMenu);
  int index = 0;
  for (MenuItem* item = menuItems; item; item = item->next, index++) {
    hash(item->disabled), hash(item->itemKind), hash(item->action), hash(item->x);
    hash(item->y), hash(item->w), hash(item->h), hash(depthFreeColour(item->colour));
    // The footer's text follows the pointer of the last frame drawn (the help
    // line of the button under it): drawing state, which the logic never reads.
    if (item->text && item != footerLabel) hash.add(item->text, std::strlen(item->text) + 1);
  }
  hash(index);
}

// Every pixel of the mask, 64 to a word: 1 open, 0 wall.
void hashTerrain(WorldHasher& hash) {
  if (!terrainMask) return hash(-1);
  hash(terrainMask->w), hash(terrainMask->h);
  int open = maskColour();
  bool direct = bitmap_color_depth(terrainMask) == 32 && is_memory_bitmap(terrainMask);
  for (int y = 0; y < terrainMask->h; y++) {
    const uint32_t* row =
        direct ? reinterpret_cast<const uint32_t*>(terrainMask->line[y]) : nullptr;
    uint64_t bits = 0;
    int filled = 0;
    for (int x = 0; x < terrainMask->w; x++) {
      bool isOpenPixel = direct ? (int)row[x] == open : getpixel(terrainMask, x, y) == open;
      bits = bits << 1 | (isOpenPixel ? 1u : 0u);
      if (++filled == 64) hash(bits), bits = 0, filled = 0;
    }
    if (filled) hash(bits);
  }
}

}  // namespace

uint64_t worldHash() {
  WorldHasher hash;
  for (GameObject* list : {backList, mainList, overlayList}) {
    for (GameObject* o = list; o; o = o->next) hashObject(hash, o);
    hash(-1);
  }
  hash(screenMode), hash(paused), hash(running), hash(gameTicks), hash(uiTicks);
  hash(fadeState), hash(fadeAlpha), hash(fadeStep), hash(depthFreeColour(fadeColour));
  hash(driftAngle);

  hash(level), hash(wave), hash(cellCount), hash(survivalMode), hash(survivalTimeMs);
  hash(waveTimeMs), hash(waveTimeLimit), hash(lastClockMs), hash(spawnCentreX);
  hash(spawnCentreY), hash(spawnPattern), hash(spawnCellType), hash(spawnCount);
  hash(spawnDuration), hash(spawnClock), hash(patternAmplitude), hash(patternSweep);
  hash(patternLength), hash(shipReturningFromWave1), hash(unlockedShip);
  for (int unlocked : shipUnlocked) hash((int32_t)unlocked);

  hash(mainListIndex(playerShip)), hash(shipHealth), hash(respawnTimer);
  hash(cycleButtonHeld), hash(lastWheel), hash(currentWeapon), hash(laserSoundTimer);
  hash(mainListIndex(activeBeam));
  for (const WeaponSlot& s : weaponSlots) {
    hash(s.available), hash(s.ammo), hash(s.maxAmmo), hash(s.fireInterval), hash(s.cooldown);
    hash(s.regenInterval), hash(s.regenTimer), hash(s.index);
  }
  hash(mainListIndex(finalCell)), hash(mainListIndex(eatingCell)), hash(finalCellTimer);

  hash(cameraX), hash(cameraY), hash(shakeAmount), hash(bannerTimer), hash(weaponFlashTimer);
  hash(backdropTint);
  hash(currentTrack), hash(musicFadeTimer);
  hashMenu(hash);
  hash(difficulty), hash(absoluteControl), hash(useMouseWheel), hash(particleBlending);
  hash(showMembranes), hash(lightFlashes);
  hashTerrain(hash);
  return hash.h;
}

namespace {

// The program-start values of the tables play changes, taken before any test
// has run (both tables are constant-initialised, so before this copy).
const auto startWeaponSlots = [] {
  std::vector<WeaponSlot> slots(weaponSlots, weaponSlots + WEAPON_SLOTS);
  return slots;
}();

}  // namespace

void resetWorldState() {
  running = true;
  screenMode = SCREEN_NO_GAME, paused = false, gameTicks = 0, uiTicks = 0;
  fadeState = FADE_NONE, fadeAlpha = 0, fadeStep = 3, fadeColour = 0, driftAngle = 45;
  level = -1, wave = 0, cellCount = 0;
  survivalMode = false, lastClockMs = 0, survivalTimeMs = 0, waveTimeMs = 0, waveTimeLimit = 0;
  spawnCentreX = spawnCentreY = 0, spawnPattern = 1, spawnCellType = 0, spawnCount = 1;
  spawnDuration = 60, spawnClock = 0, patternAmplitude = patternSweep = patternLength = 0;
  shipReturningFromWave1 = false, unlockedShip = 2;
  shipHealth = 100, respawnTimer = 240, cycleButtonHeld = false, lastWheel = 0;
  currentWeapon = 0, laserSoundTimer = 0;
  std::copy(startWeaponSlots.begin(), startWeaponSlots.end(), weaponSlots);
  for (int i = 0; i < SHIP_MODELS; i++) shipUnlocked[i] = i == 0;
  finalCellTimer = 0;
  cameraX = cameraY = 0, shakeAmount = 0, bannerTimer = 0, weaponFlashTimer = 0;
  backdropTint[0] = backdropTint[1] = backdropTint[2] = 0;
  currentTrack = 0, musicFadeTimer = 0;
  clickState = CLICK_UP;
  particleBlending = 1, showMembranes = 1, lightFlashes = 1;
}

void resetWorld() {
  freeAllObjects();
  playerShip = finalCell = activeBeam = eatingCell = nullptr;
  clearMenu();
  resetWorldState();
}
