// The generated Data directory: every picture loads at 16 and 32 bits with
// the size the game draws it at, sprites are transparent (magenta) where
// they must be, walls and textures hold no magenta, and the font is a mono
// font covering printable ASCII.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

enum class Kind {
  Opaque,     // backdrops, organ maps, cell textures: no mask colour, no pure black
  Sprite,     // magenta in all four corners and some opaque pixels
  Strip,      // 24 x 24 frames side by side, each framed by a transparent border
  Lettering,  // a sprite whose height is the digits' height
};

struct PictureRule {
  const char* name;
  Kind kind;
  int minW, maxW, minH, maxH;  // inclusive size bounds
};

const PictureRule pictureRules[] = {
    // The backdrop scrolls at 0.3 of the camera's pace over four mirrored
    // copies: a 640 x 480 view of the 2560 x 1920 world reaches column 1216
    // and row 922 of the picture, so at 1280 x 960 no mirror line shows.
    {"bg1.bmp", Kind::Opaque, 1280, 1280, 960, 960},
    {"bg2.bmp", Kind::Opaque, 1280, 1280, 960, 960},
    {"bg3.bmp", Kind::Opaque, 1280, 1280, 960, 960},
    // An organ map the size of the world is tiled once: no mirror line.
    {"stomach.bmp", Kind::Opaque, 2560, 2560, 1920, 1920},
    {"brain.bmp", Kind::Opaque, 2560, 2560, 1920, 1920},
    {"heart.bmp", Kind::Opaque, 2560, 2560, 1920, 1920},
    {"cell.bmp", Kind::Opaque, 128, 128, 128, 128},
    {"cell2.bmp", Kind::Opaque, 128, 128, 128, 128},
    {"cell3.bmp", Kind::Opaque, 128, 128, 128, 128},
    {"cell4.bmp", Kind::Opaque, 128, 128, 128, 128},
    // Drawn 1.3 times enlarged at (10, 10), above the menus at y 80.
    {"title2.bmp", Kind::Sprite, 200, 480, 20, 53},
    {"victory.bmp", Kind::Sprite, 640, 640, 480, 480},
    {"explosion_trail.bmp", Kind::Strip, 120, 120, 24, 24},
    {"smoke_trail.bmp", Kind::Strip, 144, 144, 24, 24},
    {"bubble.bmp", Kind::Sprite, 16, 64, 16, 64},
    // Digits are placed 28 pixels apart.
    {"0.bmp", Kind::Lettering, 16, 28, 24, 48},
    {"1.bmp", Kind::Lettering, 16, 28, 24, 48},
    {"2.bmp", Kind::Lettering, 16, 28, 24, 48},
    {"3.bmp", Kind::Lettering, 16, 28, 24, 48},
    {"4.bmp", Kind::Lettering, 16, 28, 24, 48},
    {"5.bmp", Kind::Lettering, 16, 28, 24, 48},
    {"6.bmp", Kind::Lettering, 16, 28, 24, 48},
    {"7.bmp", Kind::Lettering, 16, 28, 24, 48},
    {"8.bmp", Kind::Lettering, 16, 28, 24, 48},
    {"9.bmp", Kind::Lettering, 16, 28, 24, 48},
    // Banner words must leave room for what follows them on the line.
    {"wave.bmp", Kind::Lettering, 90, 134, 24, 48},
    {"level.bmp", Kind::Lettering, 90, 154, 24, 48},
    {"final.bmp", Kind::Lettering, 60, 104, 24, 48},
    // Weapon icons sit at (11, 0) in the 32-pixel bar; the name starts at x 50.
    {"icon_blaster.bmp", Kind::Sprite, 24, 39, 20, 32},
    {"icon_mgs.bmp", Kind::Sprite, 24, 39, 20, 32},
    {"icon_missiles.bmp", Kind::Sprite, 24, 39, 20, 32},
    {"icon_laser.bmp", Kind::Sprite, 24, 39, 20, 32},
    {"icon_fbomb.bmp", Kind::Sprite, 24, 39, 20, 32},
    {"ship1.bmp", Kind::Sprite, 32, 32, 32, 32},
    {"ship2.bmp", Kind::Sprite, 32, 32, 32, 32},
    {"ship3.bmp", Kind::Sprite, 32, 32, 32, 32},
    {"ship4.bmp", Kind::Sprite, 32, 32, 32, 32},
    {"ship5.bmp", Kind::Sprite, 32, 32, 32, 32},
    // The missiles are moved by sizes of the simulation's own (object_sizes.h).
    {"missile.bmp", Kind::Sprite, 16, 16, 8, 8},
    {"missile2.bmp", Kind::Sprite, 12, 12, 6, 6},
    // The cells' missile is drawn where the ship's would be, so it has its size.
    {"cellmissile.bmp", Kind::Sprite, 16, 16, 8, 8},
    // Framing the gauge drawn at x 160..227, y 15..19 when placed at (152, 7).
    {"battery.bmp", Kind::Sprite, 80, 96, 16, 24},
    {"icon_fbomb2.bmp", Kind::Sprite, 12, 28, 10, 24},
};

void installHeadless() {
  if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
}

struct Rgb {
  int r, g, b;
};
Rgb channels(BITMAP* bmp, int x, int y) {
  int c = getpixel(bmp, x, y);
  return {getr(c), getg(c), getb(c)};
}
bool isMask(BITMAP* bmp, int x, int y) { return getpixel(bmp, x, y) == makecol(255, 0, 255); }

int countMask(BITMAP* bmp, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) n += isMask(bmp, x, y);
  return n;
}

BITMAP* loadData(const std::string& name) { return load_bitmap(("Data/" + name).c_str(), nullptr); }

class DataPictures : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    installHeadless();
    set_color_depth(GetParam());
  }
};

TEST_P(DataPictures, EveryPictureLoadsWithItsSizeAndTransparency) {
  const int depth = GetParam();
  int digitHeight = 0;
  for (const PictureRule& rule : pictureRules) {
    SCOPED_TRACE(rule.name);
    BITMAP* bmp = loadData(rule.name);
    ASSERT_NE(bmp, nullptr) << "missing or unreadable";
    EXPECT_EQ(bitmap_color_depth(bmp), depth);
    EXPECT_GE(bmp->w, rule.minW);
    EXPECT_LE(bmp->w, rule.maxW);
    EXPECT_GE(bmp->h, rule.minH);
    EXPECT_LE(bmp->h, rule.maxH);
    const int area = bmp->w * bmp->h, masked = countMask(bmp, 0, 0, bmp->w, bmp->h);
    switch (rule.kind) {
      case Kind::Opaque: {
        EXPECT_EQ(masked, 0) << "holds the mask colour";
        int black = 0;
        for (int y = 0; y < bmp->h; y++)
          for (int x = 0; x < bmp->w; x++) black += getpixel(bmp, x, y) == makecol(0, 0, 0);
        EXPECT_EQ(black, 0) << "holds pure black, which the minimap reads as open";
        break;
      }
      case Kind::Lettering:
        if (digitHeight == 0) digitHeight = bmp->h;
        EXPECT_EQ(bmp->h, digitHeight) << "not as high as the digits";
        [[fallthrough]];
      case Kind::Sprite:
        EXPECT_TRUE(isMask(bmp, 0, 0) && isMask(bmp, bmp->w - 1, 0) && isMask(bmp, 0, bmp->h - 1) &&
                    isMask(bmp, bmp->w - 1, bmp->h - 1))
            << "a corner is not transparent";
        EXPECT_LT(masked, area) << "nothing is drawn";
        EXPECT_GT(masked, 0);
        break;
      case Kind::Strip:
        for (int frame = 0; frame * 24 < bmp->w; frame++) {
          int x0 = frame * 24;
          int border = 24 * 24 - (24 - 2) * (24 - 2);
          int inside = countMask(bmp, x0 + 1, 1, x0 + 23, 23);
          EXPECT_EQ(countMask(bmp, x0, 0, x0 + 24, 24) - inside, border)
              << "frame " << frame << " reaches its edge";
          EXPECT_LT(inside, 22 * 22) << "frame " << frame << " is empty";
        }
        break;
    }
    destroy_bitmap(bmp);
  }
}

TEST_P(DataPictures, FittedPicturesKeepTheirOpenParts) {
  // The victory picture lets the world and the fireworks show through.
  BITMAP* victory = loadData("victory.bmp");
  ASSERT_NE(victory, nullptr);
  EXPECT_GT(countMask(victory, 0, 0, victory->w, victory->h), victory->w * victory->h / 2);
  destroy_bitmap(victory);
  // The charge gauge (x 160..227, y 15..19 on screen) shows through the
  // battery frame drawn at (152, 7).
  BITMAP* battery = loadData("battery.bmp");
  ASSERT_NE(battery, nullptr);
  EXPECT_EQ(countMask(battery, 160 - 152, 15 - 7, 228 - 152, 20 - 7), (228 - 160) * (20 - 15));
  destroy_bitmap(battery);
  // Stretched to 1.3 times at (10, 10), the title stays above y 80.
  BITMAP* title = loadData("title2.bmp");
  ASSERT_NE(title, nullptr);
  EXPECT_LE(10 + int(title->h * 1.3), 80);
  destroy_bitmap(title);
}

TEST_P(DataPictures, ShipsAreLitWithTheirModelColours) {
  // Model colours as the ship selection names them: blue-grey, red, purple,
  // bronze, teal. The average opaque colour must lean the right way.
  struct Lean {
    const char* name;
    bool (*fits)(double r, double g, double b);
  };
  const Lean leans[] = {
      {"ship1.bmp", [](double r, double g, double b) { return b > r; }},
      {"ship2.bmp", [](double r, double g, double b) { return r > 1.5 * g && r > 1.5 * b; }},
      {"ship3.bmp", [](double r, double g, double b) { return b > g && r > g; }},
      {"ship4.bmp", [](double r, double g, double b) { return r > g && g > b; }},
      {"ship5.bmp", [](double r, double g, double b) { return g > r && b > r; }},
  };
  for (const Lean& lean : leans) {
    SCOPED_TRACE(lean.name);
    BITMAP* ship = loadData(lean.name);
    ASSERT_NE(ship, nullptr);
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < ship->h; y++)
      for (int x = 0; x < ship->w; x++)
        if (!isMask(ship, x, y)) {
          Rgb c = channels(ship, x, y);
          r += c.r, g += c.g, b += c.b;
        }
    EXPECT_TRUE(lean.fits(r, g, b)) << r << " " << g << " " << b;
    destroy_bitmap(ship);
  }
}

TEST_P(DataPictures, BannerLetteringHasADarkOutlineAllRound) {
  // The game tints the banners towards colours the walls may share, so the
  // lettering's own edge must be dark: every drawn pixel beside a transparent
  // one, and the ring inside it, is near black.
  const char* const banners[] = {"0.bmp", "1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp", "6.bmp",
                                 "7.bmp", "8.bmp", "9.bmp", "wave.bmp", "level.bmp", "final.bmp"};
  for (const char* name : banners) {
    SCOPED_TRACE(name);
    BITMAP* bmp = loadData(name);
    ASSERT_NE(bmp, nullptr);
    int edge = 0, light = 0;
    for (int y = 0; y < bmp->h; y++)
      for (int x = 0; x < bmp->w; x++) {
        if (isMask(bmp, x, y)) continue;
        bool besideOpen = false;
        for (int j = -1; j <= 1; j++)
          for (int i = -1; i <= 1; i++)
            besideOpen |= getpixel(bmp, x + i, y + j) == -1 || isMask(bmp, x + i, y + j);
        if (!besideOpen) continue;
        edge++;
        Rgb c = channels(bmp, x, y);
        light += std::max(c.r, std::max(c.g, c.b)) > 48;
      }
    EXPECT_GT(edge, 40);
    EXPECT_EQ(light, 0) << "of " << edge << " edge pixels";
    destroy_bitmap(bmp);
  }
}

TEST_P(DataPictures, OrganWallsStayQuieterThanCells) {
  // The game mirror-tiles a wall map over the 2560 x 1920 world; the map
  // covers all of it (sizes above), so no mirrored wall is seen. Its
  // brightness varies less than a cell texture's, so cells read first.
  auto spread = [](BITMAP* bmp) {
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = 0; y < bmp->h; y += 3)
      for (int x = 0; x < bmp->w; x += 3, n++) {
        Rgb c = channels(bmp, x, y);
        double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
        sum += l, squares += l * l;
      }
    double mean = sum / n;
    return std::sqrt(squares / n - mean * mean);
  };
  BITMAP* cell = loadData("cell.bmp");
  ASSERT_NE(cell, nullptr);
  double cellSpread = spread(cell);
  destroy_bitmap(cell);
  for (const char* name : {"stomach.bmp", "brain.bmp", "heart.bmp"}) {
    SCOPED_TRACE(name);
    BITMAP* wall = loadData(name);
    ASSERT_NE(wall, nullptr);
    EXPECT_LT(spread(wall), cellSpread);
    destroy_bitmap(wall);
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, DataPictures, ::testing::Values(16, 32));

TEST(DataFont, IsAMonoFontOfPrintableAscii) {
  installHeadless();
  set_color_depth(32);
  FONT* font = load_font("Data/font.pcx", nullptr, nullptr);
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(is_mono_font(font)) << "text would ignore its colour";
  EXPECT_EQ(get_font_range_begin(font, -1), 32);
  EXPECT_EQ(get_font_range_end(font, -1), 126);
  EXPECT_GE(text_height(font), 9);
  EXPECT_LE(text_height(font), 13);
  for (int c = 33; c <= 126; c++) {
    char text[2] = {char(c), 0};
    EXPECT_GE(text_length(font, text), 2) << "character " << c;
    EXPECT_LE(text_length(font, text), 12) << "character " << c;
  }
  // The longest caption of the main menu's footer fits its 620-pixel panel.
  EXPECT_LT(text_length(font, "Survive against hordes of cells to gain new ships and more.."), 600);

  // Drawn text takes the colour it is given.
  BITMAP* page = create_bitmap(64, 16);
  clear_to_color(page, makecol(0, 0, 0));
  textout_ex(page, font, "Hi", 0, 0, makecol(10, 200, 30), -1);
  int inked = 0, other = 0;
  for (int y = 0; y < page->h; y++)
    for (int x = 0; x < page->w; x++) {
      Rgb c = channels(page, x, y);
      if (c.r == 10 && c.g == 200 && c.b == 30)
        inked++;
      else if (c.r || c.g || c.b)
        other++;
    }
  EXPECT_GT(inked, 10);
  EXPECT_EQ(other, 0);
  destroy_bitmap(page);
  destroy_font(font);
}

}  // namespace
