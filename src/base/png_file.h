// Pictures as PNG files: a bitmap of any colour depth encoded as 8-bit RGB
// (through libpng), and written beside its target and renamed into place.
#pragma once

#include <string>

struct BITMAP;

// The picture as the bytes of a PNG file, or "" when libpng fails.
std::string encodePng(BITMAP* picture);

// Writes `picture` to `path` as a PNG, never through a symbolic link: the
// bytes go to a new file beside it, renamed over `path` once complete. On
// failure `error` says why, with the path.
bool savePng(const std::string& path, BITMAP* picture, std::string& error);
