// The world record: the one the program runs, its copy and the generator
// every rule of the game draws from.
#include "sim/world.h"

World& world = *new World;

namespace {

int placeOn(const GameObject* list, const GameObject* object) {
  int index = 0;
  for (const GameObject* o = list; o; o = o->next, index++)
    if (o == object) return index;
  return -1;
}

GameObject* objectAt(GameObject* list, int index) {
  GameObject* o = list;
  for (int i = 0; o && i < index; i++) o = o->next;
  return o;
}

// The tag is tested at compile time, so for a field not marked HASH_OBJECT the call is discarded
// and its type need not convert to GameObject*.
template <HashAs hash, typename T>
void carryObject(T& field, const World& copy, const World& from) {
  if constexpr (hash == HASH_OBJECT) field = sameObjectIn(from, copy, field);
}

// Carries every object pointer of the list over from `from`'s objects to
// the same objects of its copy.
void carryObjectPointers(World& copy, const World& from) {
#define WORLD_CARRY_OBJECT(type, name, start, hash) carryObject<hash>(copy.name, copy, from);
  WORLD_FIELDS(WORLD_CARRY_OBJECT, WORLD_NOTHING)
#undef WORLD_CARRY_OBJECT
}

}  // namespace

// Objects are matched by position alone, so both records need their lists in the same order: the
// third object of from.mainList (index 2) gives the third of to.mainList.
GameObject* sameObjectIn(const ObjectLists& from, const ObjectLists& to, const GameObject* object) {
  if (!object) return nullptr;
  GameObject* const fromLists[] = {from.backList, from.mainList, from.overlayList};
  GameObject* const toLists[] = {to.backList, to.mainList, to.overlayList};
  for (int l = 0; l < 3; l++) {
    int index = placeOn(fromLists[l], object);
    if (index >= 0) return objectAt(toLists[l], index);
  }
  return nullptr;
}

World::World(const World& other)
    : ObjectLists(other)
#define WORLD_COPY_FIELD(type, name, start, hash) , name(other.name)
      WORLD_FIELDS(WORLD_COPY_FIELD, WORLD_NOTHING)
#undef WORLD_COPY_FIELD
{
  // Until this runs the copied pointers still name objects of `other`; the lookup needs the new
  // lists, so the base is copied first.
  carryObjectPointers(*this, other);
}

World& World::operator=(const World& other) {
  if (this == &other) return *this;
  ObjectLists::operator=(other);
#define WORLD_ASSIGN_FIELD(type, name, start, hash) name = other.name;
  WORLD_FIELDS(WORLD_ASSIGN_FIELD, WORLD_NOTHING)
#undef WORLD_ASSIGN_FIELD
  carryObjectPointers(*this, other);
  return *this;
}

void resetWorldKeepingTerrain() {
  World fresh;
  fresh.terrainMask = std::move(world.terrainMask);
  fresh.terrainImage = std::move(world.terrainImage);
  fresh.backdrop = std::move(world.backdrop);
  fresh.levelMap = world.levelMap;
  // Carrying the generator over continues the random sequence instead of restarting it from seed
  // 1.
  fresh.random = world.random;
  // The defaulted move takes object pointers as they stand, which is enough here because a fresh
  // world's are all null.
  world = std::move(fresh);
}

int randomInt(int n) {
  // Also keeps the modulo below from dividing by zero; there a draw of 17 with n = 5 gives 2.
  if (n == 0) return 0;
  return nextRandom(world.random) % n;
}

void seedRandom(uint32_t seed) { world.random = seededRandom(seed); }
