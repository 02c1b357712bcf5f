// The icon set: a soft green cell with its nucleus, and the player's ship
// firing at it, painted at each hicolor size from the same shapes and
// written as RGBA PNG files by a small writer of our own (stored deflate
// blocks, so no compression library is needed).
#include "icons.h"

#include "image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgba {
  float r, g, b, a;  // colour 0..255, coverage 0..1
};

// Paints src over dst (Porter-Duff "over", colours not premultiplied).
Rgba over(Rgba dst, Rgba src) {
  float a = src.a + dst.a * (1 - src.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto channel = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), a};
}

float smooth(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The picture at a point of the unit square (y down), before antialiasing.
Rgba iconAt(float x, float y) {
  Rgba colour{0, 0, 0, 0};
  // The cell: a membrane that wobbles with the angle round its centre.
  float dx = x - 0.55f, dy = y - 0.45f;
  float distance = std::sqrt(dx * dx + dy * dy);
  float angle = std::atan2(dy, dx);
  float radius = 0.40f + 0.022f * std::sin(5 * angle) + 0.014f * std::sin(3 * angle + 1);
  if (distance < radius) {
    float depth = distance / radius;
    colour = over(colour, {40 + 60 * (1 - depth), 150 + 60 * (1 - depth), 60, 0.92f});
    // The membrane is a darker rim.
    if (depth > 0.86f) colour = over(colour, {20, 90, 35, 1});
    // The nucleus, a dark purple blob off centre.
    float nx = (x - 0.62f) / 0.13f, ny = (y - 0.52f) / 0.11f;
    if (nx * nx + ny * ny < 1) colour = over(colour, {110, 40, 120, 0.95f});
    // A soft highlight where the light falls.
    float hx = x - 0.42f, hy = y - 0.30f;
    float glow = 1 - smooth(0.0f, 0.12f, std::sqrt(hx * hx + hy * hy));
    colour = over(colour, {255, 255, 235, 0.6f * glow});
  }
  // The shot: an orange streak from the ship towards the membrane.
  {
    float ax = 0.24f, ay = 0.80f, bx = 0.36f, by = 0.68f;
    float t = std::clamp(((x - ax) * (bx - ax) + (y - ay) * (by - ay)) /
                             ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)),
                         0.0f, 1.0f);
    float sx = x - (ax + t * (bx - ax)), sy = y - (ay + t * (by - ay));
    if (std::sqrt(sx * sx + sy * sy) < 0.028f) colour = over(colour, {255, 170, 30, 1});
  }
  // The ship: a blue-grey arrowhead pointing up and right, at the cell.
  {
    float px = x - 0.17f, py = y - 0.87f;
    float u = (px - py) * 0.7071f, v = (px + py) * 0.7071f;  // u along the nose, v across
    float halfWidth = 0.09f * (1 - (u + 0.07f) / 0.19f);
    if (u > -0.07f && u < 0.12f && std::fabs(v) < halfWidth) {
      float shade = 1 - std::fabs(v) / 0.09f;
      colour = over(colour, {90 + 120 * shade, 110 + 120 * shade, 150 + 90 * shade, 1});
    }
  }
  return colour;
}

// Each pixel is the average of 4 x 4 samples, colours weighted by coverage.
std::vector<uint8_t> paintIcon(int size) {
  const int samples = 4;
  std::vector<uint8_t> rgba(size_t(size) * size * 4);
  for (int py = 0; py < size; py++)
    for (int px = 0; px < size; px++) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; sy++)
        for (int sx = 0; sx < samples; sx++) {
          Rgba c = iconAt((px + (sx + 0.5f) / samples) / size, (py + (sy + 0.5f) / samples) / size);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      uint8_t* out = &rgba[(size_t(py) * size + px) * 4];
      auto byte = [](float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
      out[0] = a > 0 ? byte(r / a) : 0;
      out[1] = a > 0 ? byte(g / a) : 0;
      out[2] = a > 0 ? byte(b / a) : 0;
      out[3] = byte(255 * a / (samples * samples));
    }
  return rgba;
}

uint32_t crc32(const uint8_t* data, size_t length, uint32_t crc = 0) {
  static uint32_t table[256];
  if (!table[1])
    for (uint32_t n = 0; n < 256; n++) {
      uint32_t c = n;
      for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
  crc = ~crc;
  for (size_t i = 0; i < length; i++) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body) {
  putBigEndian(out, uint32_t(body.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  putBigEndian(out, crc32(typed.data(), typed.size()));
}

// An 8-bit RGBA PNG; every scan line has filter 0 and the zlib stream holds
// stored blocks of at most 65535 bytes.
std::vector<uint8_t> encodePng(int size, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < size; y++) {
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + size_t(y) * size * 4, rgba.begin() + size_t(y + 1) * size * 4);
  }
  std::vector<uint8_t> zlib = {0x78, 0x01};
  for (size_t at = 0; at < raw.size() || at == 0;) {
    size_t length = std::min<size_t>(65535, raw.size() - at);
    bool last = at + length == raw.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(uint8_t(length)), zlib.push_back(uint8_t(length >> 8));
    zlib.push_back(uint8_t(~length)), zlib.push_back(uint8_t(~length >> 8));
    zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + length);
    at += length;
    if (last) break;
  }
  uint32_t a = 1, b = 0;  // Adler-32 of the uncompressed bytes
  for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  putBigEndian(zlib, (b << 16) | a);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  putBigEndian(header, uint32_t(size));
  putBigEndian(header, uint32_t(size));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", zlib);
  putChunk(png, "IEND", {});
  return png;
}

}  // namespace

// The same picture at 48 x 48 in Data, for the game's own window: desktops
// show it in the task list and the window switcher.
bool writeWindowIcon(const std::string& dir) {
  const int size = 48;
  std::vector<uint8_t> rgba = paintIcon(size);
  Image icon(size, size);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      const uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
      icon.at(x, y) = {float(p[0]), float(p[1]), float(p[2])};
      icon.cover(x, y) = p[3] / 255.0f;
    }
  return savePicture(dir + "/icon.bmp", icon);
}

bool writeIcons(const std::string& dir) {
  // The sizes desktops look for in the hicolor theme.
  const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
  for (int size : sizes) {
    std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<uint8_t> png = encodePng(size, paintIcon(size));
    FILE* file = std::fopen((folder + "/quellbane.png").c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    if (std::fclose(file) != 0 || !written) return false;
  }
  return true;
}
