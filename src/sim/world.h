// The world: everything a game changes, in one record that can be copied
// whole. Its fields are one list (WORLD_FIELDS below), one line per field
// with its type, its value when the program starts and how the world hash
// takes it; the record, its reset, its copy and its hash are all made from
// that list, so a field cannot be added to one and forgotten in another.
// The three object lists come first (the record is an ObjectLists); a copy
// of the world copies every object and membrane, and its object pointers
// (playerShip, activeBeam, ...) point at the same objects of the copy.
#pragma once

#include <array>
#include <cstdint>

#include "base/input.h"
#include "base/objects.h"
#include "base/owned_bitmap.h"
#include "base/settings.h"
#include "sim/game_random.h"
#include "sim/weapons.h"

using WeaponSlots = std::array<WeaponSlot, WEAPON_SLOTS>;
using ShipUnlocks = std::array<int32_t, SHIP_MODELS>;
using Tint = std::array<int32_t, 3>;
using MapName = std::array<char, 32>;

// The program-start weapon table (sim/weapons.cpp).
extern const WeaponSlots startingWeaponSlots;
// The ship table's unlocked column (sim/ship.cpp).
ShipUnlocks unlockedAtStart();

// How the world hash takes a field: its bytes as they are (PLAIN), a packed
// colour as depth-free channels (COLOUR), an object by its place on mainList
// (OBJECT), every pixel of the terrain open or wall (TERRAIN), or not at all
// (NONE: the reason stands beside the field).
enum HashAs { HASH_PLAIN, HASH_COLOUR, HASH_OBJECT, HASH_TERRAIN, HASH_NONE };

// Values that are not the world's but go into the world hash at their place
// in the list: HASHED(what) marks where (flow/world.cpp hashes them).
enum HashedBeside { BESIDE_RUNNING, BESIDE_MENU, BESIDE_SETTINGS };

// clang-format off
#define WORLD_FIELDS(FIELD, HASHED)                                                          \
  /*    type          name                    at start          hash      */                \
  /* What is shown and how time runs. */                                                    \
  FIELD(int32_t,      screenMode,             0,                HASH_PLAIN)  /* 0 no game (attract world), 1 playing, 2 victory picture */ \
  FIELD(bool,         paused,                 false,            HASH_PLAIN)  /* frozen under a menu or an end-of-game box */ \
  HASHED(BESIDE_RUNNING)                                                                    \
  FIELD(int32_t,      gameTicks,              0,                HASH_PLAIN)  /* ticks run while not paused */ \
  FIELD(int32_t,      uiTicks,                0,                HASH_PLAIN)  /* ticks counted always */ \
  FIELD(int32_t,      fadeState,              0,                HASH_PLAIN)  /* 0 none, 2 rising, 1 falling */ \
  FIELD(int32_t,      fadeAlpha,              0,                HASH_PLAIN)                 \
  FIELD(int32_t,      fadeStep,               3,                HASH_PLAIN)                 \
  FIELD(int32_t,      fadeColour,             0,                HASH_COLOUR)                \
  FIELD(int32_t,      driftAngle,             45,               HASH_PLAIN)  /* the camera's heading behind the menus */ \
  /* The story and survival. */                                                             \
  FIELD(int32_t,      level,                  -1,               HASH_PLAIN)  /* story level 1 to 4; -1 before the first game */ \
  FIELD(int32_t,      wave,                   0,                HASH_PLAIN)                 \
  FIELD(int32_t,      cellCount,              0,                HASH_PLAIN)  /* live cells, the final cell included */ \
  FIELD(bool,         survivalMode,           false,            HASH_PLAIN)                 \
  FIELD(int32_t,      survivalTimeMs,         0,                HASH_PLAIN)                 \
  FIELD(int32_t,      waveTimeMs,             0,                HASH_PLAIN)                 \
  FIELD(int32_t,      waveTimeLimit,          0,                HASH_PLAIN)  /* ticks */    \
  FIELD(uint32_t,     lastClockMs,            0,                HASH_PLAIN)  /* the clock at the end of the last unpaused tick */ \
  FIELD(int32_t,      spawnCentreX,           0,                HASH_PLAIN)                 \
  FIELD(int32_t,      spawnCentreY,           0,                HASH_PLAIN)                 \
  FIELD(uint8_t,      spawnPattern,           1,                HASH_PLAIN)  /* 1 x sweep, 2 y sweep, 3 circle, 4 spiral, 5 ray, 6 burst */ \
  FIELD(uint8_t,      spawnCellType,          0,                HASH_PLAIN)  /* one type for the whole run, never 7 */ \
  FIELD(int32_t,      spawnCount,             1,                HASH_PLAIN)                 \
  FIELD(int32_t,      spawnDuration,          60,               HASH_PLAIN)                 \
  FIELD(int32_t,      spawnClock,             0,                HASH_PLAIN)                 \
  FIELD(int32_t,      patternAmplitude,       0,                HASH_PLAIN)                 \
  FIELD(int32_t,      patternSweep,           0,                HASH_PLAIN)                 \
  FIELD(int32_t,      patternLength,          0,                HASH_PLAIN)                 \
  FIELD(bool,         shipReturningFromWave1, false,            HASH_PLAIN)                 \
  FIELD(int32_t,      unlockedShip,           2,                HASH_PLAIN)  /* the model the new-ship box shows */ \
  FIELD(ShipUnlocks,  shipUnlocked,           unlockedAtStart(), HASH_PLAIN) /* ShipModel::unlocked as this game has it */ \
  /* The ship and its weapons. */                                                           \
  FIELD(GameObject*,  playerShip,             nullptr,          HASH_OBJECT) /* made at start-up, never freed */ \
  FIELD(float,        shipHealth,             100,              HASH_PLAIN)                 \
  FIELD(int32_t,      respawnTimer,           240,              HASH_PLAIN)                 \
  FIELD(bool,         cycleButtonHeld,        false,            HASH_PLAIN)                 \
  FIELD(int32_t,      lastWheel,              0,                HASH_PLAIN)                 \
  FIELD(int32_t,      currentWeapon,          0,                HASH_PLAIN)                 \
  FIELD(int32_t,      laserSoundTimer,        0,                HASH_PLAIN)                 \
  FIELD(GameObject*,  activeBeam,             nullptr,          HASH_OBJECT) /* the newest laser beam, the only one drawn */ \
  FIELD(WeaponSlots,  weaponSlots,            startingWeaponSlots, HASH_PLAIN)              \
  /* The cells. */                                                                          \
  FIELD(GameObject*,  finalCell,              nullptr,          HASH_OBJECT)                \
  FIELD(GameObject*,  eatingCell,             nullptr,          HASH_OBJECT) /* the cell whose bite is being applied */ \
  FIELD(int32_t,      finalCellTimer,         0,                HASH_PLAIN)                 \
  /* What the view follows. */                                                              \
  FIELD(int32_t,      cameraX,                0,                HASH_PLAIN)                 \
  FIELD(int32_t,      cameraY,                0,                HASH_PLAIN)                 \
  FIELD(float,        shakeAmount,            0,                HASH_PLAIN)                 \
  FIELD(int32_t,      bannerTimer,            0,                HASH_PLAIN)                 \
  FIELD(int32_t,      weaponFlashTimer,       0,                HASH_PLAIN)                 \
  FIELD(Tint,         backdropTint,           (Tint{}),         HASH_PLAIN)  /* the backdrop's tint; the minimap colours walls from it */ \
  /* Music. */                                                                              \
  FIELD(int32_t,      currentTrack,           0,                HASH_PLAIN)  /* the track the main loop keeps playing */ \
  FIELD(int32_t,      musicFadeTimer,         0,                HASH_PLAIN)                 \
  HASHED(BESIDE_MENU)                                                                       \
  HASHED(BESIDE_SETTINGS)                                                                   \
  /* The terrain: mask colour is open space, anything else wall. */                         \
  FIELD(OwnedBitmap,  terrainMask,            ,                 HASH_TERRAIN)               \
  FIELD(OwnedBitmap,  terrainImage,           ,                 HASH_NONE)   /* agrees with the mask on what is open */ \
  FIELD(OwnedBitmap,  backdrop,               ,                 HASH_NONE)   /* made from the tint and a picture */ \
  FIELD(SharedBitmap, levelMap,               ,                 HASH_NONE)   /* read only when a world is built */ \
  FIELD(MapName,      levelMapName,           (MapName{}),      HASH_NONE)   /* the Data picture levelMap was read from */ \
  FIELD(int32_t,      backdropPicture,        0,                HASH_NONE)   /* the backdrop picture the backdrop was made from */ \
  /* What every tick reads. */                                                              \
  FIELD(GameRandom,   random,                 (seededRandom(1)), HASH_NONE)  /* the objects and terrain show any divergence */ \
  FIELD(InputRecord,  tickInput,              (InputRecord{}),  HASH_NONE)   /* the recording holds it */
// clang-format on

#define WORLD_DECLARE_FIELD(type, name, start, hash) type name{start};
#define WORLD_NOTHING(what)

struct World : ObjectLists {
  WORLD_FIELDS(WORLD_DECLARE_FIELD, WORLD_NOTHING)

  World() = default;
  // Copies every field; object pointers are carried over to the copy's objects.
  World(const World& other);
  World& operator=(const World& other);
  World(World&&) = default;
  World& operator=(World&&) = default;
};

// The world the program runs. Made once and never destroyed: its bitmaps must
// not be freed after Allegro has shut down at exit.
extern World& world;

// How many fields the list holds (the tests check the record has no others).
constexpr int WORLD_FIELD_COUNT = 0
#define WORLD_COUNT_FIELD(type, name, start, hash) +1
    WORLD_FIELDS(WORLD_COUNT_FIELD, WORLD_NOTHING);
#undef WORLD_COUNT_FIELD

// The object at the same place of the same list of `to` as `object` is in
// `from` (none when it is on no list of `from`).
GameObject* sameObjectIn(const ObjectLists& from, const ObjectLists& to, const GameObject* object);

// A fresh world that keeps the terrain, backdrop and map of `old`: what the
// program has after start-up, ready for a new session or test.
void resetWorldKeepingTerrain();

// rand() % n from the world's generator, and 0 without drawing when n is 0.
int randomInt(int n);
// Seeds the world's generator as srand does.
void seedRandom(uint32_t seed);
