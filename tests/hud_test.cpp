// The in-game display at 16 and 32 bits: bars and frames, weapon names and
// their flashing, the owned-weapon markers, the blaster and laser gauges, the
// ammunition belt, the missile rack, the bomb row, the health gauge, the lives
// and the survival times with the wave-time gauge.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <string>

#include "app/tick.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "flow/survival.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "support/tick_harness.h"
#include "view/cosmetic_random.h"
#include "view/frame.h"
#include "view/hud.h"

namespace {

const Rgb kBlack{0, 0, 0};
// Drawn through makecol, so at 16 bits the low bits are lost; the missile test sends its expected
// colour through the same round trip before comparing.
const Rgb kMissileColour{250, 120, 20};

// The test parameter is the colour depth. Each test sets the world's state by hand, calls the
// drawing directly without a logic tick, and reads single pixels back from the back buffer.
class Hud : public ::testing::TestWithParam<int> {
 protected:
  // Members are initialised in the order they are declared, so the arena stands before the missile
  // pointer below is read, and it is destroyed after the other members.
  TestWorld arena{GetParam(), false};
  SavedShipState savedShip;
  GameObject* ship = nullptr;
  // Taken when the fixture is constructed, before SetUp swaps in the test's own picture; TearDown
  // puts it back.
  BITMAP* savedMissile = assetStore.missileSprite;
  BITMAP* missile = nullptr;

  void SetUp() override {
    ship = arena.addShip(1000, 1000);
    ship->lives = 0;
    world.screenMode = SCREEN_PLAYING;
    world.cellCount = 0;
    world.shipHealth = 0;
    world.currentWeapon = 0;
    // With no weapon owned, the marker column stays black unless a test turns a slot on.
    for (WeaponSlot& slot : world.weaponSlots) slot.available = 0;
    // Pictures that stay out of the way of the gauges: a transparent battery
    // and a small solid square of a missile, which turning leaves in place.
    clear_to_color(assetStore.batteryPicture, maskColour());
    missile = create_bitmap(4, 4);
    clear_to_color(missile, makecol(kMissileColour.r, kMissileColour.g, kMissileColour.b));
    assetStore.missileSprite = missile;
    for (int i = 0; i < 5; i++) {
      clear_to_color(assetStore.weaponIcons[i], maskColour());
      // The red value tells the slots apart: slot 0 gives 20, slot 3 gives 140. The solid part
      // covers columns 8 to 23 and rows 8 to 19 of the icon, and the rest is transparent.
      rectfill(assetStore.weaponIcons[i], 8, 8, 23, 19, makecol(40 * i + 20, 90, 200));
    }
    // Tests that draw more than once clear the buffer again before each drawing, since pixels left
    // from the last case would be read as part of the next.
    clear_bitmap(session.backBuffer);
  }
  void TearDown() override {
    // The shared pointer goes back first, so that the asset store never holds the bitmap destroyed
    // on the next line.
    assetStore.missileSprite = savedMissile;
    destroy_bitmap(missile);
  }

  static Rgb at(int x, int y) { return pixelAt(session.backBuffer, x, y); }
  // An expected colour takes the same round trip as a drawn one: at 16 bits both lose the same low
  // bits, so exact comparison works at either depth.
  static Rgb rgb(int r, int g, int b) { return rgbOf(makecol(r, g, b)); }

  // Pixels of `text` drawn at (x, y) that are not in `colour`; 0 when the text
  // is there (other pixels of the box are not looked at).
  static int textMisses(int x, int y, const std::string& text, Rgb colour) {
    // The text is drawn in white on a cleared bitmap of its own, with -1 for a transparent
    // background, so each non-zero pixel there belongs to a letter. Only those positions are then
    // compared on the back buffer, shifted by (x, y).
    BITMAP* probe = create_bitmap(text_length(assetStore.gameFont, text.c_str()), text_height(assetStore.gameFont));
    clear_bitmap(probe);
    textout_ex(probe, assetStore.gameFont, text.c_str(), 0, 0, makecol(255, 255, 255), -1);
    int misses = 0;
    for (int j = 0; j < probe->h; j++)
      for (int i = 0; i < probe->w; i++)
        if (getpixel(probe, i, j) != 0 && !(at(x + i, y + j) == colour)) misses++;
    destroy_bitmap(probe);
    return misses;
  }
};

// --- Bars, frames and the fixed texts -------------------------------------

TEST_P(Hud, BarsAreBlackInGreyFramesWithTheEnemiesAndHealthCaptions) {
  // A background that is neither black nor one of the frame's greys shows which pixels the display
  // painted and which it left alone.
  clear_to_color(session.backBuffer, makecol(50, 60, 70));
  world.cellCount = 42;
  drawHud();
  EXPECT_EQ(at(600, 20), kBlack);
  EXPECT_EQ(at(600, 470), kBlack);
  EXPECT_EQ(at(320, 240), rgb(50, 60, 70)) << "the middle is left alone";
  // The two bars are 32 rows high, one from row 0 and one from row 448 down to the screen's last
  // row, 479; the same offsets are checked in both.
  for (int bar : {0, 448}) {
    EXPECT_EQ(at(300, bar), rgb(130, 130, 130)) << bar;
    EXPECT_EQ(at(300, bar + 1), rgb(180, 180, 180)) << bar;
    EXPECT_EQ(at(300, bar + 2), rgb(230, 230, 230)) << bar;
    EXPECT_EQ(at(300, bar + 30), rgb(230, 230, 230)) << bar;
    EXPECT_EQ(at(640 - 1, bar + 16), rgb(180, 180, 180)) << bar;
    EXPECT_EQ(at(0, bar + 16), rgb(130, 130, 130)) << bar;
    EXPECT_EQ(at(0, bar), rgb(50, 60, 70)) << bar << ": the corners are cut";
  }
  EXPECT_EQ(textMisses(330, 8, "Enemies Left: 42", rgb(170, 255, 170)), 0);
  // The counterpart of the check above: a number that was not drawn has to miss, which shows that
  // textMisses can tell 42 from 43.
  EXPECT_GT(textMisses(330, 8, "Enemies Left: 43", rgb(170, 255, 170)), 0);
  EXPECT_EQ(textMisses(8, 457, "Ship Health", rgb(255, 200, 0)), 0);
}

// --- Weapon names, icons and markers --------------------------------------

TEST_P(Hud, WeaponNamesAndColoursFollowTheSlotAndShipModel) {
  struct Case {
    int slot, model;
    const char* name;
    int r, g, b;
  } cases[] = {
      {0, 1, "Blaster", 0, 255, 170},        {0, 5, "2x Blasters", 0, 255, 170},
      {1, 1, "MachineGuns", 120, 120, 120},  {1, 4, "Minigun", 120, 120, 120},
      {1, 5, "2x Miniguns", 120, 120, 120},  {2, 1, "Missiles", 225, 225, 0},
      {2, 4, "Missiles", 200, 255, 0},       {2, 5, "Missiles", 255, 200, 0},
      {3, 1, "Laser", 255, 0, 0},            {3, 3, "Laser", 255, 0, 255},
      {4, 1, "Freeze Bomb", 0, 170, 255},    {4, 2, "Fire Bomb", 255, 190, 0},
  };
  for (const Case& c : cases) {
    clear_bitmap(session.backBuffer);
    world.currentWeapon = c.slot;
    ship->shipModel = c.model;
    world.weaponSlots[c.slot].ammo = 0;
    drawHud();
    EXPECT_EQ(textMisses(50, 8, c.name, rgb(c.r, c.g, c.b)), 0) << c.name << " model " << c.model;
    // The sample lies 15 columns and 14 rows into the icon, inside the solid part SetUp painted,
    // so its red value names the slot: slot 2 must show 100.
    EXPECT_EQ(at(11 + 15, 14), rgb(40 * c.slot + 20, 90, 200)) << "the slot's icon at (11, 0)";
  }
}

// The colours come from the view's own generator: the game's sequence is
// left as it was, however many frames are drawn.
TEST_P(Hud, AnAwardedWeaponsNameFlashesInARandomColourEveryFrame) {
  world.weaponFlashTimer = 80;
  for (unsigned seed : {3u, 4u}) {
    // Seeding, taking three numbers and seeding again predicts the colour: the drawing must take
    // the same three, in the order red, green, blue, as its first numbers.
    seedCosmeticRandom(seed);
    int red = cosmeticRandom(256), green = cosmeticRandom(256), blue = cosmeticRandom(256);
    seedCosmeticRandom(seed);
    // The same trick for the game's generator: its next number is noted and the seed restored, so
    // one number taken by drawHud would make the check after it fail.
    seedRandom(seed);
    int next = nextRandom(world.random);
    seedRandom(seed);
    clear_bitmap(session.backBuffer);
    drawHud();
    EXPECT_EQ(textMisses(50, 8, "Blaster", rgb(red, green, blue)), 0) << seed;
    EXPECT_EQ(nextRandom(world.random), next) << seed;
  }
  world.weaponFlashTimer = 0;
  clear_bitmap(session.backBuffer);
  drawHud();
  EXPECT_EQ(textMisses(50, 8, "Blaster", rgb(0, 255, 170)), 0);
}

TEST_P(Hud, OwnedWeaponsShowAsAColumnOfColouredSquares) {
  const Rgb colours[5] = {rgb(0, 255, 0), rgb(160, 160, 160), rgb(255, 255, 0), rgb(255, 0, 0),
                          rgb(0, 255, 255)};
  // Owning every other slot leaves gaps at 1 and 3, so a column that closed up over missing
  // weapons would fail.
  world.weaponSlots[0].available = 1;
  world.weaponSlots[2].available = 1;
  world.weaponSlots[4].available = 1;
  drawHud();
  for (int j = 0; j < 5; j++) {
    Rgb expected = world.weaponSlots[j].available ? colours[j] : kBlack;
    // Square j fills columns 7 to 10 and rows 5j + 4 to 5j + 7, and two opposite corners are
    // checked. Square 0 ends at row 7 and square 1 starts at row 9, which leaves row 8 black.
    EXPECT_EQ(at(7, 5 * j + 4), expected) << j;
    EXPECT_EQ(at(10, 5 * j + 7), expected) << j;
  }
  EXPECT_EQ(at(8, 8), kBlack) << "a row of space between squares";
}

// --- Charge gauges ---------------------------------------------------------

// Right end of the bar on row 17, found as the last full-colour pixel.
int gaugeEnd(Rgb full) {
  // Stays -1 when no pixel has the full colour. The glow around the bar is dimmer, so it does not
  // count towards the end.
  int end = -1;
  for (int x = 150; x < 240; x++)
    if (pixelAt(session.backBuffer, x, 17) == full) end = x;
  return end;
}

// The expected ends fit 144 plus 83 pixels times the charge, rounded down. In the first eight
// ticks the charge falls by a tenth a tick: at cooldown 20, five ticks on, 41.5 pixels end at 185.
// After that it is 1 - cooldown / 25: at cooldown 5, 0.8 of 83 is 66.4, which ends at 210.
TEST_P(Hud, BlasterGaugeIsFullAfterAShotDropsForEightTicksThenRecharges) {
  struct Case {
    int cooldown, end;
  } cases[] = {
      {25, 227},  // just fired: full
      {20, 185},  // five ticks later: half
      {17, 160},  // eight ticks later: a fifth
      {16, 173},  // from here the recharge: 1 - 16 / 25
      {5, 210},
      {0, 227},   // ready
  };
  for (const Case& c : cases) {
    world.weaponSlots[0].cooldown = c.cooldown;
    clear_bitmap(session.backBuffer);
    drawHud();
    EXPECT_EQ(gaugeEnd(rgb(0, 255, 0)), c.end) << "cooldown " << c.cooldown;
    EXPECT_EQ(at(c.end + 1, 17), rgb(0, 229, 0)) << "first glow outline";
  }
}

TEST_P(Hud, LaserGaugeGlowsInEightFadingOutlinesAndNeverShowsLessThanATenth) {
  world.currentWeapon = 3;
  world.weaponSlots[3].ammo = 1000;  // of 2000: 41.5 pixels
  drawHud();
  // Each outline is a tenth of 255 darker than the one inside it, with fractions dropped. Outline
  // 0 is the bar's own edge in full colour, so on the right the eight reach from column 185 to
  // 192, and 193 is black again.
  const int shades[8] = {255, 229, 204, 178, 153, 127, 101, 76};
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(at(185 + i, 17), rgb(shades[i], 0, 0)) << "right side, outline " << i;
    EXPECT_EQ(at(170, 15 - i), rgb(shades[i], 0, 0)) << "top side, outline " << i;
    EXPECT_EQ(at(170, 19 + i), rgb(shades[i], 0, 0)) << "bottom side, outline " << i;
  }
  EXPECT_EQ(at(193, 17), kBlack);
  EXPECT_EQ(at(170, 7), kBlack);

  // Empty, nearly empty and a tenth look the same: the gauge reaches 152.
  BITMAP* tenth = create_bitmap(640, 32);
  // A tenth of 2000, the least the gauge shows: 8.3 pixels from 144 end at 152.
  world.weaponSlots[3].ammo = 200;
  clear_bitmap(session.backBuffer);
  drawHud();
  // Kept as a copy because the back buffer is cleared and drawn again for the smaller amounts.
  blit(session.backBuffer, tenth, 0, 0, 0, 0, 640, 32);
  EXPECT_EQ(at(152, 17), rgb(255, 0, 0));
  for (int ammo : {0, 100}) {
    world.weaponSlots[3].ammo = ammo;
    clear_bitmap(session.backBuffer);
    drawHud();
    int differing = 0;
    // Compares the whole gauge with its glow, not just its right end; each differing pixel adds
    // one.
    for (int y = 0; y < 32; y++)
      for (int x = 100; x < 330; x++) differing += getpixel(session.backBuffer, x, y) != getpixel(tenth, x, y);
    EXPECT_EQ(differing, 0) << ammo;
  }
  destroy_bitmap(tenth);
}

// --- Ammunition belt, missiles and bombs ------------------------------------

TEST_P(Hud, AmmunitionBeltShowsTheCurrentBeltOfFiftyAndTheFullBelts) {
  // The count is ammo / 50 and the last lit stroke is ammo % 50: 980 is 19 belts and 30, so
  // strokes 0 to 30 are lit. A full 1000 has no remainder yet shows its whole belt lit, and an
  // empty gun still lights the first stroke.
  struct Case {
    int ammo;
    const char* belts;
    int lastLit;
  } cases[] = {{1000, "x20", 49}, {999, "x19", 49}, {980, "x19", 30}, {51, "x1", 1}, {0, "x0", 0}};
  world.currentWeapon = 1;
  for (const Case& c : cases) {
    world.weaponSlots[1].ammo = c.ammo;
    clear_bitmap(session.backBuffer);
    drawHud();
    EXPECT_EQ(textMisses(255, 5, c.belts, rgb(170, 170, 170)), 0) << c.ammo;
    for (int i = 0; i < 50; i++) {
      Rgb expected = i <= c.lastLit ? rgb(200, 200, 200) : rgb(100, 100, 100);
      // Strokes stand two columns apart, from 152 to 250, just left of the belt count at 255.
      int x = 152 + 2 * i;
      ASSERT_EQ(at(x, 10), expected) << c.ammo << " stroke " << i;
      ASSERT_EQ(at(x, 22), expected) << c.ammo << " stroke " << i;
      ASSERT_EQ(at(x, 16), kBlack) << "the gap between the two rows";
      ASSERT_EQ(at(x + 1, 12), kBlack) << "the gap between strokes";
    }
  }
}

TEST_P(Hud, MissileRackStandsUpToTwentyFiveMissilesInFansOfFive) {
  // Offsets of the five missiles from their fan's middle: the centre one stands highest and the
  // outer ones four rows lower.
  const int dx[5] = {-8, -4, 0, 4, 8}, dy[5] = {13, 11, 9, 11, 13};
  world.currentWeapon = 2;
  for (int missiles : {0, 7, 25}) {
    world.weaponSlots[2].ammo = missiles;
    clear_bitmap(session.backBuffer);
    drawHud();
    for (int k = 0; k < 5; k++) {
      for (int j = 0; j < 5; j++) {
        // One pixel inside the 4 by 4 picture. Fans are 40 columns apart, so missile 1 of fan 1 is
        // looked for at (165, 12).
        int x = 128 + 40 * k + dx[j] + 1, y = dy[j] + 1;
        // Missiles fill the fans from the left: with 7, fan 0 is full and fan 1 has its first two,
        // numbers 5 and 6.
        Rgb expected = missiles > 5 * k + j ? kMissileColour : kBlack;
        EXPECT_EQ(at(x, y), rgbOf(makecol(expected.r, expected.g, expected.b)))
            << missiles << " missiles, fan " << k << " missile " << j;
      }
    }
  }
}

TEST_P(Hud, BombsSitInGlowsBrightestAtTheRimFireOrIce) {
  world.currentWeapon = 4;
  world.weaponSlots[4].ammo = 3;
  struct Case {
    int model;
    // The rim lies 14 pixels from the bomb's centre, and the next pixel inwards is a tenth darker:
    // 80 becomes 72 and 48 becomes 43.
    Rgb rim, next;
  } cases[] = {{1, rgb(0, 80, 80), rgb(0, 72, 72)}, {2, rgb(80, 48, 0), rgb(72, 43, 0)}};
  for (const Case& c : cases) {
    ship->shipModel = c.model;
    clear_bitmap(session.backBuffer);
    drawHud();
    int w = assetStore.bombIcon->w, h = assetStore.bombIcon->h;
    // Goes one place beyond the three bombs held, so the fourth must be empty.
    for (int b = 0; b < 4; b++) {
      // The bomb pictures start at column 153, 32 apart, and at row 6; the glow is centred on the
      // picture, whatever its size.
      int cx = 153 + 32 * b + w / 2, cy = h / 2 + 6;
      bool shown = b < 3;
      EXPECT_EQ(at(cx + 14, cy), shown ? c.rim : kBlack) << c.model << " bomb " << b;
      EXPECT_EQ(at(cx + 13, cy), shown ? c.next : kBlack) << c.model << " bomb " << b;
      EXPECT_EQ(at(cx - 14, cy), shown ? c.rim : kBlack) << c.model << " bomb " << b;
      EXPECT_EQ(at(153 + 32 * b + 1, 6 + 3), shown ? rgb(140, 140, 160) : kBlack)
          << "the bomb picture over its glow";
    }
  }
  world.weaponSlots[4].ammo = 0;
  clear_bitmap(session.backBuffer);
  drawHud();
  EXPECT_EQ(at(153 + assetStore.bombIcon->w / 2 + 14, assetStore.bombIcon->h / 2 + 6), kBlack);
}

// --- Health ----------------------------------------------------------------

TEST_P(Hud, HealthGaugeRunsFromDarkRedToOrangeOver150PixelsWithItsPercentage) {
  struct Case {
    float health;
    const char* text;
  } cases[] = {{100, "100%"}, {50, "50%"}, {37.9f, "37%"}, {0, "0%"}};
  for (const Case& c : cases) {
    world.shipHealth = c.health;
    clear_bitmap(session.backBuffer);
    drawHud();
    // One and a half pixels a percent, rounded down: 37.9 gives 56 pixels and ends at 176, and 100
    // reaches the frame at 270.
    int end = 120 + (int)(1.5f * c.health);
    EXPECT_EQ(at(130, 454), rgb(0, 0, 255)) << c.health << ": the gauge's frame";
    EXPECT_EQ(at(270, 470), rgb(0, 0, 255)) << c.health;
    EXPECT_EQ(textMisses(180, 457, c.text, rgb(255, 255, 255)), 0) << c.health;
    // At zero health there is no coloured bar whose ends could be sampled.
    if (end > 125) {
      Rgb left = at(121, 455), right = at(end - 1, 472);
      // The tolerance of 8 covers the coarse steps of 16-bit colour and the sample being taken
      // just inside the bar's end. The left colour is the same at any health, while the right one
      // follows it: 200 red and 66 green at 100, 150 and 41 at 50.
      EXPECT_NEAR(left.r, 150, 8) << c.health;
      EXPECT_NEAR(left.g, 32, 8) << c.health;
      EXPECT_NEAR(right.r, (int)(c.health + 100), 8) << c.health;
      EXPECT_NEAR(right.g, (int)(0.5 * c.health + 16), 8) << c.health;
      EXPECT_EQ(right.b, 0);
    }
    for (int x = end + 2; x < 270; x++) ASSERT_EQ(at(x, 470), kBlack) << c.health << " at " << x;
  }
  world.shipHealth = 37.9f;
  drawHud();
  // Rounding 37.9 to the nearest would give 38, so this text must not be there.
  EXPECT_GT(textMisses(180, 457, "38%", rgb(255, 255, 255)), 0) << "the percentage truncates";
}

// --- Lives and survival times ----------------------------------------------

TEST_P(Hud, StoryModeShowsUpToFiveSpareShipsPointingUp) {
  // The nose end of the ship picture is transparent, so the first lit row of a
  // picture pointing up lies 8 rows below its top.
  rectfill(arena.shipSprite, 24, 0, 31, 31, maskColour());
  // Covers a negative count and zero, which both show nothing, and 7, which is cut to five
  // pictures.
  for (int lives : {-1, 0, 3, 5, 7}) {
    ship->lives = lives;
    clear_bitmap(session.backBuffer);
    drawHud();
    EXPECT_EQ(textMisses(410, 456, "Lives: ", rgb(255, 255, 255)), 0);
    for (int i = 0; i < 5; i++) {
      bool shown = i < std::min(lives, 5);
      // Pictures are 34 columns apart, and the sample is 16 columns into each. A sixth would start
      // at 635, which is why column 636 is looked at below.
      EXPECT_EQ(at(465 + 34 * i + 16, 470), shown ? rgb(200, 200, 200) : kBlack)
          << lives << " lives, picture " << i;
    }
    EXPECT_EQ(at(636, 470), kBlack) << lives << ": never a sixth picture";
  }
  struct Case {
    // Models 4 and 5 have their picture two and four rows higher than the others.
    int model, top;
  } cases[] = {{1, 452}, {2, 452}, {3, 452}, {4, 450}, {5, 448}};
  ship->lives = 1;
  for (const Case& c : cases) {
    ship->shipModel = c.model;
    clear_bitmap(session.backBuffer);
    drawHud();
    // Searches down the middle of the first picture, starting below the bar's top frame lines. The
    // first lit row is 8 below the picture's top because of the transparent nose: 460 for model 1,
    // 456 for model 5.
    int firstLit = -1;
    for (int y = 451; y < 478 && firstLit < 0; y++)
      if (at(481, y) == rgb(200, 200, 200)) firstLit = y;
    EXPECT_EQ(firstLit, c.top + 8) << "model " << c.model;
  }
}

TEST_P(Hud, SurvivalModeShowsTheTimeSurvivedInMinutesAndSeconds) {
  world.survivalMode = true;
  world.waveTimeLimit = 3570;
  // Seconds are cut off, not rounded, so 134999 ms still reads 2:14, and minutes run on past the
  // hour: 3605 seconds read 60:05.
  struct Case {
    int ms;
    const char* text;
  } cases[] = {{0, "0:00"}, {59999, "0:59"}, {60000, "1:00"}, {125000, "2:05"},
               {134999, "2:14"}, {3605000, "60:05"}};
  // Spare ships are there to be shown, so the check for none proves that survival mode hides them.
  ship->lives = 3;
  for (const Case& c : cases) {
    world.survivalTimeMs = c.ms;
    clear_bitmap(session.backBuffer);
    drawHud();
    EXPECT_EQ(textMisses(410, 456, c.text, rgb(255, 255, 255)), 0) << c.ms;
    EXPECT_EQ(at(481, 470), kBlack) << "no lives in survival mode";
    EXPECT_EQ(at(450, 476), rgb(255, 0, 0)) << "the wave-time gauge's frame";
    EXPECT_EQ(at(600, 460), rgb(255, 0, 0));
  }
}

TEST_P(Hud, WaveTimeGaugeGrowsWithTheWaveAndBlinksRedInItsLastTenSeconds) {
  world.survivalMode = true;
  // In ticks, 60 to the second: 59.5 seconds.
  world.waveTimeLimit = 3570;  // wave 1
  const Rgb cyan = rgb(0, 160, 160), lightCyan = rgb(80, 200, 200);
  const Rgb red = rgb(160, 0, 0), lightRed = rgb(200, 0, 0), white = rgb(255, 255, 255);
  // The length uses the milliseconds, but the warning counts whole seconds. At 49999 ms the bar is
  // already 126 pixels long, the same as at 50000, yet 49 seconds leave 3570 - 2940 = 630 ticks,
  // still more than the 600 of ten seconds. At 50000 the 570 left turn it red for 30 ticks, then
  // back to cyan for 30.
  struct Case {
    int ms, ticks;
    int last;  // column of the last stroke
    bool red;
  } cases[] = {
      {10000, 0, 474, false},   // 25.2 pixels
      {49999, 0, 576, false},   // 630 ticks left by whole seconds
      {50000, 0, 576, true},    // 570 left: red in even half seconds
      {50000, 29, 576, true},
      {50000, 30, 576, false},
      {50000, 60, 576, true},
  };
  for (const Case& c : cases) {
    world.waveTimeMs = c.ms;
    world.gameTicks = c.ticks;
    clear_bitmap(session.backBuffer);
    drawHud();
    for (int x = 452; x <= c.last; x += 2) {  // 450 lies under the red frame
      ASSERT_EQ(at(x, 455), c.red ? red : cyan) << c.ms << " at " << x;
      ASSERT_EQ(at(x, 461), c.red ? lightRed : lightCyan) << c.ms << " at " << x;
      ASSERT_EQ(at(x, 464), white) << c.ms << " at " << x;
      ASSERT_EQ(at(x + 1, 461), kBlack) << c.ms << " at " << x;
    }
    EXPECT_EQ(at(c.last + 2, 461), kBlack) << c.ms;
  }
  // Wave 120 has no time: the gauge is full from the start. From wave 121 on
  // the limit is negative, so the elapsed share is too and no stroke shows.
  world.gameTicks = 0;
  // The limit falls by 30 ticks a wave from 3570 at wave 1, which makes 0 at wave 120 and -30 at
  // wave 121.
  struct Limit {
    int limit, ms;
    bool full;
  } limits[] = {{0, 0, true}, {0, 5000, true}, {-30, 0, false}, {-30, 5000, false}};
  for (const Limit& l : limits) {
    world.waveTimeLimit = l.limit;
    world.waveTimeMs = l.ms;
    clear_bitmap(session.backBuffer);
    drawHud();
    // The two columns are the gauge's first and last strokes inside its frame, so between them
    // they tell a full gauge from an empty one.
    EXPECT_EQ(at(598, 461), l.full ? lightRed : kBlack) << l.limit << ", " << l.ms;
    EXPECT_EQ(at(452, 461), l.full ? lightRed : kBlack) << l.limit << ", " << l.ms;
  }
}

// --- In the frame ----------------------------------------------------------

TEST_P(Hud, FramesCarryTheDisplayAndTheMapOnlyWhilePlaying) {
  // Playing comes first, so the later modes also show that its display does not linger in the back
  // buffer.
  for (int mode : {1, 0, 2}) {
    world.screenMode = mode;
    world.cameraX = 500;
    drawTestFrame();
    bool playing = mode == 1;
    // Compares two truths: the frame's grey must be there while playing and must not be there in
    // the other modes.
    EXPECT_EQ(at(300, 2) == rgb(230, 230, 230), playing) << mode;
    EXPECT_EQ(at(640 - 2, 75) == rgb(130, 130, 130), playing) << mode << ": the map's frame";
  }
}

// Runs every test of the fixture once at each depth.
INSTANTIATE_TEST_SUITE_P(Depths, Hud, ::testing::Values(16, 32));

}  // namespace
