// Survival waves: what a new wave sets up and in which order it draws its
// random numbers, the top-ups, the fifth-wave backdrop, the time limit and the
// clock that runs it out, the spawn run and the shapes of its six patterns,
// the ship unlocks, and the fade that changes waves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "app/tick.h"
#include "base/assets.h"
#include "base/clock.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/session.h"
#include "base/sound.h"
#include "flow/endscreens.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "front/menu.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "support/tick_harness.h"
#include "view/banners.h"

namespace {

// The clock as the program reads it for a tick, put into the tick's record.
uint32_t nowMs() {
  // The reading is stored as well as returned, because tests that call logicTick(world.tickInput)
  // themselves have no harness step to refresh it.
  world.tickInput.clockMs = clockMs();
  return world.tickInput.clockMs;
}


// Lives at namespace scope because the replacement play function in SetUp captures nothing. SetUp
// empties it for each test.
std::vector<MusicStream*> tracksPlayed;

// Builds a walled arena with a ship and a survival game in play, just before its first wave. Music
// and backdrop pictures are swapped in SetUp and put back in TearDown. Members are destroyed in
// reverse order, so savedShip restores its values while the arena still exists.
class Survival : public ::testing::Test {
 protected:
  CellWorld arena{32, true};
  SavedShipState savedShip;
  GameObject* ship = nullptr;
  MusicLibrary savedMusic = musicLibrary;
  MusicStream* savedStreams[MUSIC_TRACKS];
  BITMAP* savedPictures[3];

  void SetUp() override {
    ship = arena.addShip(300, 400);
    world.survivalMode = true;
    world.shipReturningFromWave1 = false;
    world.screenMode = SCREEN_PLAYING;
    // A value no game sets up, so a test can see startGame change it to 0.
    world.level = -1;
    // advanceSurvival raises the wave before setting it up, so tests store the wave before the one
    // they want.
    world.wave = 0;
    // Three backdrop pictures of different sizes, so a backdrop tells which
    // one it was made from.
    for (int i = 0; i < 3; i++) {
      savedPictures[i] = assetStore.backdropPictures[i];
      // The widths are 40, 50 and 60.
      assetStore.backdropPictures[i] = create_bitmap(40 + 10 * i, 30);
      clear_to_color(assetStore.backdropPictures[i], makecol(100, 100, 100));
    }
    for (int i = 0; i < MUSIC_TRACKS; i++) {
      savedStreams[i] = assetStore.musicStreams[i];
      // Distinct non-null markers, 0x105 for track 5 for example. They may be compared but not
      // dereferenced, which is why play is replaced below.
      assetStore.musicStreams[i] = reinterpret_cast<MusicStream*>(0x100 + i);
    }
    tracksPlayed.clear();
    musicLibrary.play = [](int, MusicStream* stream) {
      tracksPlayed.push_back(stream);
      return 1;
    };
    // Anything but 5, so that the first wave has to start its track.
    world.currentTrack = 0;
  }
  void TearDown() override {
    musicLibrary = savedMusic;
    for (int i = 0; i < MUSIC_TRACKS; i++) assetStore.musicStreams[i] = savedStreams[i];
    for (int i = 0; i < 3; i++) {
      // The slot holds the only pointer to the test picture, so the picture is destroyed before
      // the saved pointer overwrites it.
      destroy_bitmap(assetStore.backdropPictures[i]);
      assetStore.backdropPictures[i] = savedPictures[i];
    }
  }

  // A spawn run with the given shape, about to make its first tick.
  static void setRun(int pattern, int count, int duration, int a, int b, int l) {
    world.spawnPattern = pattern;
    world.spawnCellType = 2;
    world.spawnCount = count;
    // The clock counts down from the duration, so equal values mean that no tick of the run has
    // passed.
    world.spawnClock = world.spawnDuration = duration;
    world.patternAmplitude = a;
    world.patternSweep = b;
    world.patternLength = l;
    // The pattern tests work out their expected positions from this centre, (1300, 900), so the
    // two must change together.
    world.spawnCentreX = 1300;
    world.spawnCentreY = 900;
  }

  // An empty arena with the ship back in it.
  void clearCells() {
    // This frees the ship too, so pointers taken earlier are dead and `ship` has to be set again.
    // The cell count is kept apart from the list and needs its own reset.
    freeAllObjects(world);
    world.cellCount = 0;
    ship = arena.addShip(300, 400);
  }

  // Runs the whole spawn run; the cells it made, in the order they came.
  static std::vector<GameObject*> runSpawn() {
    std::vector<GameObject*> made;
    // The bound of 400 only stops a run that fails to end; the longest one the game draws is 359
    // ticks.
    for (int t = 0; t < 400 && world.spawnClock > 0; t++) {
      GameObject* head = world.mainList;
      spawnStep();
      // A new cell is recognised by the changed head of mainList, which relies on insertion at the
      // front and on at most one cell per tick.
      if (world.mainList != head && world.mainList->kind == KIND_CELL) made.push_back(world.mainList);
    }
    return made;
  }
};

// --- A new wave ------------------------------------------------------------

TEST_F(Survival, FirstWavePlacesTheShipAtTheCentreOfACleared900Hall) {
  // In play with a timer of 3: both are values that the first wave must replace.
  ship->inPlay = 1;
  world.respawnTimer = 3;
  advanceSurvival();
  EXPECT_EQ(world.wave, 1);
  EXPECT_EQ(world.bannerTimer, 200);
  EXPECT_EQ(ship->x, 1280);
  EXPECT_EQ(ship->y, 960);
  EXPECT_EQ(ship->originX, 1280);
  EXPECT_EQ(ship->originY, 960);
  EXPECT_EQ(ship->respawnX, 1280);
  EXPECT_EQ(ship->respawnY, 960);
  EXPECT_EQ(ship->inPlay, 0);
  EXPECT_EQ(world.respawnTimer, 240);
  // The hall has radius 900 around (1280, 960), so 899 pixels out is open and 901 is wall.
  EXPECT_TRUE(isOpen(1280 + 899, 960));
  EXPECT_TRUE(isOpen(1280, 960 - 899));
  EXPECT_FALSE(isOpen(1280 + 901, 960));
  // The limit is (120 - wave) * 30, which is 3570 for wave 1 and 3540 for wave 2.
  EXPECT_EQ(world.waveTimeLimit, 119 * 30);

  // Later waves leave the ship and the walls alone.
  ship->x = 500;
  ship->inPlay = 1;
  // Walls up the centre again: if wave 2 carved the hall a second time, the check at (1280, 960)
  // would find it open.
  arena.fillWall(1200, 900, 1300, 1000);
  advanceSurvival();
  EXPECT_EQ(world.wave, 2);
  EXPECT_EQ(ship->x, 500);
  EXPECT_EQ(ship->inPlay, 1);
  EXPECT_FALSE(isOpen(1280, 960));
  EXPECT_EQ(world.waveTimeLimit, 118 * 30);
}

TEST_F(Survival, EveryWaveClearsItsTimeShowsItsBannerAndKeepsTrack5Playing) {
  world.waveTimeMs = 41234;
  world.survivalTimeMs = 99000;
  advanceSurvival();
  EXPECT_EQ(world.waveTimeMs, 0);
  EXPECT_EQ(world.survivalTimeMs, 99000) << "the game's time goes on";
  EXPECT_EQ(world.currentTrack, 5);
  ASSERT_EQ(tracksPlayed.size(), 1u);
  EXPECT_EQ(tracksPlayed[0], assetStore.musicStreams[5]);
  // Zeroed so that the 200 below can only come from the second wave.
  world.bannerTimer = 0;
  advanceSurvival();
  EXPECT_EQ(world.bannerTimer, 200);
  EXPECT_EQ(tracksPlayed.size(), 1u) << "track 5 is not restarted while it is current";
}

TEST_F(Survival, EachWaveTopsUpAmmunitionByATenthAndHealthBy30) {
  struct Case {
    // Slot 0 holds -1, which must stay as it is and not rise like a count. Slot 3 goes from 1234
    // to 1434, a step of 200.
    int slot, ammo, expected;
  } cases[] = {{0, -1, -1}, {1, 950, 1000}, {2, 0, 2}, {3, 1234, 1434}, {4, 4, 4}};
  for (const Case& c : cases) world.weaponSlots[c.slot].ammo = c.ammo;
  world.shipHealth = 45.5f;
  advanceSurvival();
  for (const Case& c : cases) EXPECT_EQ(world.weaponSlots[c.slot].ammo, c.expected) << c.slot;
  EXPECT_FLOAT_EQ(world.shipHealth, 75.5f);
  // 75.5 + 30 would be 105.5, so this second wave reaches the cap.
  advanceSurvival();
  EXPECT_EQ(world.shipHealth, 100) << "never above 100";
  EXPECT_EQ(world.weaponSlots[4].ammo, 4) << "half a bomb is no bomb";
}

// What advanceSurvival should draw, in its order, replayed on the generator.
struct DrawnRun {
  int cx, cy, pattern, a, b, l, type, duration;
  bool redrawn;
};
// Replays the draws on world.random itself and so uses them up: the caller must seed again before
// advanceSurvival. The arguments are the parameters in force before the wave, and those the drawn
// pattern does not set come back unchanged.
DrawnRun expectedRun(int a, int b, int l) {
  auto draw = [](int n) { return nextRandom(world.random) % n; };
  DrawnRun r{};
  r.a = a, r.b = b, r.l = l;
  // The centre lies up to 400 pixels from the middle of the arena: x from 880 to 1679, and y from
  // 560 to 1359.
  r.cx = draw(800) + 1280 - 400;
  r.cy = draw(800) + 960 - 400;
  r.pattern = draw(6) + 1;
  // The order inside a case matters as much as the ranges: patterns 1 and 2 draw a, l, b, while
  // pattern 4 draws b, a, l. Swapping two draws would give other values for the same seed.
  switch (r.pattern) {
    case 1: case 2: r.a = draw(250) + 200; r.l = draw(500) + 200; r.b = draw(1800) + 360; break;
    case 3: r.l = draw(600) + 300; break;
    case 4: r.b = draw(720) + 540; r.a = draw(250) + 200; r.l = draw(250) + 300; break;
    case 5: r.a = draw(400) + 400; r.b = draw(360); break;
    case 6: r.a = draw(8) + 2; break;
  }
  r.type = draw(12);
  while (r.type == 7) r.type = draw(12), r.redrawn = true;
  // Between 60 and 359 ticks.
  r.duration = draw(300) + 60;
  return r;
}

TEST_F(Survival, SpawnRunIsDrawnInItsOrderAndKeepsTheParametersItsPatternDoesNotUse) {
  std::set<int> patterns;
  bool sawRedraw = false;
  // Enough seeds to meet all six patterns and a refused type 7; the two checks after the loop
  // confirm that they did.
  for (unsigned seed = 1; seed <= 300; seed++) {
    clearCells();
    world.wave = 1 + seed % 3;  // waves 2 to 4: no backdrop draws before the run's
    // Marker values, also handed to expectedRun, that show whether a pattern overwrites a
    // parameter it does not use.
    world.patternAmplitude = 11, world.patternSweep = 22, world.patternLength = 33;
    seedRandom(seed);
    DrawnRun e = expectedRun(11, 22, 33);
    seedRandom(seed);
    advanceSurvival();
    ASSERT_EQ(world.spawnCentreX, e.cx) << seed;
    ASSERT_EQ(world.spawnCentreY, e.cy) << seed;
    ASSERT_EQ(world.spawnPattern, e.pattern) << seed;
    ASSERT_EQ(world.patternAmplitude, e.a) << seed;
    ASSERT_EQ(world.patternSweep, e.b) << seed;
    ASSERT_EQ(world.patternLength, e.l) << seed;
    ASSERT_EQ(world.spawnCellType, e.type) << seed;
    ASSERT_EQ(world.spawnDuration, e.duration) << seed;
    ASSERT_EQ(world.spawnClock, e.duration) << seed;
    // world.wave is already the new wave here. Wave 2 has 110 points, which at a cost of 8 buys 13
    // cells, the remainder being dropped.
    int expectedCount = std::max(1, (30 * world.wave + 50) / cellTypes[e.type].spawnCost);
    ASSERT_EQ(world.spawnCount, expectedCount) << seed;
    patterns.insert(e.pattern);
    sawRedraw |= e.redrawn;
  }
  EXPECT_EQ(patterns.size(), 6u);
  EXPECT_TRUE(sawRedraw) << "no seed drew type 7 first";
}

TEST_F(Survival, SpawnCountIsTheWavesPointsOverTheTypesCostButAtLeastOne) {
  struct Case {
    int wave, type, count;
  } cases[] = {
      {1, 6, 1},    // (30 + 50) / 100 is 0, raised to 1
      {1, 8, 1},
      {1, 2, 10},   // 80 / 8
      {11, 0, 19},  // 380 / 20
      {99, 11, 86}, // 3020 / 35
  };
  for (const Case& c : cases) {
    // Find a seed whose run has the type, on the wave before.
    bool found = false;
    for (unsigned seed = 1; seed < 5000 && !found; seed++) {
      // Set again for each seed. None of the waves in the table is a multiple of five, so no
      // backdrop draws come before the run's.
      world.wave = c.wave - 1;
      seedRandom(seed);
      // Only the type matters here, so the old parameters can be zeros. The replay has used up
      // numbers, hence the second seeding below.
      if (expectedRun(0, 0, 0).type != c.type) continue;
      seedRandom(seed);
      advanceSurvival();
      found = true;
      EXPECT_EQ(world.spawnCellType, c.type);
      EXPECT_EQ(world.spawnCount, c.count) << "wave " << c.wave << " type " << c.type;
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(Survival, EveryFifthWaveGetsANewBackdropWithARandomTintAndTheWallsStay) {
  BITMAP* before = world.backdrop;
  // The first advance reaches wave 4 and the second reaches wave 5, where the backdrop changes.
  world.wave = 3;
  advanceSurvival();
  EXPECT_EQ(world.backdrop, before) << "wave 4 keeps the backdrop";

  arena.fillOpen(100, 100, 200, 200);  // a hole the new backdrop must not fill
  seedRandom(77);
  int picture = nextRandom(world.random) % 3;
  // Declarators are evaluated from left to right, so red, green and blue take the second, third
  // and fourth draws. As arguments of one call their order would not be fixed.
  int red = nextRandom(world.random) % 256, green = nextRandom(world.random) % 256, blue = nextRandom(world.random) % 256;
  int centreX = nextRandom(world.random) % 800 + 1280 - 400;
  seedRandom(77);
  advanceSurvival();
  EXPECT_EQ(world.wave, 5);
  EXPECT_EQ(world.backdropTint[0], red);
  EXPECT_EQ(world.backdropTint[1], green);
  EXPECT_EQ(world.backdropTint[2], blue);
  // The backdrop is twice as wide as its picture, so a width of 80, 100 or 120 tells which picture
  // was used.
  EXPECT_EQ(world.backdrop->w, 2 * assetStore.backdropPictures[picture]->w) << "made from the drawn picture";
  EXPECT_EQ(world.spawnCentreX, centreX) << "the run's draws follow the backdrop's";
  EXPECT_TRUE(isOpen(150, 150));
  EXPECT_FALSE(isOpen(300, 300));
}

// --- Time limit and clock --------------------------------------------------

TEST_F(Survival, TimeIsUpInWholeSecondsAgainstTheLimit) {
  struct Case {
    int wave, ms;
    bool up;
  } cases[] = {
      {1, 59999, false},  // limit 3570 ticks: 59 whole seconds are 3540
      {1, 60000, true},   // 3600 is the first value not below it
      {100, 0, false},    // limit 600
      {100, 9999, false},
      {100, 10000, true},
      {120, 0, true},  // limit 0: up at once
      {130, 0, true},  // negative
  };
  for (const Case& c : cases) {
    world.wave = c.wave - 1;
    advanceSurvival();
    // Set after advanceSurvival, which clears it. Whole seconds count 60 each: at wave 100, 9999
    // ms make 9 * 60 = 540, below the limit of 600, while 10000 ms make 600 and the time is up.
    world.waveTimeMs = c.ms;
    EXPECT_EQ(waveTimeUp(), c.up) << "wave " << c.wave << " at " << c.ms << " ms";
  }
}

TEST_F(Survival, ClockStepAddsTheMillisecondsSinceTheLastTickToBothTimes) {
  advanceSurvival();
  world.survivalTimeMs = 5000;
  world.waveTimeMs = 700;
  // Puts the last tick 1500 ms back, so 5000 should become 6500 and 700 should become 2200. The
  // checks allow 100 ms on top.
  world.lastClockMs = nowMs() - 1500;
  survivalClockStep();
  EXPECT_GE(world.survivalTimeMs, 6500);
  EXPECT_LT(world.survivalTimeMs, 6500 + 100);
  EXPECT_GE(world.waveTimeMs, 2200);
  EXPECT_LT(world.waveTimeMs, 2200 + 100);
  EXPECT_EQ(world.fadeState, FADE_NONE);
}

TEST_F(Survival, TimeUpStartsTheRedFadeOnlyInPlayAndWithNoFadeRunning) {
  struct Case {
    const char* name;
    int mode, fade, ms;
    bool starts;
  } cases[] = {
      {"time up", 1, 0, 60000, true},
      {"a second before", 1, 0, 59000, false},
      {"another fade running", 1, 2, 60000, false},
      {"no game in play", 0, 0, 60000, false},
  };
  for (const Case& c : cases) {
    world.wave = 0;
    advanceSurvival();
    world.screenMode = c.mode;
    world.fadeState = c.fade;
    // A fade that starts here must replace this 3 with 6, which tells it from a fade that was
    // already running.
    world.fadeStep = 3;
    world.waveTimeMs = c.ms;
    // With the reference at the present moment the step adds next to nothing, so the time stays on
    // the case's side of the limit.
    world.lastClockMs = nowMs();
    survivalClockStep();
    bool started = world.fadeState == FADE_RISING && world.fadeStep == 6;
    EXPECT_EQ(started, c.starts) << c.name;
    if (c.starts) {
      EXPECT_EQ(rgbOf(world.fadeColour), (Rgb{255, 64, 64})) << c.name;
    }
  }
}

TEST_F(Survival, PausedTicksStopTheClockAndResumingTakesTheReferenceAnew) {
  advanceSurvival();
  world.spawnClock = 0;  // no arrivals
  // With no arrivals and no cells the wave would count as cleared and a fade would start, so one
  // cell is claimed to exist.
  world.cellCount = 1;
  world.waveTimeMs = world.survivalTimeMs = 0;
  world.paused = true;
  // If the paused tick counted time, these 5000 ms would show up in both totals.
  world.lastClockMs = nowMs() - 5000;  // five seconds in a menu
  // Stands in for the timer, as the harness step does, so that the tick run by hand is one that is
  // owed.
  tickCounter++;
  logicTick(world.tickInput);
  EXPECT_EQ(world.waveTimeMs, 0);
  EXPECT_EQ(world.survivalTimeMs, 0);
  resumeGame();
  tickCounter++;
  logicTick(world.tickInput);
  EXPECT_LT(world.waveTimeMs, 100) << "the time in the menu is not counted";
  EXPECT_LT(world.survivalTimeMs, 100);
  uint32_t after = world.lastClockMs;
  EXPECT_LE(nowMs() - after, 100u) << "the tick leaves the reference at now";
}

// --- Spawn run -------------------------------------------------------------

TEST_F(Survival, RunOf100TicksAndTenCellsSpawnsOnItsFirstTickThenEveryTenth) {
  setRun(5, 10, 100, 400, 0, 0);
  std::vector<int> clocks;
  for (int t = 0; t < 100; t++) {
    int before = world.cellCount;
    spawnStep();
    // The clock is read after the step has counted it down, so the first tick is recorded as 99.
    if (world.cellCount > before) clocks.push_back(world.spawnClock);
  }
  // The interval is 100 / 10 = 10 ticks. The first tick spawns a cell and so do the nine multiples
  // of ten from 90 to 10; the tick that reaches 0 spawns none, which leaves exactly ten.
  EXPECT_EQ(clocks, (std::vector<int>{99, 90, 80, 70, 60, 50, 40, 30, 20, 10}));
  EXPECT_EQ(world.spawnClock, 0);
  spawnStep();
  EXPECT_EQ(world.cellCount, 10) << "the run is over";
}

TEST_F(Survival, RunWithMoreCellsThanTicksSpawnsEveryTick) {
  // 60 / 500 is 0 in whole numbers, yet a cell must come on each tick. The clock passes 59 to 1
  // and spawns nothing at 0, so 59 cells come, well under the limit of 100 in the arena.
  setRun(6, 500, 60, 2, 0, 0);
  EXPECT_EQ(runSpawn().size(), 59u);
}

double distance(GameObject* cell, double x, double y) {
  return std::hypot(cell->x - x, cell->y - y);
}

TEST_F(Survival, PatternsPlaceTheirCellsInOrderOfGrowingShare) {
  const double cx = 1300, cy = 900;
  // x sweep: left to right over L, swinging by A in y.
  setRun(1, 10, 100, 300, 720, 600);
  std::vector<GameObject*> cells = runSpawn();
  ASSERT_EQ(cells.size(), 10u);
  // The first cell lies a tenth of the way along: x = 1000 + 60 = 1060. The share is written as 1
  // - 0.9 because the result is cut to a whole pixel, where a small difference in rounding could
  // show.
  EXPECT_EQ(cells[0]->x, (int)(1300 - 300 + 600 * (1 - 0.9)));
  // A tenth of the 720 degree sweep is 72 degrees, and 0.01745328 turns degrees into radians.
  EXPECT_EQ(cells[0]->y, (int)(900 + 300 * std::sin(720 * (1 - 0.9) * 0.01745328)));
  EXPECT_EQ(cells[9]->x, (int)(1300 - 300 + 600 * 0.9));
  // Starts at 2 because the cells spawned at clocks 99 and 90 share one position.
  for (int i = 2; i < 10; i++) EXPECT_GT(cells[i]->x, cells[i - 1]->x);
  for (GameObject* c : cells) EXPECT_LE(std::fabs(c->y - cy), 300);

  // y sweep: top to bottom.
  clearCells();
  setRun(2, 10, 100, 300, 720, 600);
  cells = runSpawn();
  // The same curve with the axes exchanged: y advances along the length and x swings.
  EXPECT_EQ(cells[0]->y, (int)(900 - 300 + 600 * (1 - 0.9)));
  EXPECT_EQ(cells[0]->x, (int)(1300 + 300 * std::sin(720 * (1 - 0.9) * 0.01745328)));
  for (int i = 2; i < 10; i++) EXPECT_GT(cells[i]->y, cells[i - 1]->y);

  // Circle of radius L, walked backwards.
  clearCells();
  setRun(3, 10, 100, 0, 0, 500);
  cells = runSpawn();
  // The share falls from 0.9 as the clock runs down, so the first cell is at 0.9 * 360 = 324
  // degrees, near (1704, 606).
  EXPECT_EQ(cells[0]->x, (int)(1300 + 500 * std::cos(324 * 0.01745328)));
  EXPECT_EQ(cells[0]->y, (int)(900 + 500 * std::sin(324 * 0.01745328)));
  EXPECT_LT(cells[0]->y, cy) << "324 degrees: above the centre";
  // Cutting both coordinates to whole pixels moves a cell by less than the square root of 2, about
  // 1.41, hence the tolerance of 1.5.
  for (GameObject* c : cells) EXPECT_NEAR(distance(c, cx, cy), 500, 1.5);

  // Spiral winding outwards from L to L + A.
  clearCells();
  setRun(4, 10, 100, 200, 540, 300);
  cells = runSpawn();
  // The first radius is 20 + 300 = 320, at 54 degrees. It grows by 20 with each further share, up
  // to 480 for the last cell.
  double r0 = 200 * (1 - 0.9) + 300;
  EXPECT_EQ(cells[0]->x, (int)(1300 + r0 * std::cos(540 * (1 - 0.9) * 0.01745328)));
  for (int i = 2; i < 10; i++)
    EXPECT_GT(distance(cells[i], cx, cy), distance(cells[i - 1], cx, cy) - 1.5);
  EXPECT_NEAR(distance(cells[9], cx, cy), 200 * 0.9 + 300, 1.5);
}

TEST_F(Survival, RayAt90DegreesIsAVerticalLineBelowTheCentreGrowingOutwards) {
  // For this pattern the amplitude is the length of the ray and the sweep is its direction in
  // degrees. Screen y grows downwards, so 90 degrees points below the centre.
  setRun(5, 10, 100, 500, 90, 0);
  std::vector<GameObject*> cells = runSpawn();
  ASSERT_EQ(cells.size(), 10u);
  EXPECT_EQ(cells[0]->y, cells[1]->y) << "the first tick and clock 90 share k = 9";
  for (GameObject* c : cells) {
    EXPECT_EQ(c->x, 1300);
    EXPECT_GT(c->y, 900);
  }
  for (int i = 2; i < 10; i++) EXPECT_GT(cells[i]->y, cells[i - 1]->y);
  // The ray is filled from a tenth to nine tenths of its length of 500, which is 50 to 450 pixels
  // from the centre.
  EXPECT_NEAR(cells[0]->y, 900 + 50, 1);
  EXPECT_NEAR(cells[9]->y, 900 + 450, 1);
}

TEST_F(Survival, BurstThrowsEveryCellFromTheCentreAtSpeedA) {
  setRun(6, 10, 100, 7, 0, 0);
  std::vector<GameObject*> cells = runSpawn();
  ASSERT_EQ(cells.size(), 10u);
  std::set<int> headings;
  for (GameObject* c : cells) {
    // runSpawn calls only spawnStep, so the cells have not moved yet and still sit exactly on the
    // centre.
    EXPECT_EQ(c->x, 1300);
    EXPECT_EQ(c->y, 900);
    EXPECT_NEAR(std::hypot(c->velX, c->velY), 7, 1e-4);
    // Headings are compared in hundredths of a radian, and more than five different ones out of
    // ten leaves room for chance matches.
    headings.insert((int)(std::atan2(c->velY, c->velX) * 100));
  }
  EXPECT_GT(headings.size(), 5u) << "each cell its own direction";
}

TEST_F(Survival, RefusedCellsAreSimplyMissingFromTheRun) {
  // One pattern that places its cells and the one that throws them, since both must cope with a
  // refused cell.
  for (int pattern : {1, 6}) {
    clearCells();
    // Comes after clearCells, which would set the count back to 0. The list holds no cells, so the
    // refusal rests on the count alone.
    world.cellCount = 100;  // the spawner makes no more
    setRun(pattern, 10, 100, 7, 90, 300);
    EXPECT_TRUE(runSpawn().empty()) << pattern;
    EXPECT_EQ(world.cellCount, 100);
    EXPECT_EQ(countKind(world.mainList, KIND_CELL), 0);
  }
}

// --- Ship unlocks ----------------------------------------------------------

TEST_F(Survival, WavesSevenFourteenTwentyOneAndTwentyEightOpenTheBoxOfALockedModel) {
  int saved[SHIP_MODELS];
  for (int m = 0; m < SHIP_MODELS; m++) saved[m] = world.shipUnlocked[m];
  struct Case {
    int wave, lockedModel, opened;
  } cases[] = {{7, 2, 2}, {14, 3, 3}, {21, 4, 4}, {28, 5, 5}, {6, 2, 0}, {8, 2, 0}, {35, 5, 0}};
  for (const Case& c : cases) {
    for (bool alreadyUnlocked : {false, true}) {
      // The other models are open, so a box can only come from the one under test. Model m is
      // stored at index m - 1.
      for (int m = 1; m < SHIP_MODELS; m++) world.shipUnlocked[m] = 1;
      world.shipUnlocked[c.lockedModel - 1] = alreadyUnlocked;
      // A box from the pass before leaves its menu open and the game paused, so both are reset
      // before the next wave is tried.
      clearMenu();
      session.currentMenu = MENU_NONE;
      world.paused = false;
      world.wave = c.wave - 1;
      advanceSurvival();
      bool opens = c.opened != 0 && !alreadyUnlocked;
      EXPECT_EQ(session.currentMenu, opens ? 5 : 0) << "wave " << c.wave << " " << alreadyUnlocked;
      EXPECT_EQ(world.paused, opens) << "wave " << c.wave;
      if (opens) {
        EXPECT_EQ(world.unlockedShip, c.opened);
        EXPECT_EQ(world.shipUnlocked[c.opened - 1], 1);
        EXPECT_EQ(world.waveTimeLimit, (120 - c.wave) * 30) << "the wave is set up under the box";
      }
    }
  }
  clearMenu();
  session.currentMenu = MENU_NONE;
  // The unlocks outlive the test. The checks above are EXPECTs, which do not return early, so a
  // failed one still gets here.
  for (int m = 0; m < SHIP_MODELS; m++) world.shipUnlocked[m] = saved[m];
}

// Reaching wave 14 with models 2 and 3 locked: two boxes, one at a time.
TEST_F(Survival, ReachingWave14WithTwoModelsLockedShowsTwoBoxes) {
  int saved[SHIP_MODELS];
  for (int m = 0; m < SHIP_MODELS; m++) saved[m] = world.shipUnlocked[m];
  // Indexes 1 and 2 are models 2 and 3, whose boxes belong to waves 7 and 14.
  world.shipUnlocked[1] = world.shipUnlocked[2] = 0;
  std::vector<int> boxes;
  world.wave = 1;
  while (world.wave < 14) {
    advanceSurvival();
    if (session.currentMenu == MENU_SHIP_UNLOCKED) boxes.push_back(world.unlockedShip);
    // The box must be closed on each pass, or the one opened at wave 7 would be noted again at
    // waves 8 to 13.
    clearMenu();
    session.currentMenu = MENU_NONE;
    world.paused = false;
  }
  EXPECT_EQ(boxes, (std::vector<int>{2, 3}));
  for (int m = 0; m < SHIP_MODELS; m++) world.shipUnlocked[m] = saved[m];
}

// --- Changing waves behind the fade ---------------------------------------

TEST_F(Survival, FullRedCoverStartsTheNextWaveWhenClearedOrTimeIsUp) {
  struct Case {
    const char* name;
    int cells, ms;
    bool advances;
  } cases[] = {
      {"cleared", 0, 0, true},
      {"time up with cells left", 3, 60000, true},
      {"cells left in time (a ship's fade)", 3, 1000, false},
  };
  for (const Case& c : cases) {
    clearCells();
    ship->inPlay = 1;
    world.wave = 0;
    advanceSurvival();
    // Ends wave 1's own run, so the cells created below are the only ones in the arena.
    world.spawnClock = 0;
    for (int i = 0; i < c.cells; i++) createCell(nullptr, 400 + 80 * i, 400, 2);
    world.waveTimeMs = c.ms;
    world.lastClockMs = nowMs();
    world.fadeState = FADE_RISING;
    world.fadeStep = 6;
    // 252 + 6 passes 255, so the cover is complete on this very tick and the choice between a new
    // wave and the same one is made there.
    world.fadeAlpha = 252;  // covers on this tick
    tickCounter++;
    logicTick(world.tickInput);
    EXPECT_EQ(world.fadeState, FADE_FALLING) << c.name;
    EXPECT_EQ(world.wave, c.advances ? 2 : 1) << c.name;
    EXPECT_EQ(world.cellCount, c.cells) << c.name << ": cells left stay into the next wave";
    // The time-up case went in with 60000 ms, so a small value shows that the new wave restarted
    // its clock.
    if (c.advances) {
      EXPECT_LT(world.waveTimeMs, 100) << c.name;
    }
  }
}

TEST_F(Survival, StartingASurvivalGameClearsItsTimeAndSetsUpWave1) {
  world.survivalTimeMs = 123456;
  // Left over from an earlier game: startGame must return to wave 1 and not go on to wave 10.
  world.wave = 9;
  startGame();
  EXPECT_EQ(world.survivalTimeMs, 0);
  EXPECT_EQ(world.wave, 1);
  EXPECT_EQ(world.level, 0) << "no story level is built";
  EXPECT_EQ(ship->x, 1280);
  EXPECT_EQ(ship->y, 960);
  EXPECT_EQ(world.waveTimeLimit, 119 * 30);
  EXPECT_EQ(world.spawnClock, world.spawnDuration);
  for (int slot = 1; slot < WEAPON_SLOTS; slot++) EXPECT_EQ(world.weaponSlots[slot].available, 1);
  EXPECT_EQ(world.fadeStep, 10) << "the game fades in from white";
}

TEST_F(Survival, ALostShipEndsTheGameFromWave2On) {
  struct Case {
    const char* name;
    int wave, inPlay, mode;
    bool ends;
  } cases[] = {
      {"wave 2, ship lost", 2, 0, 1, true},
      {"wave 1: the ship respawns", 1, 0, 1, false},
      {"ship in play", 5, 1, 1, false},
      {"no game in play", 5, 0, 0, false},
  };
  for (const Case& c : cases) {
    clearMenu();
    session.currentMenu = MENU_NONE;
    world.paused = false;
    world.screenMode = c.mode;
    // The wave is stored directly, without advanceSurvival, so the ship and the clock stay as this
    // case sets them.
    world.wave = c.wave;
    ship->inPlay = c.inPlay;
    // One cell and no arrivals keep the wave from counting as cleared, so a fade cannot change it
    // during the tick.
    world.cellCount = 1;
    world.spawnClock = 0;
    world.waveTimeLimit = 3000;
    world.survivalTimeMs = 125000;
    world.lastClockMs = nowMs();
    tickCounter++;
    logicTick(world.tickInput);
    EXPECT_EQ(session.currentMenu == MENU_SURVIVAL_OVER, c.ends) << c.name;
    if (c.ends) {
      EXPECT_EQ(world.screenMode, SCREEN_NO_GAME) << c.name;
      EXPECT_TRUE(world.paused) << c.name;
    }
  }
  clearMenu();
  session.currentMenu = MENU_NONE;
}

// Wave 1 can end while the ship is still out of play: its few cells gone
// before the ship's first arrival, or the ship destroyed late in the wave.
// That ship was never lost after wave 1, so it arrives in wave 2 and the game
// goes on; once it is in play, losing it ends the game as usual.
TEST_F(Survival, AShipStillArrivingFromWave1IsNotLostWhenWave2Begins) {
  advanceSurvival();
  ASSERT_EQ(ship->inPlay, 0) << "the first arrival has begun";
  world.spawnClock = 0;  // wave 1's few cells came and have all left the arena
  world.cellCount = 0;
  TickHarness loop;
  // The red fade covers the screen after 43 ticks while the ship's respawn timer starts at 240, so
  // wave 2 comes first.
  loop.runUntil([] { return world.wave == 2; }, 200);
  ASSERT_EQ(world.wave, 2);
  ASSERT_EQ(ship->inPlay, 0) << "wave 2 begins before the ship has arrived";
  // Cancels the run that wave 2 has just set up, so that no cell arrives to interfere with the
  // ship.
  world.spawnClock = 0;
  world.cellCount = 1;  // keep wave 2 going
  // Waits for either outcome, so a wrongly ended game is reported as such and not as a ship that
  // failed to arrive.
  loop.runUntil([this] { return ship->inPlay != 0 || session.currentMenu == MENU_SURVIVAL_OVER; }, 400);
  EXPECT_NE(session.currentMenu, MENU_SURVIVAL_OVER) << "the survival-over box opened for a ship that was never lost";
  EXPECT_EQ(ship->inPlay, 1) << "the ship arrives in wave 2";
  EXPECT_EQ(world.screenMode, SCREEN_PLAYING);

  world.shipHealth = 0;  // now destroyed in wave 2: the game ends
  loop.runUntil([] { return session.currentMenu == MENU_SURVIVAL_OVER; }, 5);
  EXPECT_EQ(session.currentMenu, MENU_SURVIVAL_OVER);
  clearMenu();
  session.currentMenu = MENU_NONE;
}

// Two waves through the real loop: the first one's cells arrive, are all
// destroyed, the red fade covers the screen in 43 ticks and the next wave is
// set up under it.
TEST_F(Survival, ClearedWaveFadesRedAndTheNextWaveArrives) {
  ship->inPlay = 1;
  advanceSurvival();
  // Set again because the first wave takes the ship out of play.
  ship->inPlay = 1;  // no arrival sequence in this test
  TickHarness loop;
  loop.runUntil([] { return world.spawnClock <= 0; }, 400);
  ASSERT_GT(world.cellCount, 0);
  // New cells go to the front of the list, so they form an unbroken group ahead of the ship and
  // the loop can stop at the first other object.
  for (GameObject* o = world.mainList; o && o->kind == KIND_CELL; o = o->next) o->dead = 1;
  // Marking cells dead by hand does not touch the count, and it is the count that makes the wave
  // cleared.
  world.cellCount = 0;
  int covered = loop.runUntil([] { return world.fadeState == FADE_FALLING; }, 100);
  // The cover grows by 6 a tick: 42 ticks make 252, and the 43rd passes 255.
  EXPECT_EQ(covered, 43);
  EXPECT_EQ(world.wave, 2);
  EXPECT_EQ(world.waveTimeLimit, 118 * 30);
  // The new run is set up during the tick that covers the screen and has not begun to count down.
  EXPECT_EQ(world.spawnClock, world.spawnDuration);
  loop.run(world.spawnDuration);
  EXPECT_GT(world.cellCount, 0) << "the second wave's cells have arrived";
}

}  // namespace
