// Object records, the three lists and randomInt.
#include "base/objects.h"

#include <cstdlib>
#include <cstring>

#include <algorithm>

GameObject* backList = nullptr;
GameObject* mainList = nullptr;
GameObject* overlayList = nullptr;

namespace {

// The last object of mainList, so appending does not walk the whole list
// (with thousands of sparks alive it would dominate the tick).
GameObject* mainTail = nullptr;

// Missiles are never cells, so they join at the tail: appending keeps the
// index in list order.
std::vector<GameObject*> missileIndex;

}  // namespace

const std::vector<GameObject*>& mainListMissiles() { return missileIndex; }

namespace {

void forgetMissile(GameObject** list, GameObject* object) {
  if (list != &mainList || object->kind != KIND_MISSILE) return;
  auto found = std::find(missileIndex.begin(), missileIndex.end(), object);
  if (found != missileIndex.end()) missileIndex.erase(found);
}

// Keeps mainTail right when `object`, whose predecessor was `previous` (none
// for the head), has just been unlinked from `list`.
void forgetTail(GameObject** list, GameObject* object, GameObject* previous) {
  if (list == &mainList && object == mainTail) mainTail = previous;
  forgetMissile(list, object);
}

}  // namespace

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
  if (object->kind == KIND_MISSILE) missileIndex.push_back(object);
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

void freeAfter(GameObject** list, GameObject* previous) {
  GameObject* object = previous->next;
  previous->next = object->next;
  forgetTail(list, object, previous);
  freeObject(object);
}

namespace {

void freeList(GameObject** list) {
  while (*list) {
    GameObject* next = (*list)->next;
    freeObject(*list);
    *list = next;
  }
  if (list == &mainList) {
    mainTail = nullptr;
    missileIndex.clear();
  }
}

}  // namespace

void freeAllObjects() {
  freeList(&backList);
  freeList(&mainList);
  freeList(&overlayList);
}

int randomInt(int n) {
  if (n == 0) return 0;
  return std::rand() % n;
}
