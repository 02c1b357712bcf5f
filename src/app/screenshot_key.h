// The screenshot key: F12, in play, in the menus and in a playback, writes
// the picture as drawn into the screenshots folder beside the settings. The
// key is read here, in the program, and never reaches the game's input.
#pragma once

#include <ctime>
#include <string>

struct BITMAP;

// The file name of a screenshot taken at `when` (local time), with a count
// after a name already taken in the same second: quellbane-20270102-041712.png,
// then quellbane-20270102-041712-2.png and so on.
std::string screenshotName(std::time_t when, int count);

// Writes `picture` as a new PNG in `folder` (made when missing), named by
// the time; returns its path, or "" with `error` set.
std::string saveScreenshot(const std::string& folder, BITMAP* picture, std::time_t when,
                           std::string& error);

// Called once a frame, after it is shown: on a new press of F12 saves
// `picture` and says where in one line (or why not).
void takeScreenshotOnKey(BITMAP* picture);
