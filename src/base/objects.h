// The one record every moving thing in the arena is made of and the three
// lists that hold those records.
#pragma once

#include <cstdint>
#include <vector>

struct BITMAP;
// One point of a cell's membrane ring.
struct MembranePoint {
  float distance;        // from the centre; the cell's radius at rest
  float radialVelocity;  // change of distance per tick
};

// Kind codes of GameObject::kind.
enum ObjectKind : uint8_t {
  KIND_SHIP = 1,
  KIND_PARTICLE = 2,
  KIND_BULLET = 3,
  KIND_BLASTER_BOLT = 4,
  KIND_MISSILE = 5,
  KIND_BOMB_PELLET = 6,
  KIND_ICE_CRACK = 7,
  KIND_CELL = 8,
  KIND_FRAGMENT = 9,
  KIND_CELL_BOLT = 10,
  KIND_LASER_BEAM = 11,
  KIND_FLAME_PUFF = 12,
  KIND_SMOKE_PUFF = 13,
  KIND_RING = 14,
  KIND_BUBBLE = 15,
  KIND_SWARM_MISSILE = 16,
};

// Fields are shared between kinds; each kind's module says what a field means
// for it. A fresh record is zero-filled, so unused fields read as zero.
struct GameObject {
  BITMAP* sprite;  // not owned; only drawing reads it
  // Half the size the object is moved and collides by, set when it is made
  // (the ship and the missiles stand at their corner; the rest at their centre).
  int32_t halfW, halfH;
  float x, y;
  float originX, originY;
  float velX, velY;  // a ring keeps its current and final radius here
  float angle;       // a bubble keeps its radius here
  float drag;
  float thrust;  // a ring's growth per tick, a bubble's wobble phase
  float topSpeed;
  float bounce;
  uint8_t kind;
  float respawnX, respawnY;
  uint8_t inPlay;
  int32_t shipModel;
  int32_t lives;
  int32_t startRed, startGreen, startBlue, startAlpha;
  int32_t endRed, endGreen, endBlue, endAlpha;
  int32_t blendMode;
  int32_t initialLife;
  int32_t red, green, blue;
  float pushFactor;
  int32_t radius;
  int32_t health;
  int32_t maxHealth;
  int32_t eatPeriod, eatTimer;
  int32_t splitPeriod, splitTimer;
  int32_t shotPeriod, shotTimer;
  int32_t membraneThickness;
  int32_t behaviour;
  int32_t frozenTicks;
  float fade;
  int32_t targetX, targetY;
  int32_t cellType;
  int32_t generations;
  int32_t eatFlash;
  MembranePoint* membrane;  // owned, `radius` entries
  int32_t beamStartX, beamStartY, beamEndX, beamEndY;
  int32_t life;
  uint8_t dead;
  int32_t colour;
  GameObject* next;
};

// The three lists, drawn back to front: backList under everything, mainList
// (cells first, then everything else in the order added) and overlayList on
// top. The lists own their objects: a copy copies every object and membrane
// in list order, and destroying the lists frees them.
struct ObjectLists {
  GameObject* backList = nullptr;
  GameObject* mainList = nullptr;
  GameObject* overlayList = nullptr;
  // The last object of mainList, so appending does not walk the whole list
  // (with thousands of sparks alive it would dominate the tick).
  GameObject* mainTail = nullptr;
  // The single missiles (KIND_MISSILE) on mainList in list order, kept as they
  // are added and freed, so hit checks need not walk the whole list for them.
  std::vector<GameObject*> missileIndex;

  ObjectLists() = default;
  ObjectLists(const ObjectLists& other);
  ObjectLists& operator=(const ObjectLists& other);
  ObjectLists(ObjectLists&& other) noexcept;
  ObjectLists& operator=(ObjectLists&& other) noexcept;
  ~ObjectLists();
};

// A copy of one object and its membrane, not on any list.
GameObject* copyObject(const GameObject* object);

// A zero-filled record of the given kind, not yet on any list.
GameObject* newObject(uint8_t kind);
// Frees a record together with its membrane array.
void freeObject(GameObject* object);

// Cells go to the head of mainList, everything else to its tail, so the cells
// always form the leading run of the list.
void addObject(ObjectLists& lists, GameObject* object);
void addBackground(ObjectLists& lists, GameObject* object);
void addOverlay(ObjectLists& lists, GameObject* object);

inline const std::vector<GameObject*>& mainListMissiles(const ObjectLists& lists) {
  return lists.missileIndex;
}

// Unlinks and frees the object; false when it was not on the list, which is
// one of the three of `lists`.
bool removeObject(ObjectLists& lists, GameObject* object, GameObject** list);

// Unlinks and frees the object after `previous` on `list`.
void freeAfter(ObjectLists& lists, GameObject** list, GameObject* previous);

// Frees every object on all three lists.
void freeAllObjects(ObjectLists& lists);
