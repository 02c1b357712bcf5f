// Playing a recording from within the program (a page of the menus that
// lists recordings, say): the player's session is set aside whole, the
// recording plays in the window as --play plays it (from the program's start
// as recorded, with the pause, speeds, seeks and rail of app/scrub.h), and
// the session comes back as it was, its own recording going on from where
// it stood. The player's files are never written while it plays.
#pragma once

#include <string>

// Plays the recording at `path`. 0 when it played to its end with the
// recorded hash or was left with Escape, 1 when it went wrong on the way,
// 2 when the file cannot be played (said on the terminal in every case).
int playRecordingFile(const std::string& path);

// Its two halves, apart so tests can run the ticks between headless:
// setting the session aside and starting the recording's world (false, with
// the reason, when the file cannot be played; nothing is then changed), and
// putting the session back.
bool beginRecordingPlayback(const std::string& path, std::string& error);
void endRecordingPlayback();
