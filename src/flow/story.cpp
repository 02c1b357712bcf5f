// Story mode: the start of every game, the four levels and their waves, the
// budget that buys each wave's cells, the guardians, weapon awards, lives, the
// victory and the restart of a level after a game over.
#include "flow/story.h"

#include <allegro.h>

#include "base/assets.h"
#include "base/clock.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/sound.h"
#include "flow/endscreens.h"
#include "flow/music.h"
#include "flow/records.h"
#include "flow/survival.h"
#include "flow/suspend.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/listener.h"
#include "sim/particles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/update.h"
#include "sim/weapons.h"
#include "sim/world.h"

namespace {

struct StoryLevel {
  const char* mapName;
  int tint[3];
  int track;
  int guardianType;           // -1: the final cell instead
  int guardianOffsets[2][2];  // from the world's centre
};

// Levels 1 to 4.
const StoryLevel storyLevels[4] = {
    {"brain.bmp", {0, 0, 70}, 2, 8, {{-50, 0}, {0, 50}}},
    {"stomach.bmp", {0, 70, 0}, 1, 6, {{-50, 0}, {50, 0}}},
    {"heart.bmp", {70, 0, 0}, 3, 7, {{0, -50}, {0, 50}}},
    {"heart.bmp", {70, 0, 0}, 4, -1, {{0, 0}, {0, 0}}},
};

struct WeaponAward {
  int level, wave, slot;
};

// Awarded at the start of these waves on every difficulty but Impossible,
// where every weapon is there from the first wave.
const WeaponAward weaponAwards[] = {
    {1, 3, 1},  // machine guns
    {2, 1, 2},  // missiles
    {2, 4, 3},  // laser
    {3, 2, 4},  // bombs
};

// The tick a story game began, for its time on the records: the ticks the
// world ran, so pauses and menus are not counted. Not the world's (no rule
// reads it); -1 when this run began no story game.
int storyStartTick = -1;

int worldWidth() { return world.terrainMask->w; }
int worldHeight() { return world.terrainMask->h; }

void showVictory() {
  world.screenMode = SCREEN_VICTORY;
  // A game continued from an earlier run has no start of its own here.
  if (storyStartTick >= 0) offerStoryResult(world.gameTicks - storyStartTick);
  forgetSuspendedGame();
  playLooped(assets.fireworksSound);
  playTrackOnce(VICTORY_TRACK);
  offerSaveReplayOnVictory();
}

// The ship waits out of play at a random point for its arrival sequence.
void placeShipForArrival() {
  GameObject* ship = world.playerShip;
  ship->originX = randomInt(worldWidth() - 64) + 32;
  ship->x = ship->originX;
  ship->originY = randomInt(worldHeight() - 64) + 32;
  ship->y = ship->originY;
  ship->inPlay = 0;
  ship->respawnX = ship->x;
  ship->respawnY = ship->y;
  world.respawnTimer = 240;
}

// A fresh world, music, full ammunition and health, one more life and the
// ship's arrival. False on the final level, which has no waves of cells.
bool beginLevel() {
  // Only a game in progress has a level; outside one the story starts afresh.
  world.level = world.level < 0 ? 1 : world.level + 1;
  world.wave = 1;
  world.playerShip->lives++;
  const StoryLevel& current = storyLevels[world.level - 1];
  switchTrack(current.track);
  buildWorld(current.mapName, current.tint[0], current.tint[1], current.tint[2]);
  for (WeaponSlot& slot : world.weaponSlots) slot.ammo = slot.maxAmmo;
  world.shipHealth = 100;
  placeShipForArrival();
  if (world.level == FINAL_LEVEL) {
    createFinalCell(worldWidth() / 2, worldHeight() / 2);
    world.weaponFlashTimer = 0;
    return false;
  }
  return true;
}

void awardWeapon() {
  if (settings.difficulty == 4) return;
  for (const WeaponAward& award : weaponAwards) {
    if (award.level != world.level || award.wave != world.wave) continue;
    world.weaponSlots[award.slot].available = 1;
    world.currentWeapon = award.slot;
    world.weaponFlashTimer = 80;
    playAt(assets.bonusSound, (int)world.playerShip->x, (int)world.playerShip->y);
  }
}

// The last wave of a level: two guardians in a hall cut at the centre, their
// health scaled by the difficulty once more on top of createCell's scaling.
void placeGuardians(float factor) {
  int cx = worldWidth() / 2, cy = worldHeight() / 2;
  carveHole(cx, cy, 650);
  const StoryLevel& current = storyLevels[world.level - 1];
  for (const auto& offset : current.guardianOffsets) {
    GameObject* guardian =
        createCell(nullptr, cx + offset[0], cy + offset[1], current.guardianType);
    if (guardian) guardian->health = (int)(factor * guardian->health);
  }
}

// Groups of random types bought from the budget. Picks that do not fit are
// dropped, and a 1-in-50 chance per pick lowers the budget so the loop ends
// even when nothing fits any more. A level opens with cells near the ship.
void populateWave(int budget) {
  int stage = storyStage();
  int groups = 0;
  while (budget > 0) {
    if (randomInt(50) == 32) budget--;
    int type = randomInt(CELL_TYPES);
    const CellType& t = cellTypes[type];
    int n = drawGroupSize(t.groupSize);
    if (t.firstWave > stage || t.spawnCost * n > budget) continue;
    int cx, cy;
    if (groups == 0 && world.wave == 1) {
      cx = (int)(randomInt(400) + world.playerShip->x - 200);
      cy = (int)(randomInt(400) + world.playerShip->y - 200);
    } else {
      cx = randomInt(worldWidth() - 200) + 100;
      cy = randomInt(worldHeight() - 200) + 100;
    }
    groups++;
    if (groups > 2 * world.level) n = 1;
    int spread = t.baseRadius * n;
    for (int i = 0; i < n; i++) {
      int x = cx + randomInt(2 * spread) - spread;
      int y = cy + randomInt(2 * spread) - spread;
      createCell(nullptr, x, y, type);
    }
    budget -= t.spawnCost * n;
  }
}

}  // namespace

int storyStartOfGame() { return storyStartTick; }
void setStoryStartOfGame(int tick) { storyStartTick = tick; }

int storyStage() { return world.wave + 4 * world.level - 4; }

int waveBudget() {
  float p = difficultyFactor() * (40 * storyStage() + 20);
  return p < 60 ? 60 : (int)p;
}

int drawGroupSize(int groupSize) {
  int b = (int)(0.4 * groupSize);
  double e = 0.2 * groupSize;
  if (randomInt(b) - e + groupSize < 1) return 1;
  return (int)(randomInt(b) - e + groupSize);
}

void startGame() {
  world.level = 0;
  world.wave = 0;
  clearArena();
  world.screenMode = SCREEN_PLAYING;
  GameObject* ship = world.playerShip;
  ship->inPlay = 0;
  ship->respawnX = ship->x;
  ship->respawnY = ship->y;
  ship->lives = 1;
  session.currentMenu = MENU_NONE;
  world.weaponFlashTimer = 0;
  world.musicFadeTimer = 0;
  world.shakeAmount = 0;
  world.paused = false;
  world.currentWeapon = 0;
  // Time spent in the menus is not counted by a survival game.
  world.lastClockMs = world.tickInput.clockMs;
  for (int i = 1; i < WEAPON_SLOTS; i++) {
    WeaponSlot& slot = world.weaponSlots[i];
    slot.available = world.survivalMode ? 1 : 0;
    slot.cooldown = 0;
    slot.ammo = slot.maxAmmo;
  }
  newRecordMade = false;
  if (world.survivalMode) {
    world.survivalTimeMs = 0;
    storyStartTick = -1;
    advanceSurvival();
  } else {
    storyStartTick = world.gameTicks;
    advanceStory();
  }
  clearMenu();
  startFade(10, makecol(255, 255, 255));
}

void advanceStory() {
  if (world.survivalMode || world.musicFadeTimer > 0 || world.screenMode != SCREEN_PLAYING) return;
  if (world.level == FINAL_LEVEL) {
    showVictory();
    return;
  }
  if (settings.difficulty == 4)
    for (WeaponSlot& slot : world.weaponSlots) slot.available = 1;
  clearArena();
  world.wave++;
  world.bannerTimer = 200;
  if (world.wave > LAST_WAVE || world.level <= 0) {
    if (!beginLevel()) return;
  }
  awardWeapon();
  float factor = difficultyFactor();
  int budget = waveBudget();
  if (world.wave == LAST_WAVE) {
    budget = 0;
    placeGuardians(factor);
  }
  populateWave(budget);
}

// Leaving level - 1 after its last wave builds this level anew from wave 1,
// and the level start adds the third life.
const char* nextStoryMap() {
  int next = world.level < 0 ? 1 : world.level + 1;
  return next >= 1 && next <= FINAL_LEVEL ? storyLevels[next - 1].mapName : nullptr;
}

void restartLevel() {
  world.level--;
  world.wave = LAST_WAVE;
  world.playerShip->lives = 2;
  clearMenu();
  world.paused = false;
  session.currentMenu = MENU_NONE;
  advanceStory();
}

// The sparks of one firework; each burst starts them in a light colour of its own.
const ParticleStyle fireworkSparks = {
    .count = 50, .scatter = 1,
    .startRed = 255, .startGreen = 255, .startBlue = 255, .startAlpha = 255,
    .endRed = 96, .endGreen = 96, .endBlue = 96, .endAlpha = 0,
    .minDirection = 0, .maxDirection = 359,
    .minSpeed = 1.0f, .maxSpeed = 2.0f, .drag = 0.99f,
    .life = 80, .toMainList = 0, .blendMode = BLEND_ADDITIVE};

// The victory picture's fireworks: a burst of sparks in a random light colour
// somewhere in the view.
void fireworkBurst() {
  float x = world.cameraX + randomInt(session.screenWidth);
  float y = world.cameraY + randomInt(session.screenHeight);
  ParticleStyle sparks = fireworkSparks;
  sparks.startRed = 128 + randomInt(128);
  sparks.startGreen = 128 + randomInt(128);
  sparks.startBlue = 128 + randomInt(128);
  emitParticles(sparks, x, y);
}
