// Pictures at exact ticks of a recording: `--play FILE --shot TICK:FILE.png`
// (several allowed). The recording plays with one frame drawn after every
// tick, as fast as the machine can, so the picture of a tick never depends on
// how busy the machine is; each is written once its tick is reached, and the
// program ends after the last. With --no-window it runs without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One picture asked for: the frame drawn after `tick` ticks have been played
// (0: the frame before the first tick).
struct ShotRequest {
  uint32_t tick = 0;
  std::string path;
};

// What the command line asked for (app/options.cpp fills these).
extern std::vector<ShotRequest> shotRequests;
extern bool shotsWithoutWindow;

// Reads "TICK:FILE.png"; false with `error` saying what is wrong. TICK is a
// decimal count of ticks no greater than a recording can hold, and the file
// name ends in .png (so a slip of the keyboard cannot write a picture over a
// recording).
bool parseShotRequest(const std::string& text, ShotRequest& shot, std::string& error);

// Plays the loaded recording and writes the pictures; returns the exit
// status: 0 when all were written, 1 when one could not be, 2 when a tick
// lies past the recording's end.
int runShots();
