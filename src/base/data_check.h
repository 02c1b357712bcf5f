// Checks made on Data files before Allegro's loaders see them. Allegro's
// loaders do not notice a file cut short (the missing part loads as black or
// white), its BMP reader trusts a run-length coded file and any size it
// claims (memory corrupted, gigabytes allocated), and its font grabber crashes
// on a grid too small to hold a glyph. So each file's header is read here and
// only what those loaders read safely passes: a regular file, a kind and
// depth the generator writes, a size within what the game uses, and all the
// data the header promises.
#pragma once

#include <cstddef>
#include <cstdint>

// The largest picture the game uses: a level map as large as the world.
constexpr int MAX_PICTURE_WIDTH = 2560;
constexpr int MAX_PICTURE_HEIGHT = 1920;
// The largest font grid: far more than the 256 glyphs it can hold need.
constexpr int MAX_FONT_GRID_WIDTH = 2048;
constexpr int MAX_FONT_GRID_HEIGHT = 2048;

// Each returns null when the file is fit for use, otherwise a few words on
// what is wrong with it. A path that is not a regular file (missing, a
// folder, a FIFO, a device) gives "not a readable file" and is never opened
// in a way that could wait.

// An uncompressed 24-bit BMP of at least minWidth x minHeight (and at most
// MAX_PICTURE_WIDTH x MAX_PICTURE_HEIGHT) whose pixel rows are all there;
// with powerOfTwo, both sides must be powers of two (textures: Allegro's
// texture fill wraps its coordinates with bit masks).
const char* bmpProblem(const char* path, int minWidth, int minHeight, bool powerOfTwo = false);
const char* bmpBytesProblem(const uint8_t* bytes, size_t size, int minWidth, int minHeight,
                            bool powerOfTwo = false);

// An 8-bit PCX font grid (Allegro's grid rules) of at most
// MAX_FONT_GRID_WIDTH x MAX_FONT_GRID_HEIGHT whose data and palette are all
// there and that holds at least one glyph box. Its size is checked against
// the file's length before anything is allocated for its pixels.
const char* fontPcxProblem(const char* path);
const char* fontPcxBytesProblem(const uint8_t* bytes, size_t size);

// A PCM WAV whose data chunk is all there and holds at least one sample.
const char* wavProblem(const char* path);

// Null for a regular file (a link to one is followed), else why it cannot be
// read: "missing", "a folder", "a FIFO", "a device", "a socket". Never opens it.
const char* regularFileProblem(const char* path);
