// Pictures made of big lettering: the title, the victory banner, the banner
// digits and the words "wave", "level" and "final".
#include <cmath>
#include <cstdio>
#include <string>

#include "letters.h"
#include "noise.h"
#include "pictures.h"

namespace {

const int LETTER_SAMPLES = 4;  // samples per pixel along each axis

// Banner digits and words are drawn tinted by the game (full tint at the
// top, half at the bottom), so they are near-white bevelled shapes with a
// dark rim that keeps their outline at the bottom.
Image bannerShape(int w, int h, const StrokeSet& strokes) {
  Image big(w * LETTER_SAMPLES, h * LETTER_SAMPLES);
  Material face;
  face.bevel = 2.2f;
  face.diffuse = 0.55f;
  face.specular = 0.3f;
  face.colourAt = [h](float, float y) { return grey(255 - 45 * (y / h)); };
  paintShape(big, LETTER_SAMPLES, strokes.shape(), face);
  Image img = downsample(big, LETTER_SAMPLES);
  // Two rings, near-black inside, dark outside: the game tints the lower
  // half towards the banner's colour, and the letters must still stand off
  // walls of that same colour.
  addOutline(img, grey(8), 1);
  addOutline(img, grey(24), 1);
  return img;
}

TextLayout bannerLayout() {
  TextLayout layout;
  layout.x = 2;
  layout.y = 2;
  layout.height = 32;
  layout.halfWidth = 3.4f;
  layout.gap = 3;
  return layout;
}

bool writeDigits(const std::string& dir) {
  const int w = 26, h = 36;
  for (int d = 0; d <= 9; d++) {
    TextLayout layout = bannerLayout();
    layout.unitX = (w - 4 - 2 * layout.halfWidth) / 4;
    std::string text(1, char('0' + d));
    layout.x = (w - textWidth(text, layout)) / 2;
    StrokeSet strokes;
    layText(strokes, text, layout);
    if (!savePicture(dir + "/" + text + ".bmp", bannerShape(w, h, strokes))) return false;
  }
  return true;
}

bool writeWord(const std::string& dir, const char* file, const char* text, int width) {
  TextLayout layout = bannerLayout();
  layout.unitX = unitForWidth(text, layout, float(width - 4));
  StrokeSet strokes;
  layText(strokes, text, layout);
  return savePicture(dir + "/" + file, bannerShape(width, 36, strokes));
}

// "QUELLBANE" in swollen, glistening flesh with a warm glow around it.
bool writeTitle(const std::string& dir) {
  const int w = 300, h = 52;
  TextLayout layout;
  layout.x = 7;
  layout.y = 6;
  layout.height = 40;
  layout.halfWidth = 4.6f;
  layout.gap = 3.5f;
  layout.brush = Brush::Round;
  layout.unitX = unitForWidth("QUELLBANE", layout, w - 14.0f);
  StrokeSet strokes;
  layText(strokes, "QUELLBANE", layout);
  Sdf plain = strokes.shape();
  // A slow wobble of the outline makes the letters look grown, not cut.
  Sdf letters = [plain](float x, float y) {
    float dx = 0.9f * gradientNoise(x / 9, y / 9, 71);
    float dy = 0.9f * gradientNoise(x / 9 + 30, y / 9, 72);
    return plain(x + dx, y + dy) - 0.35f * gradientNoise(x / 4, y / 4, 73);
  };
  Image big(w * LETTER_SAMPLES, h * LETTER_SAMPLES);
  paintHalo(big, LETTER_SAMPLES, letters, {255, 170, 60}, {60, 8, 12}, 5.5f);
  Material flesh;
  flesh.bevel = 3.6f;
  flesh.diffuse = 0.75f;
  flesh.specular = 0.55f;
  flesh.shininess = 28;
  flesh.colourAt = [](float x, float y) {
    float t = clamp01((y - 6) / 40);
    Colour c = mix({255, 160, 130}, {160, 22, 48}, t);
    float vein = ridged(x / 14, y / 14, 74, 3);
    c = mix(c, {110, 10, 30}, 0.55f * smoothstep(0.72f, 0.95f, vein));
    float blot = fbm(x / 6, y / 6, 75, 2);
    return c * (0.92f + 0.12f * blot);
  };
  paintShape(big, LETTER_SAMPLES, letters, flesh);
  Image img = downsample(big, LETTER_SAMPLES);
  return savePicture(dir + "/title2.bmp", img);
}

// A five-pointed star of outer radius r.
Sdf starShape(float cx, float cy, float r, float turn) {
  std::vector<Vec2> points;
  for (int k = 0; k < 10; k++) {
    float radius = k % 2 ? r * 0.45f : r;
    float a = turn + k * 3.14159265f / 5 - 3.14159265f / 2;
    points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
  return polygonShape(points);
}

// A four-pointed sparkle.
Sdf sparkleShape(float cx, float cy, float r) {
  std::vector<Vec2> points;
  for (int k = 0; k < 8; k++) {
    float radius = k % 2 ? r * 0.22f : r;
    float a = k * 3.14159265f / 4;
    points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
  return polygonShape(points);
}

// A leaf: an ellipse of the given length and width turned by `angle`.
Sdf leafShape(float cx, float cy, float angle, float length, float width) {
  float c = std::cos(angle), s = std::sin(angle);
  return [=](float x, float y) {
    float u = (x - cx) * c + (y - cy) * s, v = -(x - cx) * s + (y - cy) * c;
    return sdEllipse(u, v, 0, 0, length / 2, width / 2);
  };
}

Bounds around(float cx, float cy, float r) { return {cx - r, cy - r, cx + r, cy + r}; }

// Two laurel sprigs curving up from under the band towards its ends.
void paintLaurels(Image& big, float vs) {
  Material leafGold;
  leafGold.bevel = 2;
  leafGold.diffuse = 0.7f;
  leafGold.specular = 0.4f;
  Sdf stems = [](float x, float y) {
    float u = (x - 320) / 260, v = (y - 150) / 150;
    float ring = std::fabs(std::hypot(u, v) - 1) * 150 - 1.2f;
    return std::max(ring,
                    std::fabs(x - 320) < 14 ? 1.0f : (std::fabs(x - 320) > 190 ? 1.0f : -1.0f));
  };
  paintShape(big, vs, stems, leafGold, {100, 240, 540, 320});
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 9; k++) {
      float t = 0.07f + k * 0.085f;  // along the sprig, from the middle outwards
      float a = 3.14159265f / 2 - side * t;
      float cx = 320 + 260 * std::cos(a), cy = 150 + 150 * std::sin(a);
      float tangent = a + side * 3.14159265f / 2;
      float size = 1.05f - 0.5f * t;
      for (int flank = -1; flank <= 1; flank += 2) {
        float lean = tangent + flank * 0.55f;
        float lx = cx + 7 * std::cos(lean), ly = cy + 7 * std::sin(lean);
        Sdf leaf = leafShape(lx, ly, lean, 19 * size, 7.5f * size);
        leafGold.colourAt = [k](float, float) {
          return mix({240, 200, 90}, {170, 120, 30}, k / 9.0f);
        };
        paintHalo(big, vs, leaf, {50, 30, 0}, {30, 16, 0}, 1.5f, around(lx, ly, 14));
        paintShape(big, vs, leaf, leafGold, around(lx, ly, 14));
      }
    }
}

// A ribbon across the middle with folded, notched tails, golden letters on
// it, stars above, laurels below and sparkles about; everything else stays
// transparent so the world and the fireworks show through.
bool writeVictory(const std::string& dir) {
  const int w = 640, h = 480, vs = 2;
  Image big(w * vs, h * vs);
  const float top = 178, bottom = 262, left = 92, right = 548, drop = 18;
  const Bounds ribbonArea{0, top - 12, float(w), bottom + drop + 4};

  paintLaurels(big, vs);

  // Tails behind the band: lower by `drop`, notched at the outer end, with a
  // dark fold where each passes behind the band.
  for (int side = 0; side < 2; side++) {
    float s = side ? -1.0f : 1.0f, edge = side ? right : left;
    auto fx = [&](float dx) { return edge - s * dx; };
    std::vector<Vec2> outline = {{fx(-6), top + drop},
                                 {fx(72), top + drop},
                                 {fx(50), (top + bottom) / 2 + drop},
                                 {fx(72), bottom + drop},
                                 {fx(-6), bottom + drop}};
    if (side) outline = std::vector<Vec2>(outline.rbegin(), outline.rend());
    Sdf tail = polygonShape(outline);
    Material cloth;
    cloth.base = {130, 16, 30};
    cloth.bevel = 3;
    cloth.diffuse = 0.5f;
    cloth.specular = 0.1f;
    paintHalo(big, vs, tail, {24, 4, 8}, {12, 2, 4}, 2, ribbonArea);
    paintShape(big, vs, tail, cloth, ribbonArea);
    std::vector<Vec2> fold = {{fx(0), bottom - 1}, {fx(22), bottom + drop}, {fx(0), bottom + drop}};
    if (side) fold = std::vector<Vec2>(fold.rbegin(), fold.rend());
    paintFlat(big, vs, polygonShape(fold), {64, 6, 16}, 1, ribbonArea);
  }

  // The band, gently arched, with gold piping.
  auto lift = [=](float x) {
    return 6 * std::sin(clamp01((x - left) / (right - left)) * 3.14159265f);
  };
  Sdf band = [=](float x, float y) {
    return sdBox(x, y + lift(x), (left + right) / 2, (top + bottom) / 2, (right - left) / 2,
                 (bottom - top) / 2);
  };
  paintHalo(big, vs, band, {30, 6, 10}, {12, 2, 4}, 2.5f, ribbonArea);
  Material cloth;
  cloth.bevel = 5;
  cloth.diffuse = 0.45f;
  cloth.specular = 0.15f;
  cloth.colourAt = [=](float x, float y) {
    float t = clamp01((y + lift(x) - top) / (bottom - top));
    return mix({205, 32, 46}, {112, 10, 26}, t) * (0.94f + 0.08f * fbm(x / 30, y / 5, 81, 2));
  };
  paintShape(big, vs, band, cloth, ribbonArea);
  Material gold;
  gold.base = {250, 200, 80};
  gold.bevel = 1.2f;
  gold.diffuse = 0.7f;
  gold.specular = 0.6f;
  for (float offset : {7.0f, bottom - top - 7}) {
    Sdf piping = [=](float x, float y) {
      return sdBox(x, y + lift(x), (left + right) / 2, top + offset, (right - left) / 2 - 8, 1.3f);
    };
    paintShape(big, vs, piping, gold, ribbonArea);
  }

  // The word, golden, with a dark halo so it stands off the band.
  TextLayout layout;
  layout.height = 70;
  layout.halfWidth = 7;
  layout.gap = 9;
  layout.unitX = 10;
  layout.x = (w - textWidth("VICTORY", layout)) / 2;
  layout.y = 185;
  StrokeSet strokes;
  strokes.reach = 24;
  layText(strokes, "VICTORY", layout);
  Sdf word = strokes.shape();
  paintHalo(big, vs, word, {40, 10, 0}, {90, 12, 20}, 3.5f, ribbonArea);
  Material letters;
  letters.bevel = 4;
  letters.diffuse = 0.8f;
  letters.specular = 0.7f;
  letters.shininess = 24;
  letters.colourAt = [](float, float y) {
    float t = clamp01((y - 185) / 70);
    return t < 0.5f ? mix({255, 250, 200}, {255, 205, 60}, t * 2)
                    : mix({255, 205, 60}, {200, 110, 20}, (t - 0.5f) * 2);
  };
  paintShape(big, vs, word, letters, ribbonArea);

  // Stars on an arch above the band, the middle one largest.
  Material starGold = gold;
  starGold.bevel = 2.5f;
  for (int k = -2; k <= 2; k++) {
    float a = k * 0.32f;
    float cx = 320 + 230 * std::sin(a), cy = 168 - 60 * std::cos(a);
    float r = k == 0 ? 20 : (std::abs(k) == 1 ? 15 : 11);
    Sdf star = starShape(cx, cy, r, 0);
    paintHalo(big, vs, star, {255, 230, 140}, {90, 40, 0}, 3, around(cx, cy, r + 4));
    paintShape(big, vs, star, starGold, around(cx, cy, r + 4));
  }

  // Sparkles in the open sky around the banner.
  const Vec2 sparkles[] = {{70, 120},  {150, 80},  {250, 60},  {395, 62},  {490, 84},
                           {575, 130}, {40, 300},  {118, 332}, {520, 336}, {600, 296},
                           {210, 350}, {430, 356}, {320, 40}};
  Rng rng(91);
  for (Vec2 p : sparkles) {
    float r = rng.range(5, 10);
    Sdf sparkle = sparkleShape(p.x, p.y, r);
    paintHalo(big, vs, sparkle, {200, 230, 255}, {40, 60, 110}, 2, around(p.x, p.y, r + 3));
    paintFlat(big, vs, sparkle, {255, 255, 240}, 1, around(p.x, p.y, r + 3));
  }
  return savePicture(dir + "/victory.bmp", downsample(big, vs));
}

}  // namespace

bool writeLettering(const std::string& dir) {
  return writeTitle(dir) && writeVictory(dir) && writeDigits(dir) &&
         writeWord(dir, "wave.bmp", "WAVE", 130) && writeWord(dir, "level.bmp", "LEVEL", 146) &&
         writeWord(dir, "final.bmp", "FINAL", 102);
}
