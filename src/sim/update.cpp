// The per-tick update pass: every object of the three lists stepped by its
// kind, the dead ones freed as the pass goes; and the clearing of the arena.
#include "sim/update.h"

#include "base/objects.h"
#include "sim/bombs.h"
#include "sim/cell_behaviour.h"
#include "sim/cell_damage.h"
#include "sim/cell_types.h"
#include "sim/final_cell.h"
#include "sim/particles.h"
#include "sim/projectiles.h"
#include "sim/ship.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"

void runSubSteps(GameObject* object, void (*step)(GameObject*), int maxSteps) {
  for (int i = 0; i < maxSteps; i++) {
    step(object);
    if (object->life == -1) {
      object->dead = 1;
      return;
    }
  }
}

namespace {

void lifeCheck(GameObject* object) {
  if (object->life <= 0) object->dead = 1;
}

// Flame puffs light up when their life reaches 20 and bite the wall there.
void updateFlamePuff(GameObject* object) {
  object->life--;
  if (object->life == 20) carveHole((int)object->x, (int)object->y, 16);
  lifeCheck(object);
}

void updateRing(GameObject* object) {
  object->velX += object->thrust;
  if (object->velX >= object->velY) object->dead = 1;
}

}  // namespace

// The step of one object by its kind. Kept in this file and inlined into the
// list walk: the call per object is a measurable part of a tick with
// thousands of sparks.
inline void updateByKind(GameObject* object) {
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

void updateObject(GameObject* object) {
  if (object) updateByKind(object);
}

namespace {

// Walks one list, updating each object and freeing those that end up dead.
// The predecessor is remembered so a removal does not rescan the list; only
// when the object was the head (something may have been pushed in front of it
// since) is it looked up from the head.
void updateList(GameObject** list) {
  GameObject* previous = nullptr;
  GameObject* object = *list;
  while (object) {
    updateByKind(object);
    GameObject* next = object->next;
    if (!object->dead) {
      previous = object;
    } else if (previous && previous->next == object) {
      freeAfter(world, list, previous);
    } else {
      removeObject(world, object, list);
    }
    object = next;
  }
}

}  // namespace

void updateObjects() {
  updateList(&world.backList);
  updateList(&world.mainList);
  updateList(&world.overlayList);
}

void clearArena() {
  world.cellCount = 0;
  world.finalCell = nullptr;
  for (GameObject* o = world.backList; o; o = o->next) o->life = 0;
  for (GameObject* o = world.mainList; o; o = o->next)
    if (o->kind != KIND_SHIP) o->dead = 1;
}
