// The writers of the generator: each makes one group of Data files in the
// directory it is given and reports whether every file was written.
#pragma once

#include <string>

bool writeFont(const std::string& dir);          // font.pcx
// The large backdrops and organ maps are one writer per file, so the threads
// share their work out evenly.
bool writeVesselBackdrop(const std::string& dir);  // bg1
bool writeTissueBackdrop(const std::string& dir);  // bg2
bool writePlasmaBackdrop(const std::string& dir);  // bg3
bool writeStomachMap(const std::string& dir);      // stomach
bool writeBrainMap(const std::string& dir);        // brain
bool writeHeartMap(const std::string& dir);        // heart
bool writeCellTextures(const std::string& dir);  // cell, cell2, cell3, cell4
bool writeLettering(const std::string& dir);     // title2, victory, 0..9, wave, level, final
bool writeEffects(const std::string& dir);       // explosion_trail, smoke_trail, bubble
bool writeShips(const std::string& dir);         // ship1..ship5, missile, missile2, cellmissile
bool writeHudPictures(const std::string& dir);   // weapon icons, battery, icon_fbomb2
