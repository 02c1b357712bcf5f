// The fast BMP reader against Allegro's load_bmp and its conversion to the
// current depth: every picture the game ships, at 15, 16, 24 and 32 bits,
// must come out byte for byte the same; odd widths (padded rows) and a
// picture stored top row first read as what they show; files it does not
// take (other bit depths, cut short, too large a side) go to Allegro or are
// refused.
#include <allegro.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/bmp_reader.h"
#include "base/safe_file.h"
#include "support/scratch_folder.h"

namespace {

class BmpReader : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(GetParam());
  }
};

// Same size, depth and bytes on every row; the first difference is named.
void expectSameBitmap(BITMAP* expected, BITMAP* got, const std::string& what) {
  ASSERT_NE(expected, nullptr) << what;
  ASSERT_NE(got, nullptr) << what;
  ASSERT_EQ(bitmap_color_depth(got), bitmap_color_depth(expected)) << what;
  ASSERT_EQ(got->w, expected->w) << what;
  ASSERT_EQ(got->h, expected->h) << what;
  size_t rowBytes = (size_t)got->w * ((bitmap_color_depth(got) + 7) / 8);
  for (int y = 0; y < got->h; y++) {
    if (std::memcmp(expected->line[y], got->line[y], rowBytes) == 0) continue;
    for (int x = 0; x < got->w; x++)
      ASSERT_EQ(getpixel(got, x, y), getpixel(expected, x, y)) << what << " at " << x << "," << y;
  }
}

std::vector<std::string> shippedPictures() {
  std::vector<std::string> names;
  if (DIR* d = opendir("Data")) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0) names.push_back(name);
    }
    closedir(d);
  }
  return names;
}

TEST_P(BmpReader, EveryShippedPictureReadsAsLoadBmpGivesIt) {
  std::vector<std::string> names = shippedPictures();
  ASSERT_GE(names.size(), 40u);
  ChannelTables tables = currentChannelTables();
  for (const std::string& name : names) {
    std::string path = std::string("Data/") + name;
    BITMAP* expected = load_bitmap(path.c_str(), nullptr);
    BITMAP* got = readBmp(path.c_str());
    expectSameBitmap(expected, got, name);
    // The same through the converted rows a loader thread would make.
    std::vector<uint8_t> file;
    ConvertedPicture picture;
    ASSERT_EQ(readWholeFile(path.c_str(), 64u << 20, file), FILE_READ) << name;
    ASSERT_TRUE(convertBmp(file, tables, picture)) << name;
    BITMAP* fromRows = bitmapFromPicture(picture);
    expectSameBitmap(expected, fromRows, name + " (rows)");
    destroy_bitmap(fromRows);
    destroy_bitmap(got);
    destroy_bitmap(expected);
  }
}

// A picture of noise saved by Allegro (24 bits, rows padded to four bytes).
std::vector<uint8_t> savedNoise(const std::string& path, int w, int h) {
  int depth = get_color_depth();
  set_color_depth(24);
  BITMAP* b = create_bitmap(w, h);
  srand(w * 31 + h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) putpixel(b, x, y, makecol(rand() % 256, rand() % 256, rand() % 256));
  save_bitmap(path.c_str(), b, nullptr);
  destroy_bitmap(b);
  set_color_depth(depth);
  std::vector<uint8_t> bytes;
  readWholeFile(path.c_str(), 1u << 20, bytes);
  return bytes;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  writeFileText(path, std::string(bytes.begin(), bytes.end()));
}

TEST_P(BmpReader, PaddedRowsAndTopDownPicturesReadAsWhatTheyShow) {
  ScratchFolder scratch("bmp_reader");
  for (int w : {1, 2, 3, 5, 7}) {
    std::string path = scratch.path + "/noise.bmp";
    std::vector<uint8_t> bottomUp = savedNoise(path, w, 3);
    BITMAP* expected = load_bitmap(path.c_str(), nullptr);
    BITMAP* got = readBmp(path.c_str());
    expectSameBitmap(expected, got, "width " + std::to_string(w));
    destroy_bitmap(got);
    // The rows in the other order with a negative height: the same picture.
    std::vector<uint8_t> topDown = bottomUp;
    size_t stride = ((size_t)w * 3 + 3) / 4 * 4, offset = bottomUp[10] | bottomUp[11] << 8;
    for (int y = 0; y < 3; y++)
      std::memcpy(&topDown[offset + stride * y], &bottomUp[offset + stride * (2 - y)], stride);
    int32_t negative = -3;
    std::memcpy(&topDown[22], &negative, 4);
    writeBytes(path, topDown);
    got = readBmp(path.c_str());
    expectSameBitmap(expected, got, "top down, width " + std::to_string(w));
    destroy_bitmap(got);
    destroy_bitmap(expected);
  }
}

TEST_P(BmpReader, TakesOnlyWholeUncompressed24BitFiles) {
  ScratchFolder scratch("bmp_reader");
  std::string path = scratch.path + "/noise.bmp";
  std::vector<uint8_t> good = savedNoise(path, 6, 4);
  ChannelTables tables = currentChannelTables();
  ConvertedPicture picture;
  ASSERT_TRUE(convertBmp(good, tables, picture));
  EXPECT_EQ(picture.width, 6);
  EXPECT_EQ(picture.height, 4);
  struct Damage {
    const char* what;
    size_t at;
    int32_t value;  // written as 4 bytes, or 2 for the bit count
    bool twoBytes;
  };
  const Damage damages[] = {
      {"8 bits a pixel", 28, 8, true},       {"run-length coded", 30, 1, false},
      {"no width", 18, 0, false},            {"too wide", 18, BMP_MAX_SIDE + 1, false},
      {"too tall", 22, -(BMP_MAX_SIDE + 1), false}, {"data past the end", 10, 1 << 20, false},
      {"a small header", 14, 12, false},
  };
  for (const Damage& d : damages) {
    std::vector<uint8_t> bad = good;
    std::memcpy(&bad[d.at], &d.value, d.twoBytes ? 2 : 4);
    EXPECT_FALSE(convertBmp(bad, tables, picture)) << d.what;
  }
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  EXPECT_FALSE(convertBmp(cut, tables, picture)) << "cut short";
  // A file the fast path refuses still loads through Allegro.
  set_color_depth(8);
  BITMAP* eight = create_bitmap(4, 4);
  clear_to_color(eight, 3);
  PALETTE palette;
  get_palette(palette);
  std::string eightPath = scratch.path + "/eight.bmp";
  save_bitmap(eightPath.c_str(), eight, palette);
  destroy_bitmap(eight);
  set_color_depth(GetParam());
  BITMAP* expected = load_bitmap(eightPath.c_str(), nullptr);
  BITMAP* got = readBmp(eightPath.c_str());
  expectSameBitmap(expected, got, "8-bit file");
  destroy_bitmap(got);
  destroy_bitmap(expected);
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpReader, ::testing::Values(15, 16, 24, 32));

}  // namespace
