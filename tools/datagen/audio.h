// The game's sound effects and music, synthesized and written into the Data
// directory: every WAV sample and the eight MP3 tracks.
#pragma once

#include <string>

// The 22 WAV samples (16-bit mono, 44100 Hz).
bool writeSounds(const std::string& dir);
// Track_0.mp3 .. Track_6.mp3 and victory.mp3, rendered and encoded in parallel.
bool writeMusic(const std::string& dir);
// Both of the above. Needs no Allegro, so it may run beside anything else.
bool writeAudio(const std::string& dir);
