// Pictures as PNG files (see png_file.h). The rows are read through
// getpixel and getr/getg/getb, so every colour depth gives the same RGB.
#include "base/png_file.h"

#include <allegro.h>
#include <png.h>

#include <vector>

#include "base/safe_file.h"

std::string encodePng(BITMAP* picture) {
  if (!picture || picture->w <= 0 || picture->h <= 0) return "";
  int depth = bitmap_color_depth(picture);
  std::vector<unsigned char> rgb((size_t)picture->w * picture->h * 3);
  unsigned char* at = rgb.data();
  for (int y = 0; y < picture->h; y++)
    for (int x = 0; x < picture->w; x++) {
      int colour = getpixel(picture, x, y);
      *at++ = (unsigned char)getr_depth(depth, colour);
      *at++ = (unsigned char)getg_depth(depth, colour);
      *at++ = (unsigned char)getb_depth(depth, colour);
    }
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = (png_uint_32)picture->w;
  image.height = (png_uint_32)picture->h;
  image.format = PNG_FORMAT_RGB;
  // A shot taken during play must not stall a frame: fast compression.
  image.flags = PNG_IMAGE_FLAG_FAST;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return "";
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return "";
  }
  bytes.resize(size);
  return bytes;
}

bool savePng(const std::string& path, BITMAP* picture, std::string& error) {
  std::string bytes = encodePng(picture);
  if (bytes.empty()) {
    error = "cannot encode the picture for " + path;
    return false;
  }
  return replaceFileSafely(path.c_str(), bytes, error, false);
}
