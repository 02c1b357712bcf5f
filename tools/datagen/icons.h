// The program's icon set for desktop menus: `datagen --icons <dir>` writes
// <dir>/<N>x<N>/apps/quellbane.png for each size, laid out as the hicolor theme.
#pragma once

#include <string>

bool writeIcons(const std::string& dir);
// Data/icon.bmp: the icon at 48 x 48 for the game's window (magenta is clear).
bool writeWindowIcon(const std::string& dir);
