// Object lists, the update pass with its dispatch by kind, and randomInt.
#include "core/objects.h"

#include <cstdlib>
#include <cstring>

#include "cells/behaviour.h"
#include "cells/celltypes.h"
#include "cells/damage.h"
#include "cells/finalcell.h"
#include "render/terrain.h"
#include "ship/bombs.h"
#include "ship/particles.h"
#include "ship/projectiles.h"
#include "ship/ship.h"
#include "ship/weapons.h"

GameObject* backList = nullptr;
GameObject* mainList = nullptr;
GameObject* overlayList = nullptr;

// The last object of mainList, so appending does not walk the whole list
// (with thousands of sparks alive it would dominate the tick).
static GameObject* mainTail = nullptr;

// Keeps mainTail right when `object`, whose predecessor was `previous` (none
// for the head), has just been unlinked from `list`.
static void forgetTail(GameObject** list, GameObject* object, GameObject* previous) {
  if (list == &mainList && object == mainTail) mainTail = previous;
}

GameObject* newObject(uint8_t kind) {
  GameObject* object = static_cast<GameObject*>(std::calloc(1, sizeof(GameObject)));
  object->kind = kind;
  return object;
}

void freeObject(GameObject* object) {
  std::free(object->membrane);
  std::free(object);
}

void addObject(GameObject* object) {
  object->next = nullptr;
  if (!mainList) {
    mainList = mainTail = object;
  } else if (object->kind == KIND_CELL) {
    object->next = mainList;
    mainList = object;
  } else {
    mainTail->next = object;
    mainTail = object;
  }
}

void addBackground(GameObject* object) {
  object->next = backList;
  backList = object;
}

void addOverlay(GameObject* object) {
  object->next = overlayList;
  overlayList = object;
}

bool removeObject(GameObject* object, GameObject** list) {
  GameObject* previous = nullptr;
  GameObject** link = list;
  while (*link && *link != object) {
    previous = *link;
    link = &(*link)->next;
  }
  if (!*link) return false;
  *link = object->next;
  forgetTail(list, object, previous);
  freeObject(object);
  return true;
}

void runSubSteps(GameObject* object, void (*step)(GameObject*), int maxSteps) {
  for (int i = 0; i < maxSteps; i++) {
    step(object);
    if (object->life == -1) {
      object->dead = 1;
      return;
    }
  }
}

static void lifeCheck(GameObject* object) {
  if (object->life <= 0) object->dead = 1;
}

// Flame puffs light up when their life reaches 20 and bite the wall there.
static void updateFlamePuff(GameObject* object) {
  object->life--;
  if (object->life == 20) carveHole((int)object->x, (int)object->y, 16);
  lifeCheck(object);
}

static void updateRing(GameObject* object) {
  object->velX += object->thrust;
  if (object->velX >= object->velY) object->dead = 1;
}

void updateObject(GameObject* object) {
  if (!object) return;
  switch (object->kind) {
    case KIND_SHIP:
      updateShip(object);
      break;
    case KIND_PARTICLE:
      updateParticle(object);
      lifeCheck(object);
      break;
    case KIND_BULLET:
      runSubSteps(object, stepBullet, BULLET_STEPS);
      break;
    case KIND_BLASTER_BOLT:
      runSubSteps(object, stepBlasterBolt, BLASTER_BOLT_STEPS);
      break;
    case KIND_MISSILE:
    case KIND_SWARM_MISSILE:
      runSubSteps(object, stepMissile, MISSILE_STEPS);
      break;
    case KIND_CELL_BOLT:
      runSubSteps(object, stepCellBolt, CELL_BOLT_STEPS);
      break;
    case KIND_BOMB_PELLET:
      updateBombPellet(object);
      lifeCheck(object);
      break;
    case KIND_ICE_CRACK:
      updateIceCrack(object);
      lifeCheck(object);
      break;
    case KIND_LASER_BEAM:
      updateLaserBeam(object);
      break;
    case KIND_SMOKE_PUFF:
      object->life--;
      lifeCheck(object);
      break;
    case KIND_FLAME_PUFF:
      updateFlamePuff(object);
      break;
    case KIND_RING:
      updateRing(object);
      break;
    case KIND_CELL:
      updateCell(object);
      break;
    case KIND_FRAGMENT:
      updateFragment(object);
      break;
    case KIND_BUBBLE:
      updateBubble(object);
      break;
    default:
      break;
  }
}

// Walks one list, updating each object and freeing those that end up dead.
// The predecessor is remembered so a removal does not rescan the list; only
// when the object was the head (something may have been pushed in front of it
// since) is it looked up from the head.
static void updateList(GameObject** list) {
  GameObject* previous = nullptr;
  GameObject* object = *list;
  while (object) {
    updateObject(object);
    GameObject* next = object->next;
    if (!object->dead) {
      previous = object;
    } else if (previous && previous->next == object) {
      previous->next = next;
      forgetTail(list, object, previous);
      freeObject(object);
    } else {
      removeObject(object, list);
    }
    object = next;
  }
}

void updateObjects() {
  updateList(&backList);
  updateList(&mainList);
  updateList(&overlayList);
}

void clearArena() {
  cellCount = 0;
  finalCell = nullptr;
  for (GameObject* o = backList; o; o = o->next) o->life = 0;
  for (GameObject* o = mainList; o; o = o->next)
    if (o->kind != KIND_SHIP) o->dead = 1;
}

static void freeList(GameObject** list) {
  while (*list) {
    GameObject* next = (*list)->next;
    freeObject(*list);
    *list = next;
  }
  if (list == &mainList) mainTail = nullptr;
}

void freeAllObjects() {
  freeList(&backList);
  freeList(&mainList);
  freeList(&overlayList);
}

int randomInt(int n) {
  if (n == 0) return 0;
  return std::rand() % n;
}
