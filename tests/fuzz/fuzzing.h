// What the fuzz targets share: a scratch working folder of their own (the
// readers of the player's files read from the working folder until the
// program decides where its files live), Allegro without a display, and
// whole-file writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Once per process: Allegro with no system driver, and a new empty working
// folder under $TMPDIR (or /tmp), removed when the process exits. The working
// folder changes, so a fuzzer using this is given its corpus and artifact
// paths as absolute paths.
void setUpFuzzing();
// Writes `size` bytes as the whole of `path`.
void writeWholeFile(const char* path, const uint8_t* data, size_t size);
