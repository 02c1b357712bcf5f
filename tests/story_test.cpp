// Story mode: the draws that populate a wave, budgets and group sizes, the
// start of a game and of each level, weapon awards, the guardian wave, the
// restart of a level and the way from the final cell's death to the victory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/startup.h"
#include "app/tick.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/session.h"
#include "base/settings.h"
#include "flow/attract.h"
#include "flow/endscreens.h"
#include "front/menu.h"
#include "front/screens.h"
#include "sim/camera.h"
#include "sim/state.h"
#include "sim/update.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/story_world.h"
#include "view/banners.h"
#include "view/frame.h"
#include "view/hud.h"

namespace {

struct MadeCell {
  int type, x, y;
  bool operator==(const MadeCell& o) const { return type == o.type && x == o.x && y == o.y; }
};

// googletest finds this through the type's namespace and prints cells with it when a comparison of
// populations fails.
std::ostream& operator<<(std::ostream& out, const MadeCell& c) {
  return out << "type " << c.type << " at (" << c.x << ", " << c.y << ")";
}

// The cells on mainList in the order they were made (each goes to the head).
std::vector<MadeCell> cellsInOrderMade() {
  std::vector<MadeCell> cells;
  // The walk goes from the newest object to older ones and ends at the first that is not a cell,
  // so cells behind another object are not seen. Inserting at the front turns C, B, A back into A,
  // B, C; dead cells still on the list are left out.
  for (GameObject* o = world.mainList; o && o->kind == KIND_CELL; o = o->next)
    if (!o->dead) cells.insert(cells.begin(), {o->cellType, (int)o->x, (int)o->y});
  return cells;
}

// Takes no number from the generator when n is 0. The replay depends on that, since one draw too
// many shifts everything after it.
int draw(int n) { return n == 0 ? 0 : nextRandom(world.random) % n; }

class Story : public ::testing::Test {
 protected:
  StoryWorld arena;

  void SetUp() override {
    world.screenMode = SCREEN_PLAYING;
    arena.ship->lives = 2;
  }

  // How many draws createCell takes for each type, measured by where the
  // generator stands after one creation.
  static std::vector<int> drawsPerCell() {
    std::vector<int> counts;
    for (int type = 0; type < CELL_TYPES; type++) {
      // The seed is used twice: first to write down 20 numbers, then to see which of them comes
      // next after one creation. If it is the one at index 4, the creation took four. A creation
      // must take fewer than 20, and the numbers before must differ from the one found.
      seedRandom(77);
      std::vector<int> sequence;
      for (int i = 0; i < 20; i++) sequence.push_back(nextRandom(world.random));
      seedRandom(77);
      GameObject* cell = createCell(nullptr, 500, 500, type);
      int next = nextRandom(world.random);
      int used = 0;
      while (sequence[used] != next) used++;
      counts.push_back(used);
      removeObject(world, cell, &world.mainList);
      world.cellCount--;
    }
    return counts;
  }

  // The population of one wave replayed from the rules with the generator
  // seeded as the game's was: pick, group size, fit, centre, cells.
  static std::vector<MadeCell> expectedPopulation(unsigned seed, int budget, int stage, int lvl,
                                                  int wv, float shipX, float shipY) {
    // Measured before seeding, because the measuring reseeds the same generator.
    std::vector<int> perCell = drawsPerCell();
    seedRandom(seed);
    std::vector<MadeCell> made;
    int groups = 0;
    while (budget > 0) {
      // One pass in 50, on average, takes a point off the budget. That lets the loop end when what
      // is left is too small for any group to fit.
      if (draw(50) == 32) budget--;
      int type = draw(12);
      const CellType& t = cellTypes[type];
      int s = t.groupSize, b = (int)(0.4 * s);
      double e = 0.2 * s;
      int n = 1;
      // Two separate draws: the first decides whether the size would fall below 1, the second
      // gives the size. For s = 12, b is 4 and e is 2.4, so the sum runs from 9.6 to 12.6 and n
      // from 9 to 12.
      if (!(draw(b) - e + s < 1)) n = (int)(draw(b) - e + s);
      if (t.firstWave > stage || t.spawnCost * n > budget) continue;
      int cx, cy;
      if (groups == 0 && wv == 1) {
        // The sum is cut after the ship's fraction is added: a ship at 700.5 gives 500 to 899.
        // groups counts accepted groups, so a first pick that did not fit leaves this case open
        // for the next.
        cx = (int)(draw(400) + shipX - 200);
        cy = (int)(draw(400) + shipY - 200);
      } else {
        // Centres keep about 100 pixels from the edges: 100 to 2459 across and 100 to 1819 down.
        cx = draw(2560 - 200) + 100;
        cy = draw(1920 - 200) + 100;
      }
      // The fit above was tested with the full group, and the group shrinks afterwards: on level 3
      // the seventh group and later ones are single cells. The spread d is then taken from the
      // reduced n.
      if (++groups > 2 * lvl) n = 1;
      int d = t.baseRadius * n;
      for (int i = 0; i < n; i++) {
        int x = cx + draw(2 * d) - d;
        int y = cy + draw(2 * d) - d;
        if ((int)made.size() < MAX_CELLS) made.push_back({type, x, y});
        // Uses up the numbers that creating this cell takes, so that the next position is drawn
        // from the right place in the sequence.
        for (int k = 0; k < perCell[type]; k++) nextRandom(world.random);
      }
      budget -= t.spawnCost * n;
    }
    return made;
  }

  static bool slotsAvailable(std::vector<int> expected) {
    for (int i = 0; i < WEAPON_SLOTS; i++) {
      bool wanted = false;
      for (int slot : expected) wanted |= slot == i;
      if ((world.weaponSlots[i].available != 0) != wanted) return false;
    }
    return true;
  }
};

// --- Budgets, group sizes and the population draws ---------------------------

TEST_F(Story, BudgetIsTheScaledStageCostButAtLeast60) {
  struct Case {
    // Stages number the waves through the game, four to a level: level 3, wave 3 is 2 x 4 + 3 =
    // 11. The budget is the stage's cost times the difficulty's factor (0.8, 1, 1.2 or 1.7).
    int difficulty, level, wave, stage, budget;
  };
  const Case cases[] = {
      {2, 1, 1, 1, 60},   // p = 60
      {1, 1, 1, 1, 60},   // p = 48, raised to 60
      {1, 1, 2, 2, 80},   // p = 0.8 x 100 = 80.0000012
      {3, 1, 1, 1, 72},   // 1.2 x 60
      {2, 2, 3, 7, 300},  //
      {4, 3, 3, 11, 782}, // 1.7 x 460
      {4, 3, 4, 12, 850}, // 1.7 x 500
  };
  for (const Case& c : cases) {
    settings.difficulty = c.difficulty;
    world.level = c.level;
    world.wave = c.wave;
    EXPECT_EQ(storyStage(), c.stage);
    EXPECT_EQ(waveBudget(), c.budget) << "difficulty " << c.difficulty << ", stage " << c.stage;
  }
}

TEST_F(Story, GroupSizesAreFourFifthsPlusADrawBelowTwoFifths) {
  struct Case {
    // For group size 4 the draw is below (int)1.6 = 1 and so is 0, leaving 4 - 0.8 = 3.2, cut to
    // 3. For 10 it is below 4, giving 8 to 11.
    int groupSize, lowest, highest;
  };
  const Case cases[] = {{1, 1, 1}, {4, 3, 3}, {5, 4, 5}, {7, 5, 6}, {10, 8, 11}, {12, 9, 12}};
  for (const Case& c : cases) {
    seedRandom(5);
    // Records which sizes came up, so the range is checked to be filled as well as not exceeded.
    // The fixed seed makes the 400 draws the same on every run.
    std::vector<bool> seen(c.highest + 1, false);
    for (int i = 0; i < 400; i++) {
      int n = drawGroupSize(c.groupSize);
      ASSERT_GE(n, c.lowest) << c.groupSize;
      ASSERT_LE(n, c.highest) << c.groupSize;
      seen[n] = true;
    }
    for (int n = c.lowest; n <= c.highest; n++) EXPECT_TRUE(seen[n]) << c.groupSize << ": " << n;
  }
  // A type of group size 1 takes no draw at all: randomInt (0) is 0.
  seedRandom(9);
  int first = nextRandom(world.random);
  seedRandom(9);
  drawGroupSize(1);
  EXPECT_EQ(nextRandom(world.random), first);
}

TEST_F(Story, EachWaveIsPopulatedByTheRulesDrawForDraw) {
  struct Case {
    const char* name;
    int difficulty, level, waveBefore;
    float shipX, shipY;
  };
  const Case cases[] = {
      {"Normal, level 1 wave 1: the first group by the ship", 2, 1, 0, 700.5f, 1500.9f},
      {"Easy, level 1 wave 2", 1, 1, 1, 700, 1500},
      {"Normal, level 2 wave 3", 2, 2, 2, 2400, 100},
      {"Impossible, level 3 wave 3: singles after six groups", 4, 3, 2, 1280, 960},
  };
  for (const Case& c : cases) {
    for (unsigned seed : {3u, 41u}) {
      freeAllObjects(world);
      world.cellCount = 0;
      arena.ship = makePlayerShip(c.shipX, c.shipY, false);
      settings.difficulty = c.difficulty;
      world.level = c.level;
      world.wave = c.waveBefore;
      int budget = 0, stage = 0;
      {
        // The budget and stage are read for world.wave, which advanceStory will raise by one; it
        // is raised here for the reading and put back so that the call starts from the wave
        // before.
        int saved = world.wave++;
        budget = waveBudget();
        stage = storyStage();
        world.wave = saved;
      }
      std::vector<MadeCell> expected =
          expectedPopulation(seed, budget, stage, c.level, c.waveBefore + 1, c.shipX, c.shipY);
      // Working out the expected cells made and removed objects and used up the generator, so the
      // world is built again. The seed goes in last, so that nothing made here can take a number
      // from the sequence advanceStory starts on.
      freeAllObjects(world);
      world.cellCount = 0;
      arena.ship = makePlayerShip(c.shipX, c.shipY, false);
      seedRandom(seed);
      advanceStory();
      ASSERT_EQ(world.level, c.level) << c.name;
      ASSERT_EQ(world.wave, c.waveBefore + 1) << c.name;
      std::vector<MadeCell> made = cellsInOrderMade();
      EXPECT_EQ(made, expected) << c.name << ", seed " << seed;
      for (const MadeCell& cell : made)
        EXPECT_LE(cellTypes[cell.type].firstWave, stage) << c.name << ": " << cell;
    }
  }
}

TEST_F(Story, FirstGroupOfALevelLandsWithin200PixelsOfTheShipPlusItsSpread) {
  settings.difficulty = 2;
  for (unsigned seed = 1; seed <= 12; seed++) {
    freeAllObjects(world);
    world.cellCount = 0;
    arena.ship = makePlayerShip(1800, 400, false);
    world.level = 1;
    world.wave = 0;
    seedRandom(seed);
    advanceStory();
    std::vector<MadeCell> made = cellsInOrderMade();
    ASSERT_FALSE(made.empty());
    // Types 1 and 2 only (stage 1): spread at most 24 x 12 around the centre.
    const MadeCell& first = made.front();
    EXPECT_LE(std::abs(first.x - 1800), 200 + 288) << seed;
    EXPECT_LE(std::abs(first.y - 400), 200 + 288) << seed;
    int cost = 0;
    for (const MadeCell& cell : made) {
      EXPECT_TRUE(cell.type == 1 || cell.type == 2) << cell;
      cost += cellTypes[cell.type].spawnCost;
    }
    EXPECT_LE(cost, 60);
  }
}

// --- Starting a game and its levels ------------------------------------------

TEST_F(Story, StartGameBeginsLevel1WithTwoLivesBehindAWhiteFade) {
  world.screenMode = SCREEN_NO_GAME;
  world.paused = true;
  session.currentMenu = MENU_SHIP_SELECTION;
  openShipSelection();
  createCell(nullptr, 300, 300, 0);  // a roaming cell of the attract world
  // Values as an earlier game might leave them, different from what the new game must show, so
  // that a reset left out is noticed.
  world.weaponFlashTimer = 30;
  world.musicFadeTimer = 12;
  world.shakeAmount = 5;
  world.currentWeapon = 3;
  for (WeaponSlot& slot : world.weaponSlots) {
    slot.available = 1;
    slot.cooldown = 7;
    if (slot.maxAmmo > 0) slot.ammo = 1;
  }
  world.shipHealth = 20;
  settings.difficulty = 2;

  MenuItem* start = session.startButton;
  ASSERT_NE(start, nullptr);
  // Going through the menu's own item also covers the closing of the menu and the end of the
  // pause. The list is null afterwards, so start must not be used past this call.
  activateItem(start);

  EXPECT_EQ(world.screenMode, SCREEN_PLAYING);
  EXPECT_FALSE(world.paused);
  EXPECT_EQ(session.currentMenu, MENU_NONE);
  EXPECT_EQ(session.menuItems, nullptr);
  EXPECT_EQ(world.level, 1);
  EXPECT_EQ(world.wave, 1);
  EXPECT_EQ(arena.ship->lives, 2);
  EXPECT_EQ(world.fadeState, FADE_RISING);
  EXPECT_EQ(world.fadeStep, 10);
  EXPECT_EQ(rgbOf(world.fadeColour), (Rgb{255, 255, 255}));
  EXPECT_EQ(world.bannerTimer, 200);
  EXPECT_EQ(world.weaponFlashTimer, 0);
  EXPECT_EQ(world.musicFadeTimer, 0);
  EXPECT_EQ(world.shakeAmount, 0);
  EXPECT_EQ(world.currentWeapon, 0);
  EXPECT_TRUE(slotsAvailable({0}));
  for (const WeaponSlot& slot : world.weaponSlots) {
    EXPECT_EQ(slot.ammo, slot.maxAmmo);
    if (slot.index > 0) {
      EXPECT_EQ(slot.cooldown, 0);
    }
  }
  EXPECT_EQ(world.shipHealth, 100);
  EXPECT_EQ(world.currentTrack, 2);
  EXPECT_EQ(arena.plays(), std::vector<int>{2});
  // The ship waits out of play at its arrival point, 32 pixels inside the edges.
  EXPECT_EQ(arena.ship->inPlay, 0);
  EXPECT_EQ(world.respawnTimer, 240);
  EXPECT_EQ(arena.ship->respawnX, arena.ship->x);
  EXPECT_EQ(arena.ship->respawnY, arena.ship->y);
  EXPECT_EQ(arena.ship->originX, arena.ship->x);
  EXPECT_EQ(arena.ship->originY, arena.ship->y);
  EXPECT_GE(arena.ship->x, 32);
  EXPECT_LT(arena.ship->x, 2560 - 32);
  EXPECT_GE(arena.ship->y, 32);
  EXPECT_LT(arena.ship->y, 1920 - 32);
  // The attract world's cell is gone; wave 1's cells are there.
  updateObjects();
  EXPECT_GT(world.cellCount, 0);
  // Type 0 is the attract cell made above; stage 1 draws from types 1 and 2, so a type 0 here
  // would be a leftover.
  for (const MadeCell& cell : cellsInOrderMade()) EXPECT_NE(cell.type, 0) << cell;
}

TEST_F(Story, EachLevelHasItsOrganMapTintAndTrackAndAddsALife) {
  struct Case {
    int level;  // the level being entered
    const char* map;
    int tint[3];
    int track;
  };
  const Case cases[] = {
      {1, "brain.bmp", {0, 0, 70}, 2},
      {2, "stomach.bmp", {0, 70, 0}, 1},
      {3, "heart.bmp", {70, 0, 0}, 3},
      {4, "heart.bmp", {70, 0, 0}, 4},
  };
  for (const Case& c : cases) {
    // Wave 4 is a level's last, so the call goes on to wave 1 of the next level; from level 0 that
    // is level 1.
    world.level = c.level - 1;
    world.wave = 4;
    arena.ship->lives = 1;
    world.shipHealth = 3;
    world.weaponSlots[2].ammo = 0;
    world.weaponFlashTimer = 9;
    arena.plays().clear();
    advanceStory();
    EXPECT_EQ(world.level, c.level);
    EXPECT_EQ(world.wave, 1);
    EXPECT_EQ(arena.ship->lives, 2);
    EXPECT_EQ(world.shipHealth, 100);
    EXPECT_EQ(world.weaponSlots[2].ammo, world.weaponSlots[2].maxAmmo);
    EXPECT_EQ(world.currentTrack, c.track);
    EXPECT_EQ(arena.plays(), std::vector<int>{c.track});
    EXPECT_EQ(world.backdropTint[0], c.tint[0]);
    EXPECT_EQ(world.backdropTint[1], c.tint[1]);
    EXPECT_EQ(world.backdropTint[2], c.tint[2]);
    BITMAP* map = loadDataBitmap(c.map);
    ASSERT_NE(world.levelMap, nullptr);
    EXPECT_EQ(world.levelMap->w, map->w);
    EXPECT_EQ(world.levelMap->h, map->h);
    bool same = true;
    for (int y = 0; y < map->h && same; y += 7)
      for (int x = 0; x < map->w && same; x += 7)
        same = getpixel(world.levelMap, x, y) == getpixel(map, x, y);
    EXPECT_TRUE(same) << "level " << c.level << " is built from " << c.map;
    destroy_bitmap(map);
  }
  // The final level: the giant cell alone at the centre, and no weapon flash.
  EXPECT_EQ(world.cellCount, 1);
  // The checks from here on read the world the last row left behind, so level 4 has to stay last
  // in the table.
  ASSERT_NE(world.finalCell, nullptr);
  EXPECT_EQ(world.finalCell->x, 1280);
  EXPECT_EQ(world.finalCell->y, 960);
  EXPECT_EQ(cellsInOrderMade().size(), 1u);
  EXPECT_EQ(world.weaponFlashTimer, 0);
}

TEST_F(Story, AttractWorldKeepsItsMapWhileALevelReplacesMapAndBackdrop) {
  world.levelMap = loadDataBitmap("stomach.bmp");
  BITMAP* startMap = world.levelMap;
  // The old backdrop is freed, so a new one may reuse its address: mark the
  // old one's pixels and see that they are gone instead.
  ASSERT_NE(world.backdrop, nullptr);
  const int marker = makecol(1, 2, 3);
  clear_to_color(world.backdrop, marker);
  buildAttractWorld();
  EXPECT_EQ(world.levelMap, startMap) << "the attract world uses the map loaded at start-up";
  ASSERT_NE(world.backdrop, nullptr);
  EXPECT_NE(getpixel(world.backdrop, 0, 0), marker) << "the backdrop was not rebuilt";
  EXPECT_EQ(world.backdropTint[2], 70);
  // The same level built twice: the same map, a new tunnel network.
  std::vector<bool> firstOpen;
  for (int i = 0; i < 2; i++) {
    // Level and wave go back to 0 but the generator is not seeded again, so the second tunnels
    // come from later numbers. Openness is sampled every 16 pixels, 160 x 120 points.
    world.level = 0;
    world.wave = 0;
    advanceStory();
    ASSERT_EQ(world.level, 1);
    std::vector<bool> open;
    for (int y = 0; y < 1920; y += 16)
      for (int x = 0; x < 2560; x += 16) open.push_back(isOpen(x, y));
    if (i == 0)
      firstOpen = open;
    else
      EXPECT_NE(open, firstOpen);
  }
}

TEST_F(Story, WeaponsAreAwardedAtTheirWavesAndSelectedAtOnce) {
  settings.difficulty = 2;
  startGame();
  struct Step {
    int level, wave;
    std::vector<int> available;
    int selected;  // -1: no award at this wave
  };
  const Step steps[] = {
      {1, 1, {0}, -1},          {1, 2, {0}, -1},          {1, 3, {0, 1}, 1},
      {1, 4, {0, 1}, -1},       {2, 1, {0, 1, 2}, 2},     {2, 2, {0, 1, 2}, -1},
      {2, 3, {0, 1, 2}, -1},    {2, 4, {0, 1, 2, 3}, 3},  {3, 1, {0, 1, 2, 3}, -1},
      {3, 2, {0, 1, 2, 3, 4}, 4}, {3, 3, {0, 1, 2, 3, 4}, -1},
  };
  bool first = true;
  for (const Step& s : steps) {
    if (!first) {
      // Cleared before each advance, so that a selection or flash seen afterwards comes from this
      // wave's award and not from an earlier one. startGame has already built wave 1 of level 1,
      // so the first step is checked without advancing.
      world.currentWeapon = 0;
      world.weaponFlashTimer = 0;
      advanceStory();
    }
    first = false;
    ASSERT_EQ(world.level, s.level);
    ASSERT_EQ(world.wave, s.wave);
    EXPECT_TRUE(slotsAvailable(s.available)) << "level " << s.level << " wave " << s.wave;
    EXPECT_EQ(world.currentWeapon, s.selected < 0 ? 0 : s.selected) << s.level << "/" << s.wave;
    EXPECT_EQ(world.weaponFlashTimer, s.selected < 0 ? 0 : 80) << s.level << "/" << s.wave;
    EXPECT_EQ(world.bannerTimer, 200);
  }
}

TEST_F(Story, ImpossibleGivesEveryWeaponFromTheFirstWaveAndNoAwards) {
  settings.difficulty = 4;
  startGame();
  EXPECT_TRUE(slotsAvailable({0, 1, 2, 3, 4}));
  EXPECT_EQ(world.currentWeapon, 0);
  // Four advances from wave 1 lead through level 1's wave 3 and on to level 2's wave 1, where
  // difficulty 2 hands out weapons 1 and 2.
  for (int i = 0; i < 4; i++) {
    advanceStory();
    EXPECT_EQ(world.currentWeapon, 0) << "level " << world.level << " wave " << world.wave;
    EXPECT_EQ(world.weaponFlashTimer, 0);
  }
}

TEST_F(Story, GuardianWaveClearsAHallOf650AndHoldsOnlyTheTwoGuardians) {
  struct Case {
    int level, type;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {1, 8, 1230, 960, 1280, 1010},
      {2, 6, 1230, 960, 1330, 960},
      {3, 7, 1280, 910, 1280, 1010},
  };
  settings.difficulty = 3;  // a factor of 1.2, applied twice to the guardians' health
  for (const Case& c : cases) {
    // With solid wall everywhere beforehand, open ground found at the end must come from the hall
    // that advanceStory cuts.
    arena.fillWall(0, 0, 2559, 1919);
    freeAllObjects(world);
    world.cellCount = 0;
    arena.ship = makePlayerShip(100, 100, true);
    world.level = c.level;
    world.wave = 3;
    createCell(nullptr, 400, 400, 1);  // a cell left over from wave 3
    seedRandom(8);
    advanceStory();
    ASSERT_EQ(world.wave, 4);
    EXPECT_EQ(world.cellCount, 2);
    std::vector<MadeCell> made = cellsInOrderMade();
    EXPECT_EQ(made, (std::vector<MadeCell>{{c.type, c.x1, c.y1}, {c.type, c.x2, c.y2}}));
    // Replaying the two creations gives the health before the second scaling.
    seedRandom(8);
    freeAllObjects(world);
    world.cellCount = 0;
    // Same seed, same order and same places, so whatever a creation draws comes out as it does in
    // the wave itself.
    GameObject* a = createCell(nullptr, c.x1, c.y1, c.type);
    int healthA = a->health;
    GameObject* b = createCell(nullptr, c.x2, c.y2, c.type);
    int healthB = b->health;
    freeAllObjects(world);
    world.cellCount = 0;
    arena.ship = makePlayerShip(100, 100, true);
    world.level = c.level;
    world.wave = 3;
    seedRandom(8);
    advanceStory();
    // New objects go to the head of the list, so the second guardian comes before the first.
    GameObject* second = world.mainList;
    GameObject* firstMade = world.mainList->next;
    EXPECT_EQ(firstMade->health, (int)(1.2f * healthA)) << "level " << c.level;
    EXPECT_EQ(second->health, (int)(1.2f * healthB)) << "level " << c.level;
    // The hall: open within 650 of the centre, wall beyond.
    EXPECT_TRUE(isOpen(1280 + 649, 960));
    EXPECT_TRUE(isOpen(1280, 960 - 649));
    EXPECT_FALSE(isOpen(1280 + 652, 960));
    EXPECT_FALSE(isOpen(1280, 960 + 652));
  }
}

TEST_F(Story, ClearingTheGuardiansEndsTheLevelWithABlackFadeAndTheNextLevelAtFullCover) {
  world.level = 1;
  world.wave = 4;
  arena.ship->inPlay = 1;
  arena.ship->lives = 2;
  world.cellCount = 0;  // both guardians dead
  logicTick(world.tickInput);
  ASSERT_EQ(world.fadeState, FADE_RISING);
  EXPECT_EQ(world.fadeStep, 2);
  EXPECT_EQ(rgbOf(world.fadeColour), (Rgb{0, 0, 0}));
  int ticks = 1;
  while (world.fadeState == FADE_RISING) {
    logicTick(world.tickInput);
    ticks++;
  }
  // The tick that starts the fade takes its first step too. 127 steps of 2 reach 254, and the
  // 128th passes 255, full cover.
  EXPECT_EQ(ticks, 128);
  EXPECT_EQ(world.level, 2);
  EXPECT_EQ(world.wave, 1);
  EXPECT_EQ(arena.ship->lives, 3);
  EXPECT_GT(world.cellCount, 0);
}

// --- Restarting a level ---------------------------------------------------------

TEST_F(Story, RestartLevelBuildsTheSameLevelFromWave1WithThreeLivesAndKeepsTheWeapons) {
  for (int lost : {2, 3}) {
    settings.difficulty = 2;
    startGame();
    while (world.level < lost || world.wave < 2) advanceStory();
    // Noted at wave 2 of the lost level. On level 3 that includes weapon 4, awarded at that very
    // wave, so going back to wave 1 must not take it away.
    std::vector<int> awarded;
    for (int i = 0; i < WEAPON_SLOTS; i++)
      if (world.weaponSlots[i].available) awarded.push_back(i);
    arena.ship->lives = -1;
    arena.ship->inPlay = 0;
    openGameOver();
    ASSERT_EQ(session.currentMenu, MENU_STORY_OVER);
    ASSERT_TRUE(world.paused);
    MenuItem* restart = nullptr;
    for (MenuItem* item = session.menuItems; item; item = item->next)
      if (item->action == ACTION_RESTART_LEVEL) restart = item;
    ASSERT_NE(restart, nullptr);
    // Forgets the tracks played on the way here; what remains is the one track of the restarted
    // level, 1 for level 2 and 3 for level 3.
    arena.plays().clear();
    activateItem(restart);
    EXPECT_EQ(world.level, lost);
    EXPECT_EQ(world.wave, 1);
    EXPECT_EQ(arena.ship->lives, 3);
    EXPECT_EQ(session.currentMenu, MENU_NONE);
    EXPECT_EQ(session.menuItems, nullptr);
    EXPECT_FALSE(world.paused);
    EXPECT_EQ(world.screenMode, SCREEN_PLAYING);
    EXPECT_EQ(world.bannerTimer, 200);
    EXPECT_EQ(arena.plays(), std::vector<int>{lost == 2 ? 1 : 3});
    EXPECT_TRUE(slotsAvailable(awarded)) << "level " << lost;
    EXPECT_GT(world.cellCount, 0);
  }
}

// --- The final level and the victory ---------------------------------------

TEST_F(Story, VictoryFollowsThe300TickMusicFadeWithTheVictoryMusic) {
  world.level = 3;
  world.wave = 4;
  advanceStory();
  ASSERT_EQ(world.level, 4);
  ASSERT_NE(world.finalCell, nullptr);
  // No wave-end fade on the final level, whatever the count.
  arena.ship->inPlay = 1;
  clearArena();  // the final cell is dead
  updateObjects();
  // Set by hand, since the cell was cleared away here and did not die in play. A tick takes one
  // off, so 300 ticks pass; the bound of 400 ends the loop if the victory never comes.
  world.musicFadeTimer = 300;
  arena.plays().clear();
  int ticks = 0;
  while (world.screenMode == SCREEN_PLAYING && ticks < 400) {
    logicTick(world.tickInput);
    ticks++;
    EXPECT_EQ(world.fadeState, FADE_NONE) << ticks;
  }
  EXPECT_EQ(ticks, 300);
  EXPECT_EQ(world.screenMode, SCREEN_VICTORY);
  EXPECT_EQ(arena.plays(), std::vector<int>{VICTORY_TRACK});
  EXPECT_EQ(world.currentTrack, 4) << "the victory music plays once; the level's track stays current";
  // Nothing more happens on later ticks.
  for (int i = 0; i < 30; i++) logicTick(world.tickInput);
  // The list has not been emptied since, so a single entry shows that the music was not started
  // again.
  EXPECT_EQ(arena.plays(), std::vector<int>{VICTORY_TRACK});
  EXPECT_EQ(world.screenMode, SCREEN_VICTORY);
}

TEST_F(Story, AdvanceStoryDoesNothingInSurvivalDuringTheMusicFadeOrOutsideAGame) {
  struct Case {
    const char* name;
    bool survival;
    int fade, mode;
  };
  const Case cases[] = {
      {"survival game", true, 0, 1},
      {"music fading", false, 1, 1},
      {"no game", false, 0, 0},
      {"victory picture", false, 0, 2},
  };
  for (const Case& c : cases) {
    // Wave 2 has a wave after it, and an advance would set the banner timer to 200. The wave
    // unchanged and the timer still at 0 show that the call did nothing. Each row breaks one
    // condition and keeps the others, so each is tested alone.
    world.level = 2;
    world.wave = 2;
    world.bannerTimer = 0;
    world.survivalMode = c.survival;
    world.musicFadeTimer = c.fade;
    world.screenMode = c.mode;
    advanceStory();
    EXPECT_EQ(world.wave, 2) << c.name;
    EXPECT_EQ(world.bannerTimer, 0) << c.name;
    EXPECT_EQ(world.screenMode, c.mode) << c.name;
  }
  world.survivalMode = false;
}

}  // namespace
