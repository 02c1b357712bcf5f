// Damaged Data files: each checker turns away a picture, font or sound that
// is empty, too small, only a header or cut short, and passes every file the
// generator made.
#include <allegro.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "base/data_check.h"
#include "support/scratch_folder.h"

namespace {

// Overwrites four bytes in place, lowest byte first: 1u << 31 becomes 00 00 00 80. Indexing does
// not grow the string, so b must already hold at least at + 4 bytes.
void putLe32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + i] = (char)(v >> (8 * i));
}
// Takes 32 bits but stores just the low 16, lowest byte first: 2047 becomes FF 07. As with
// putLe32, the two bytes must already exist.
void putLe16(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 2; i++) b[at + i] = (char)(v >> (8 * i));
}

class DamagedData : public ::testing::Test {
 protected:
  // Allegro must be installed before a bitmap can be made. SYSTEM_NONE does this without a
  // display, which is enough for memory bitmaps and saving them.
  static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }
  // A fatal failure here makes gtest skip the test body. With an empty dir, path("x.bmp") would
  // yield "/x.bmp", and the tests would write to the root folder.
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  std::string path(const char* name) { return dir + "/" + name; }
  // A picture saved by Allegro itself.
  std::string savedBitmap(int w, int h, const char* name) {
    // create_bitmap and makecol both follow the current colour depth, so it is set first. The
    // bitmap's depth decides the depth of the saved file, and the checker accepts 24-bit files
    // alone.
    set_color_depth(24);
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, makecol(200, 10, 10));
    std::string p = path(name);
    // Allegro picks the file format from the extension, so name has to end in .bmp.
    save_bitmap(p.c_str(), b, nullptr);
    destroy_bitmap(b);
    return p;
  }
  // Must stay declared above dir: members are initialised in order of declaration, and dir is a
  // reference into this object.
  ScratchFolder scratch{"quellbane_data"};
  const std::string& dir = scratch.path;
};

// Starts from one good picture and damages copies of it. Each case goes to the scratch folder
// under its own name, since bmpProblem takes a path, and must be refused with the exact text in
// the table.
TEST_F(DamagedData, PicturesTooSmallOrCutShortAreTurnedAway) {
  std::string whole = fileText(savedBitmap(40, 30, "whole.bmp"));
  // The undamaged file has to pass first; otherwise the refusals below could come from something
  // other than the damage.
  ASSERT_EQ(bmpProblem(path("whole.bmp").c_str(), 1, 1), nullptr);
  // 54 bytes are the 14-byte file header and the 40-byte info header, with no pixels. Width sits
  // at offset 18 and height at 22. Once both are zero no pixel data is missing, so the answer is
  // "too small", while the same 54 bytes still claiming 40 x 30 are "cut short".
  std::string zero = whole.substr(0, 54);
  putLe32(zero, 18, 0);
  putLe32(zero, 22, 0);
  struct Case {
    const char* name;
    std::string bytes;
    int minWidth, minHeight;
    const char* problem;
  };
  // The 40 x 30 picture has rows of 40 * 3 = 120 bytes, already a multiple of four, so it takes 54
  // + 30 * 120 = 3654 bytes. short.bmp has 3653, which shows that one missing byte is enough to be
  // refused.
  const Case cases[] = {
      // name         bytes                                  min w, h  what is wrong
      {"zero.bmp",   zero,                                  1, 1,     "too small"},
      {"one.bmp",    fileText(savedBitmap(1, 1, "x.bmp")),  2, 2,     "too small"},
      {"empty.bmp",  "",                                    1, 1,     "not a BMP"},
      {"header.bmp", whole.substr(0, 54),                   1, 1,     "cut short"},
      {"short.bmp",  whole.substr(0, whole.size() - 1),     1, 1,     "cut short"},
      {"text.bmp",   "hello, world",                        1, 1,     "not a BMP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFileText(path(c.name), c.bytes);
    const char* problem = bmpProblem(path(c.name).c_str(), c.minWidth, c.minHeight);
    ASSERT_NE(problem, nullptr);
    EXPECT_STREQ(problem, c.problem);
  }
  EXPECT_STREQ(bmpProblem(path("missing.bmp").c_str(), 1, 1), "not a readable file");
  // /dev/zero can be opened and never ends, so reading it to its end would not finish. It has to
  // be refused for not being a regular file, as does the folder on the next line.
  EXPECT_STREQ(bmpProblem("/dev/zero", 1, 1), "not a readable file");
  EXPECT_STREQ(bmpProblem(dir.c_str(), 1, 1), "not a readable file");
  // Opening a FIFO for reading normally blocks until a writer appears. A checker that simply
  // opened the path would hang the test here instead of failing it.
  std::string fifo = path("fifo.bmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_STREQ(bmpProblem(fifo.c_str(), 1, 1), "not a readable file");  // at once, no writer
}

// Only what Allegro's reader reads safely passes: uncompressed 24-bit rows
// of a size the game uses and the file holds. Run-length coded files and
// huge claims corrupt its memory or take gigabytes.
TEST_F(DamagedData, PicturesOfOtherKindsOrSizesAreTurnedAway) {
  // Several cases are wrong in more than one way, so the expected texts also pin the order of the
  // checks. rle4.bmp is 4-bit as well as compressed and must be called compressed; huge.bmp holds
  // far too few bytes but must be called too large.
  std::string whole = fileText(savedBitmap(40, 30, "whole.bmp"));
  // The header of `whole` with fields changed: offset -> 32-bit value.
  auto changed = [&](std::initializer_list<std::pair<size_t, uint32_t>> fields, size_t keep = 0) {
    // keep = 0 means the full file; any other value keeps that many leading bytes, which must
    // still cover the fields written below.
    std::string b = keep ? whole.substr(0, keep) : whole;
    // Planes (26) and bits (28) are neighbouring 16-bit fields. A 32-bit write at 26 would also
    // wipe the bit count, and one at 28 would run into the compression field at 30.
    for (auto [at, v] : fields) at == 26 || at == 28 ? putLe16(b, at, v) : putLe32(b, at, v);
    return b;
  };
  const size_t W = 18, H = 22, BITS = 28, PLANES = 26, COMPRESSION = 30, OFFSET = 10, HEADER = 14;
  // The limits are inclusive: claims.bmp at exactly 2560 x 1920 gets past the size check and fails
  // because its rows need 2560 * 3 * 1920 = 14745600 bytes. wide.bmp is one pixel over.
  // texture.bmp meets its 32 x 16 minimum, but neither 40 nor 30 is a power of two.
  const struct {
    const char* name;
    std::string bytes;
    int minWidth, minHeight;
    bool powerOfTwo;
    const char* problem;
  } cases[] = {
      // name         bytes                                                     min w, h  2^n  what is wrong
      {"rle4.bmp",    changed({{W, 16}, {H, 16}, {BITS, 4}, {COMPRESSION, 2}}, 250), 1, 1, false, "compressed; only uncompressed 24-bit BMPs are read"},
      {"rle8.bmp",    changed({{W, 40000}, {H, 40000}, {BITS, 8}, {COMPRESSION, 1}}, 1024), 1, 1, false, "compressed; only uncompressed 24-bit BMPs are read"},
      {"tall.bmp",    changed({{W, 1}, {H, 1u << 31}, {BITS, 8}, {COMPRESSION, 1}}, 1024), 1, 1, false, "compressed; only uncompressed 24-bit BMPs are read"},
      {"fields.bmp",  changed({{COMPRESSION, 3}}),                              1, 1,   false, "compressed; only uncompressed 24-bit BMPs are read"},
      {"16bit.bmp",   changed({{BITS, 16}}),                                    1, 1,   false, "not 24-bit; only uncompressed 24-bit BMPs are read"},
      {"32bit.bmp",   changed({{BITS, 32}}),                                    1, 1,   false, "not 24-bit; only uncompressed 24-bit BMPs are read"},
      {"planes.bmp",  changed({{PLANES, 3}}),                                   1, 1,   false, "not 24-bit; only uncompressed 24-bit BMPs are read"},
      {"os2.bmp",     changed({{HEADER, 12}}),                                  1, 1,   false, "not a Windows BMP; only uncompressed 24-bit BMPs are read"},
      {"v5.bmp",      changed({{HEADER, 124}}),                                 1, 1,   false, "not a Windows BMP; only uncompressed 24-bit BMPs are read"},
      {"topdown.bmp", changed({{H, (uint32_t)-30}}),                            1, 1,   false, "not a bottom-up BMP; only uncompressed 24-bit BMPs are read"},
      {"wide.bmp",    changed({{W, 2561}, {H, 1}}),                             1, 1,   false, "larger than 2560 x 1920"},
      {"huge.bmp",    changed({{W, 40000}, {H, 40000}}),                        1, 1,   false, "larger than 2560 x 1920"},
      {"gap.bmp",     changed({{OFFSET, 54 + 1028}}),                           1, 1,   false, "bad offset of its pixel rows"},
      {"inside.bmp",  changed({{OFFSET, 20}}),                                  1, 1,   false, "bad offset of its pixel rows"},
      {"strip.bmp",   whole,                                                    120, 24, false, "too small"},
      {"texture.bmp", whole,                                                    32, 16,  true,  "not a power-of-two size"},
      {"claims.bmp",  changed({{W, 2560}, {H, 1920}}),                          1, 1,   false, "cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFileText(path(c.name), c.bytes);
    const char* problem = bmpProblem(path(c.name).c_str(), c.minWidth, c.minHeight, c.powerOfTwo);
    ASSERT_NE(problem, nullptr);
    EXPECT_STREQ(problem, c.problem);
  }
  // The accepted counterpart of texture.bmp: a size equal to the minimum is enough, and the sides
  // may differ as long as each is a power of two.
  std::string square = fileText(savedBitmap(64, 32, "square.bmp"));
  EXPECT_EQ(bmpProblem(path("square.bmp").c_str(), 64, 32, true), nullptr);
}

TEST_F(DamagedData, FontGridsTooSmallOrCutShortAreTurnedAway) {
  std::string font = fileText("Data/font.pcx");
  // A PCX here is a 128-byte header, the coded pixels, then a 769-byte palette block: one marker
  // byte and 256 * 3 colour bytes. The check also keeps font.size() - 769 below from wrapping
  // around.
  ASSERT_GT(font.size(), 128u + 769u);
  // A valid 1 x 1 PCX: header, one pixel, palette.
  std::string tiny = font.substr(0, 128);
  // Offsets 4, 6, 8 and 10 hold the left, top, right and bottom edges. The edges are inclusive, so
  // all zeros mean one pixel. Offset 66 is the stored line length, 2 here because PCX lines have
  // an even number of bytes; the run C2 FF fills that line.
  putLe16(tiny, 4, 0), putLe16(tiny, 6, 0), putLe16(tiny, 8, 0), putLe16(tiny, 10, 0);
  putLe16(tiny, 66, 2);
  tiny.append("\xC2\xFF", 2).append(font, font.size() - 769);
  // The font's header claiming another size, padded (or cut) to `bytes`.
  auto claiming = [&](int w, int h, int lineBytes, size_t bytes) {
    // The limit of 2048 x 2048 is inclusive, so big.pcx has to fail on length instead. A two-byte
    // run covers at most 63 pixels, so 4096 bytes can code roughly 100000 of the 4194304 claimed.
    std::string b = font;
    putLe16(b, 4, 0), putLe16(b, 6, 0), putLe16(b, 8, w - 1), putLe16(b, 10, h - 1);
    putLe16(b, 66, lineBytes);
    b.resize(bytes, '\xff');
    return b;
  };
  // A grid of plain pixels: big enough but with no glyph box.
  std::string blank = font.substr(0, 128);
  putLe16(blank, 8, 7), putLe16(blank, 10, 7), putLe16(blank, 66, 8);
  // C8 01 is a run of eight pixels of index 1, one whole line. No pixel has the border index 255,
  // so there is no box to find.
  for (int row = 0; row < 8; row++) blank += std::string("\xC8\x01", 2);
  blank += font.substr(font.size() - 769);
  // A 4 x 4 grid whose first run of border runs on past its row: Allegro's
  // reader drops the rest of a run at the row's end, so it would read
  // another grid than one decoded straight on; such a file is turned away.
  std::string carried = font.substr(0, 128);
  putLe16(carried, 8, 3), putLe16(carried, 10, 3), putLe16(carried, 66, 4);
  // Decoded straight on, C5 FF gives row 0 and the first pixel of row 1 the index 255, and C3 00
  // completes row 1. A reader that drops the fifth pixel starts row 1 with 0 instead. The explicit
  // length of 10 is needed because the bytes include zeros, which would otherwise end the string
  // early.
  carried += std::string("\xC5\xFF\xC3\x00\xC8\x00\xC4\x00\xC4\x00", 10);
  carried += font.substr(font.size() - 769);
  const struct {
    const char* name;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"header.pcx", font.substr(0, 128), "cut short"},
      {"one.pcx", tiny, "too small"},
      {"blank.pcx", blank, "no glyphs"},
      {"carried.pcx", carried, "a run across two lines"},
      {"short.pcx", font.substr(0, font.size() - 400), "cut short"},
      {"nopalette.pcx", font.substr(0, font.size() - 769), "cut short"},
      {"empty.pcx", "", "not a PCX"},
      // 60000 x 60000 claimed in 4 KB: refused before 3.5 GB are allocated.
      {"huge.pcx", claiming(60000, 60000, 60000, 4096), "larger than 2048 x 2048"},
      {"big.pcx", claiming(2048, 2048, 2048, 4096), "cut short"},
      {"rows.pcx", claiming(256, 37, 300, 4096), "bad row length"},
      {"4bit.pcx", [&] { std::string b = font; b[3] = 4; return b; }(), "not an 8-bit font grid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFileText(path(c.name), c.bytes);
    const char* problem = fontPcxProblem(path(c.name).c_str());
    ASSERT_NE(problem, nullptr);
    EXPECT_STREQ(problem, c.problem);
  }
}

// The font's grid decoded, changed and coded again; Allegro's font grabber
// crashed on grids that were not the generator's kind (one libFuzzer found
// is kept in tests/fuzz/regressions/font).
TEST_F(DamagedData, FontGridsNotOfTheGeneratorsKindAreTurnedAway) {
  // Works on decoded pixels, so that a case can change a single pixel and leave the rest of the
  // file valid. The bytes go to fontPcxBytesProblem from memory, without a file in between.
  const std::string font = fileText("Data/font.pcx");
  const int w = 256, h = 37;
  ASSERT_EQ((uint8_t)font[8] | (uint8_t)font[9] << 8, w - 1);
  std::vector<uint8_t> pixels;
  // A byte with its top two bits set is a run: the low six bits are the count and the next byte is
  // the index. Other bytes are one pixel each. Decoding straight through the line ends works
  // because a stored line is exactly w bytes, with no padding.
  for (size_t at = 128; pixels.size() < (size_t)w * h;) {
    uint8_t c = (uint8_t)font[at++];
    int run = 1;
    if ((c & 0xC0) == 0xC0) run = c & 0x3F, c = (uint8_t)font[at++];
    pixels.insert(pixels.end(), run, c);
  }
  pixels.resize((size_t)w * h);
  // Codes pixel by pixel. Values from C0 up need a C1 prefix or they would be read as a run count,
  // so 255 becomes C1 FF while 0 and 1 stay single bytes. With no run longer than one pixel, none
  // can cross a line and hide the fault a case is meant to show.
  auto coded = [&](const std::vector<uint8_t>& p) {
    std::string b = font.substr(0, 128);
    for (uint8_t c : p) {
      if ((c & 0xC0) == 0xC0) b += '\xC1';
      b += (char)c;
    }
    return b + font.substr(font.size() - 769);
  };
  // Each point is {x, y, index} and is applied to a fresh copy, so cases do not affect one
  // another. {2, 3, 7} sets pixel 3 * 256 + 2 = 770.
  auto changed = [&](std::initializer_list<std::array<int, 3>> points) {
    std::vector<uint8_t> p = pixels;
    for (auto [x, y, c] : points) p[(size_t)y * w + x] = (uint8_t)c;
    return coded(p);
  };
  // The grid coded again without changes must pass, which shows that the coder itself causes none
  // of the refusals below.
  ASSERT_EQ(fontPcxBytesProblem(reinterpret_cast<const uint8_t*>(coded(pixels).data()),
                                coded(pixels).size()),
            nullptr);
  const struct {
    const char* name;
    std::string bytes;
    const char* problem;
  } cases[] = {
      // name              bytes (x, y, index)               what is wrong
      {"gap-top.pcx",      changed({{40, 0, 0}}),            "not a glyph grid"},
      {"gap-bottom.pcx",   changed({{40, 36, 1}}),           "not a glyph grid"},
      {"border-in.pcx",    changed({{2, 3, 255}}),           "not a glyph grid"},
      {"open-left.pcx",    changed({{0, 5, 0}}),             "not a glyph grid"},
      {"open-right.pcx",   changed({{255, 5, 0}}),           "not a glyph grid"},
      {"colours.pcx",      changed({{2, 3, 7}}),             "colours other than 0, 1 and 255 (not a mono font grid)"},
      // The three grids libFuzzer found Allegro's grabber crashing on: their
      // runs go on into the next line, which Allegro's reader reads otherwise.
      {"fuzzed.pcx",       fileText(QUELLBANE_SOURCE_DIR "/tests/fuzz/regressions/font/grabber-crash"),
                                                             "a run across two lines"},
      {"fuzzed2.pcx",      fileText(QUELLBANE_SOURCE_DIR "/tests/fuzz/regressions/font/grabber-uninitialised"),
                                                             "a run across two lines"},
      {"fuzzed3.pcx",      fileText(QUELLBANE_SOURCE_DIR "/tests/fuzz/regressions/font/grabber-blank-glyphs"),
                                                             "a run across two lines"},
      {"across.pcx",       [&] {  // the last pixel of line 0 and the first of line 1 in one run
         std::string b = font.substr(0, 128) + "\xC1\xFF";
         for (int i = 0; i < w - 2; i++) b += "\xC1\xFF";
         b += "\xC2\xFF";
         std::string rest = coded(pixels).substr(128 + 2 * w);
         return b + rest.substr(2);
       }(),                                                  "a run across two lines"},
      {"gap.pcx",          [&] { std::string b = coded(pixels); b.insert(b.size() - 769, "\x0C"); return b; }(),
                                                             "bytes between the pixels and the palette"},
      {"blank-ink.pcx",    [&] {
         std::vector<uint8_t> p = pixels;
         // The 255 borders stay, so the grid itself is still well formed and the missing ink is
         // the one thing wrong.
         for (uint8_t& c : p) c = c == 1 ? 0 : c;
         return coded(p);
       }(),                                                  "no ink in any glyph"},
      {"alike.pcx",        [&] {  // the ink (index 1) near the background's black
         std::string b = coded(pixels);
         // The last 768 bytes are the colours, three per index, so + 3 reaches index 1. Without
         // the length of 3 the string would end at its first zero byte, and replace would delete
         // the entry instead of changing it.
         b.replace(b.size() - 768 + 3, 3, std::string("\x00\x00\x04", 3));
         return b;
       }(),
                                                             "palette colours too alike"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* problem =
        fontPcxBytesProblem(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
    ASSERT_NE(problem, nullptr);
    EXPECT_STREQ(problem, c.problem);
  }
}

// The first 44 bytes of the sound are its header, with the data length at offset 40. Both
// header.wav and nodata.wav have no samples: the first still claims some and is "cut short", the
// second claims zero and is "empty". riff.wav stops after the 12-byte RIFF and WAVE tag, before
// any format chunk.
TEST_F(DamagedData, SoundsEmptyOrCutShortAreTurnedAway) {
  std::string wav = fileText("Data/mg.wav");
  std::string noData = wav.substr(0, 44);
  putLe32(noData, 40, 0);
  const struct {
    const char* name;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"empty.wav", "", "not a WAV"},
      {"header.wav", wav.substr(0, 44), "cut short"},
      {"nodata.wav", noData, "empty"},
      {"short.wav", wav.substr(0, wav.size() - 2), "cut short"},
      {"riff.wav", wav.substr(0, 12), "not a WAV"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFileText(path(c.name), c.bytes);
    const char* problem = wavProblem(path(c.name).c_str());
    ASSERT_NE(problem, nullptr);
    EXPECT_STREQ(problem, c.problem);
  }
}

// Guards against checks that are too strict: the real files must pass. Names of other kinds, "."
// and ".." among them, are skipped without being counted.
TEST_F(DamagedData, EveryGeneratedFilePasses) {
  DIR* d = opendir("Data");
  ASSERT_NE(d, nullptr);
  int checked = 0;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name, p = "Data/" + name;
    auto ends = [&](const char* tail) {
      // The length test keeps name.size() - 4 from wrapping around on short names such as ".".
      return name.size() > 4 && name.compare(name.size() - 4, 4, tail) == 0;
    };
    const char* problem = nullptr;
    if (ends(".bmp")) problem = bmpProblem(p.c_str(), 1, 1);
    else if (ends(".wav")) problem = wavProblem(p.c_str());
    else if (name == "font.pcx") problem = fontPcxProblem(p.c_str());
    else continue;
    // EXPECT rather than ASSERT, so one run reports all the refused files and still reaches
    // closedir.
    EXPECT_EQ(problem, nullptr) << name << ": " << problem;
    checked++;
  }
  closedir(d);
  // Without a minimum count, an empty or wrong Data folder would pass with nothing checked.
  EXPECT_GT(checked, 50);
}

}  // namespace
