// Checks made on Data files before Allegro's loaders see them. Allegro's
// loaders do not notice a file cut short (the missing part loads as black or
// white) and its font grabber crashes on a grid too small to hold a glyph, so
// each file's header is read here, its length compared with what the header
// promises, and its size with what its use needs.
#pragma once

// Each returns null when the file is fit for use, otherwise a few words on
// what is wrong with it.

// A BMP of at least minWidth x minHeight whose pixel data is all there.
const char* bmpProblem(const char* path, int minWidth, int minHeight);
// An 8-bit PCX font grid (Allegro's grid rules) whose data and palette are
// all there and that holds at least one glyph box.
const char* fontPcxProblem(const char* path);
// A PCM WAV whose data chunk is all there and holds at least one sample.
const char* wavProblem(const char* path);
