// Object records and the three lists that own them.
#include "base/objects.h"

#include <cstdlib>
#include <cstring>

#include <algorithm>

namespace {

// The list is recognised by the address of its head pointer, so callers must pass the member of
// lists itself and not a copy of the pointer. Erasing closes the gap without reordering, which
// keeps the index in list order.
void forgetMissile(ObjectLists& lists, GameObject** list, GameObject* object) {
  if (list != &lists.mainList || object->kind != KIND_MISSILE) return;
  auto found = std::find(lists.missileIndex.begin(), lists.missileIndex.end(), object);
  if (found != lists.missileIndex.end()) lists.missileIndex.erase(found);
}

// Keeps mainTail right when `object`, whose predecessor was `previous` (none
// for the head), has just been unlinked from `list`.
void forgetTail(ObjectLists& lists, GameObject** list, GameObject* object, GameObject* previous) {
  if (list == &lists.mainList && object == lists.mainTail) lists.mainTail = previous;
  forgetMissile(lists, list, object);
}

}  // namespace

GameObject* newObject(uint8_t kind) {
  GameObject* object = static_cast<GameObject*>(std::calloc(1, sizeof(GameObject)));
  object->kind = kind;
  return object;
}

void freeObject(GameObject* object) {
  // The membrane goes first because the only pointer to it is in the record. free ignores null, so
  // kinds without a membrane need no test.
  std::free(object->membrane);
  std::free(object);
}

GameObject* copyObject(const GameObject* object) {
  GameObject* copy = static_cast<GameObject*>(std::malloc(sizeof(GameObject)));
  // This also copies the membrane pointer, so both records share one array until the block below
  // gives the copy its own; the sprite stays shared.
  std::memcpy(copy, object, sizeof(GameObject));
  copy->next = nullptr;
  if (object->membrane) {
    size_t bytes = sizeof(MembranePoint) * (size_t)object->radius;
    // A radius of 0 still asks for one byte, since malloc(0) may return null and the copy would
    // then seem to have no membrane.
    copy->membrane = static_cast<MembranePoint*>(std::malloc(bytes ? bytes : 1));
    std::memcpy(copy->membrane, object->membrane, bytes);
  }
  return copy;
}

void addObject(ObjectLists& lists, GameObject* object) {
  object->next = nullptr;
  if (!lists.mainList) {
    lists.mainList = lists.mainTail = object;
  } else if (object->kind == KIND_CELL) {
    // mainTail needs no change: the old head, and with it the last object, still follows the new
    // cell.
    object->next = lists.mainList;
    lists.mainList = object;
  } else {
    lists.mainTail->next = object;
    lists.mainTail = object;
  }
  // A missile has just become the last object, so pushing it at the back matches list order.
  if (object->kind == KIND_MISSILE) lists.missileIndex.push_back(object);
}

void addBackground(ObjectLists& lists, GameObject* object) {
  object->next = lists.backList;
  lists.backList = object;
}

void addOverlay(ObjectLists& lists, GameObject* object) {
  object->next = lists.overlayList;
  lists.overlayList = object;
}

bool removeObject(ObjectLists& lists, GameObject* object, GameObject** list) {
  GameObject* previous = nullptr;
  // link points at the pointer that leads to the current object, so the head and later objects are
  // unlinked by the same write.
  GameObject** link = list;
  while (*link && *link != object) {
    previous = *link;
    link = &(*link)->next;
  }
  if (!*link) return false;
  *link = object->next;
  // This must run before freeObject, as it reads the object's kind.
  forgetTail(lists, list, object, previous);
  freeObject(object);
  return true;
}

// previous must have a successor. It stays valid, so a caller walking the list can go on from
// previous->next.
void freeAfter(ObjectLists& lists, GameObject** list, GameObject* previous) {
  GameObject* object = previous->next;
  previous->next = object->next;
  forgetTail(lists, list, object, previous);
  freeObject(object);
}

namespace {

void freeList(GameObject** list) {
  while (*list) {
    GameObject* next = (*list)->next;
    freeObject(*list);
    *list = next;
  }
}

// Copies `from` object by object onto the empty list `to`; returns the last.
GameObject* copyList(const GameObject* from, GameObject** to) {
  // While last is null the copy is hung on the head pointer, afterwards on last->next. An empty
  // source returns null, which is the right tail for an empty list.
  GameObject* last = nullptr;
  for (const GameObject* o = from; o; o = o->next) {
    GameObject* copy = copyObject(o);
    *(last ? &last->next : to) = copy;
    last = copy;
  }
  return last;
}

}  // namespace

void freeAllObjects(ObjectLists& lists) {
  freeList(&lists.backList);
  freeList(&lists.mainList);
  freeList(&lists.overlayList);
  // The heads are null by now; the tail and index would otherwise still point at freed objects.
  lists.mainTail = nullptr;
  lists.missileIndex.clear();
}

ObjectLists::ObjectLists(const ObjectLists& other) {
  copyList(other.backList, &backList);
  mainTail = copyList(other.mainList, &mainList);
  copyList(other.overlayList, &overlayList);
  // The index is rebuilt because the other one points at the other's objects.
  for (GameObject* o = mainList; o; o = o->next)
    if (o->kind == KIND_MISSILE) missileIndex.push_back(o);
}

ObjectLists& ObjectLists::operator=(const ObjectLists& other) {
  // The temporary is complete before the move assignment frees the old objects.
  if (this != &other) *this = ObjectLists(other);
  return *this;
}

ObjectLists::ObjectLists(ObjectLists&& other) noexcept
    : backList(other.backList),
      mainList(other.mainList),
      overlayList(other.overlayList),
      mainTail(other.mainTail),
      missileIndex(std::move(other.missileIndex)) {
  // Emptied so that other's destructor does not free the objects taken over.
  other.backList = other.mainList = other.overlayList = other.mainTail = nullptr;
  other.missileIndex.clear();
}

ObjectLists& ObjectLists::operator=(ObjectLists&& other) noexcept {
  if (this == &other) return *this;
  freeAllObjects(*this);
  // This side is empty after the freeing, so the swaps leave other empty too.
  std::swap(backList, other.backList);
  std::swap(mainList, other.mainList);
  std::swap(overlayList, other.overlayList);
  std::swap(mainTail, other.mainTail);
  std::swap(missileIndex, other.missileIndex);
  return *this;
}

ObjectLists::~ObjectLists() { freeAllObjects(*this); }
