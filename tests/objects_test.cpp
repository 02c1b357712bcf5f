// The object lists: where new objects go, how they leave, the update pass with
// objects made while it runs, the per-tick rules of the simple kinds,
// clearing the arena between waves, and randomInt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "base/objects.h"
#include "sim/cell_types.h"
#include "sim/final_cell.h"
#include "sim/terrain.h"
#include "sim/update.h"
#include "sim/world.h"
#include "support/test_world.h"

namespace {

std::vector<GameObject*> listOf(GameObject* list) {
  std::vector<GameObject*> objects;
  for (GameObject* o = list; o; o = o->next) objects.push_back(o);
  return objects;
}

GameObject* made(uint8_t kind, int life = 0) {
  GameObject* o = newObject(kind);
  o->life = life;
  return o;
}

// A ring of radius 0 growing by `growth` per tick up to `finalRadius`.
GameObject* ring(float growth, float finalRadius) {
  GameObject* o = newObject(KIND_RING);
  o->thrust = growth;
  o->velY = finalRadius;
  return o;
}

class ObjectLists : public ::testing::Test {
 protected:
  TestWorld arena{32, true};
};

TEST_F(ObjectLists, CellsLeadMainListAndOtherKindsFollowAtTheTail) {
  GameObject* ship = made(KIND_SHIP);
  GameObject* cell1 = made(KIND_CELL);
  GameObject* bullet = made(KIND_BULLET);
  GameObject* cell2 = made(KIND_CELL);
  GameObject* puff = made(KIND_SMOKE_PUFF);
  addObject(world, ship);
  addObject(world, cell1);
  addObject(world, bullet);
  addObject(world, cell2);
  addObject(world, puff);
  EXPECT_EQ(listOf(world.mainList), (std::vector<GameObject*>{cell2, cell1, ship, bullet, puff}));

  int cellsSeen = 0;
  for (GameObject* o = world.mainList; o && o->kind == KIND_CELL; o = o->next) cellsSeen++;
  EXPECT_EQ(cellsSeen, 2);
}

TEST_F(ObjectLists, FirstObjectIntoAnEmptyMainListBecomesTheHeadWhateverItsKind) {
  for (uint8_t kind : {KIND_CELL, KIND_BULLET}) {
    GameObject* o = made(kind);
    o->next = o;  // stale link from an earlier life must not survive
    addObject(world, o);
    EXPECT_EQ(listOf(world.mainList), std::vector<GameObject*>{o}) << "kind " << int(kind);
    ASSERT_TRUE(removeObject(world, o, &world.mainList));
    EXPECT_EQ(world.mainList, nullptr);
  }
}

TEST_F(ObjectLists, BackgroundAndOverlayPushAtTheHead) {
  GameObject* a = made(KIND_PARTICLE);
  GameObject* b = made(KIND_PARTICLE);
  addBackground(world, a);
  addBackground(world, b);
  EXPECT_EQ(listOf(world.backList), (std::vector<GameObject*>{b, a}));
  GameObject* r1 = ring(1, 10);
  GameObject* r2 = ring(1, 10);
  addOverlay(world, r1);
  addOverlay(world, r2);
  EXPECT_EQ(listOf(world.overlayList), (std::vector<GameObject*>{r2, r1}));
}

TEST_F(ObjectLists, RemoveAtHeadMiddleTailAndTheLastOne) {
  GameObject* o[4];
  for (GameObject*& p : o) addObject(world, p = made(KIND_BULLET));
  ASSERT_TRUE(removeObject(world, o[0], &world.mainList));  // head
  EXPECT_EQ(listOf(world.mainList), (std::vector<GameObject*>{o[1], o[2], o[3]}));
  ASSERT_TRUE(removeObject(world, o[2], &world.mainList));  // middle
  EXPECT_EQ(listOf(world.mainList), (std::vector<GameObject*>{o[1], o[3]}));
  ASSERT_TRUE(removeObject(world, o[3], &world.mainList));  // tail
  EXPECT_EQ(listOf(world.mainList), std::vector<GameObject*>{o[1]});
  ASSERT_TRUE(removeObject(world, o[1], &world.mainList));  // the only one
  EXPECT_EQ(world.mainList, nullptr);

  GameObject* again = made(KIND_BULLET);
  addObject(world, again);
  EXPECT_EQ(listOf(world.mainList), std::vector<GameObject*>{again});
}

TEST_F(ObjectLists, RemoveReportsFalseForAnObjectNotOnTheList) {
  GameObject* onMain = made(KIND_BULLET);
  addObject(world, onMain);
  GameObject* loose = made(KIND_BULLET);
  EXPECT_FALSE(removeObject(world, loose, &world.mainList));
  EXPECT_FALSE(removeObject(world, onMain, &world.backList));
  EXPECT_FALSE(removeObject(world, loose, &world.overlayList));  // empty list
  EXPECT_EQ(listOf(world.mainList), std::vector<GameObject*>{onMain});
  freeObject(loose);
}

TEST_F(ObjectLists, MembraneIsFreedWithItsCell) {
  // Run under a leak checker this shows the array goes with the object.
  GameObject* cell = made(KIND_CELL);
  cell->membrane = static_cast<MembranePoint*>(std::malloc(64));
  addObject(world, cell);
  EXPECT_TRUE(removeObject(world, cell, &world.mainList));
}

// --- The update pass -------------------------------------------------------

TEST_F(ObjectLists, PassFreesDeadObjectsAtHeadMiddleAndTail) {
  // Smoke puffs count down and die at life 0: life 1 dies in this pass.
  GameObject* head = made(KIND_SMOKE_PUFF, 1);
  GameObject* keep1 = made(KIND_SMOKE_PUFF, 5);
  GameObject* middle = made(KIND_SMOKE_PUFF, 1);
  GameObject* keep2 = made(KIND_SMOKE_PUFF, 5);
  GameObject* tail = made(KIND_SMOKE_PUFF, 1);
  for (GameObject* o : {head, keep1, middle, keep2, tail}) addObject(world, o);
  updateObjects();
  EXPECT_EQ(listOf(world.mainList), (std::vector<GameObject*>{keep1, keep2}));
  EXPECT_EQ(keep1->life, 4);
  EXPECT_EQ(keep2->life, 4);
  updateObjects();  // the freed head is not visited again
  EXPECT_EQ(keep1->life, 3);
}

TEST_F(ObjectLists, AppendsFollowTheTailAfterTheTailIsRemoved) {
  GameObject* a = made(KIND_SMOKE_PUFF, 5);
  GameObject* b = made(KIND_SMOKE_PUFF, 1);  // dies in the first pass
  addObject(world, a);
  addObject(world, b);
  updateObjects();
  GameObject* c = made(KIND_SMOKE_PUFF, 5);
  addObject(world, c);
  EXPECT_EQ(listOf(world.mainList), (std::vector<GameObject*>{a, c}));
  ASSERT_TRUE(removeObject(world, c, &world.mainList));
  GameObject* d = made(KIND_SMOKE_PUFF, 5);
  addObject(world, d);
  EXPECT_EQ(listOf(world.mainList), (std::vector<GameObject*>{a, d}));
}

TEST_F(ObjectLists, PassEmptiesAListWhoseObjectsAllDieAndItStartsAgain) {
  addBackground(world, made(KIND_PARTICLE, 1));
  addBackground(world, made(KIND_PARTICLE, 1));
  addOverlay(world, ring(5, 5));
  updateObjects();
  EXPECT_EQ(world.backList, nullptr);
  EXPECT_EQ(world.overlayList, nullptr);
  GameObject* later = made(KIND_PARTICLE, 3);
  addBackground(world, later);
  EXPECT_EQ(listOf(world.backList), std::vector<GameObject*>{later});
}

TEST_F(ObjectLists, ObjectsMadeDuringThePassAreUpdatedByWhereTheyLand) {
  // A flame puff bites the wall when its life reaches 20; at that moment the
  // hook makes objects the way a spawning object would.
  // A real ship now steps with the pass; far from the view it makes no exhaust.
  GameObject* ship = arena.addShip(2400, 1800);
  GameObject* puff = made(KIND_FLAME_PUFF, 21);
  addObject(world, puff);
  GameObject *tailPuff = nullptr, *backParticle = nullptr, *newRing = nullptr, *cell = nullptr;
  arena.onCarve([&](int, int, int) {
    if (cell) return;  // once: the new cell bites (and carves) on later passes
    addObject(world, tailPuff = made(KIND_SMOKE_PUFF, 5));
    addBackground(world, backParticle = made(KIND_PARTICLE, 5));
    addOverlay(world, newRing = ring(1, 10));
    addObject(world, cell = made(KIND_CELL));
  });
  updateObjects();
  ASSERT_NE(tailPuff, nullptr);
  EXPECT_EQ(tailPuff->life, 4) << "appended at the tail: updated in the same pass";
  EXPECT_EQ(backParticle->life, 5) << "background list already walked: next pass";
  EXPECT_FLOAT_EQ(newRing->velX, 1) << "overlay list not yet walked: same pass";
  EXPECT_EQ(listOf(world.mainList), (std::vector<GameObject*>{cell, ship, puff, tailPuff}));
  updateObjects();
  EXPECT_EQ(backParticle->life, 4);
}

TEST_F(ObjectLists, HeadThatDiesWhileACellIsPushedInFrontOfItIsUnlinked) {
  GameObject* puff = made(KIND_FLAME_PUFF, 21);
  GameObject* other = made(KIND_SMOKE_PUFF, 9);
  addObject(world, puff);
  addObject(world, other);
  GameObject* cell = nullptr;
  arena.onCarve([&](int, int, int) {
    addObject(world, cell = made(KIND_CELL));
    puff->dead = 1;  // the head finishes in the same step
  });
  updateObjects();
  EXPECT_EQ(listOf(world.mainList), (std::vector<GameObject*>{cell, other}));
}

TEST_F(ObjectLists, SubStepsStopAtTheStepThatReportsTheShotFinished) {
  static int steps, finishAt;
  struct Case {
    int finishAt;  // step in which life becomes -1; 0 never
    int maxSteps, expectedSteps;
    bool dead;
  };
  const Case cases[] = {
      {2, 6, 2, true},   // a bullet that hits in its 2nd sub-step
      {1, 3, 1, true},   {3, 3, 3, true},
      {0, 6, 6, false},  // flew all six sub-steps
      {0, 1, 1, false},
  };
  for (const Case& c : cases) {
    finishAt = c.finishAt;
    steps = 0;
    GameObject* shot = made(KIND_BULLET, 50);
    runSubSteps(
        shot,
        [](GameObject* o) {
          // Only -1 reports the end; other lives, negative ones too, fly on.
          o->life = ++steps == finishAt ? -1 : (steps % 2 ? 1 : -2);
        },
        c.maxSteps);
    EXPECT_EQ(steps, c.expectedSteps) << "finish at " << c.finishAt;
    EXPECT_EQ(shot->dead, c.dead ? 1 : 0) << "finish at " << c.finishAt;
    freeObject(shot);
  }
}

// --- Per-tick rules of the kinds without a step of their own ---------------

TEST_F(ObjectLists, FlamePuffOfLife21BitesAtItsFirstTickAndDies20TicksLater) {
  GameObject* puff = made(KIND_FLAME_PUFF, 21);
  puff->x = 300.9f;
  puff->y = 200.7f;
  addObject(world, puff);
  std::vector<int> carves;
  int tick = 0;
  arena.onCarve([&](int x, int y, int r) {
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(r, 16);
    carves.push_back(tick);
  });
  for (tick = 1; tick <= 40 && world.mainList; tick++) updateObjects();
  EXPECT_EQ(carves, std::vector<int>{1});
  EXPECT_EQ(tick, 22) << "the puff lived through tick " << tick - 1;
  EXPECT_EQ(world.mainList, nullptr);
  EXPECT_TRUE(isOpen(300, 200 + 16));
  EXPECT_FALSE(isOpen(300, 200 + 17));
}

TEST_F(ObjectLists, FlamePuffOfLife20OrLessNeverBites) {
  for (int life : {20, 5}) {
    addObject(world, made(KIND_FLAME_PUFF, life));
    int carves = 0;
    arena.onCarve([&](int, int, int) { carves++; });
    for (int t = 0; t < 30; t++) updateObjects();
    EXPECT_EQ(carves, 0) << "life " << life;
    EXPECT_EQ(world.mainList, nullptr);
  }
}

TEST_F(ObjectLists, CountdownKindsDieWhenLifeReachesZero) {
  for (uint8_t kind : {KIND_LASER_BEAM, KIND_SMOKE_PUFF, KIND_PARTICLE}) {
    GameObject* o = made(kind, 3);
    addObject(world, o);
    updateObjects();
    updateObjects();
    ASSERT_EQ(listOf(world.mainList), std::vector<GameObject*>{o}) << "kind " << int(kind);
    EXPECT_EQ(o->life, 1);
    updateObjects();
    EXPECT_EQ(world.mainList, nullptr) << "kind " << int(kind);
  }
}

TEST_F(ObjectLists, RingDiesInTheTickItReachesOrPassesItsFinalRadius) {
  struct Case {
    float growth, finalRadius;
    int ticksLived;
  };
  const Case cases[] = {
      {2, 10, 5},    // reaches 10 exactly in tick 5
      {3, 10, 4},    // 9 after tick 3, overshoots to 12 in tick 4
      {0.5f, 1, 2},  // fractional growth
      {20, 10, 1},   // passes it at once
  };
  for (const Case& c : cases) {
    GameObject* r = ring(c.growth, c.finalRadius);
    addOverlay(world, r);
    int ticks = 0;
    while (world.overlayList && ticks < 100) {
      updateObjects();
      ticks++;
    }
    EXPECT_EQ(ticks, c.ticksLived) << "growth " << c.growth << " final " << c.finalRadius;
  }
}

TEST_F(ObjectLists, UpdateObjectIgnoresNoObjectAndUnknownKinds) {
  updateObject(nullptr);
  for (uint8_t kind : {0, 17, 200}) {
    GameObject* o = made(kind, 1);
    updateObject(o);
    EXPECT_EQ(o->life, 1);
    EXPECT_EQ(o->dead, 0);
    freeObject(o);
  }
}

// --- Clearing the arena ----------------------------------------------------

TEST_F(ObjectLists, ClearArenaKeepsOnlyTheShipAndLetsRingsFinish) {
  // A real ship now steps with the pass; far from the view it makes no exhaust.
  GameObject* ship = arena.addShip(2400, 1800);
  GameObject* cell = made(KIND_CELL, 10);
  addObject(world, cell);
  addObject(world, made(KIND_SMOKE_PUFF, 10));
  addObject(world, made(KIND_PARTICLE, 10));
  GameObject* back = made(KIND_PARTICLE, 50);
  addBackground(world, back);
  GameObject* r = ring(1, 10);
  addOverlay(world, r);
  world.cellCount = 7;
  world.finalCell = cell;

  clearArena();
  EXPECT_EQ(world.cellCount, 0);
  EXPECT_EQ(world.finalCell, nullptr);
  EXPECT_EQ(back->life, 0);
  EXPECT_EQ(back->dead, 0) << "background objects die at their next step";
  EXPECT_EQ(ship->dead, 0);
  EXPECT_EQ(r->dead, 0);

  updateObjects();
  EXPECT_EQ(world.backList, nullptr);
  EXPECT_EQ(listOf(world.mainList), std::vector<GameObject*>{ship});
  EXPECT_EQ(listOf(world.overlayList), std::vector<GameObject*>{r});
  EXPECT_FLOAT_EQ(r->velX, 1);
}

// --- randomInt: the game's own generator, draw for draw the C library's ----

TEST(RandomInt, ZeroReturnsZeroWithoutConsultingTheGenerator) {
  seedRandom(42);
  GameRandom before = world.random;
  EXPECT_EQ(randomInt(0), 0);
  EXPECT_EQ(nextRandom(world.random), nextRandom(before));
}

TEST(RandomInt, OneReturnsZeroButAdvancesTheGenerator) {
  std::srand(42);
  std::rand();
  int second = std::rand();
  seedRandom(42);
  EXPECT_EQ(randomInt(1), 0);
  EXPECT_EQ(nextRandom(world.random), second);
}

// The recordings and golden games were made when the game drew from rand():
// the generator must give the same numbers for every seed, the large ones
// (a seed is the time) and zero among them.
TEST(RandomInt, IsTheCLibrarysRandModuloNForEverySeed) {
  for (unsigned seed : {0u, 1u, 7u, 42u, 1767225600u, 2147483647u, 2147483648u, 4294967295u}) {
    std::srand(seed);
    std::vector<int> raw;
    for (int i = 0; i < 2000; i++) raw.push_back(std::rand());
    for (int n : {2147483647, 2, 3, 100, 2560, 32768}) {
      seedRandom(seed);
      for (int i = 0; i < 2000; i++) ASSERT_EQ(randomInt(n), raw[i] % n) << "seed " << seed << " n " << n;
    }
  }
}

TEST(RandomInt, ACopyOfTheWorldDrawsTheSameNumbers) {
  seedRandom(99);
  randomInt(10);
  World copy = world;
  for (int i = 0; i < 100; i++) ASSERT_EQ(randomInt(1000), nextRandom(copy.random) % 1000);
}

}  // namespace
