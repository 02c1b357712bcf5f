// Centre-line glyphs of the big lettering (see letters.h). Corners are cut
// at 45 degrees, which with the octagon brush gives a blocky, bevelled face.
#include "letters.h"

#include <vector>

namespace {

using Line = std::vector<Vec2>;

// One character as polylines in grid units: x runs right from 0, y runs down from 0 at the top of
// a capital to 6 at its foot. The points are where the brush centre passes, so the drawn edge lies
// half a stroke further out.
struct StrokeGlyph {
  char code;
  float width;  // grid units between the outermost centre lines
  std::vector<Line> lines;
};

// Strokes join successive points only, so a closed shape such as O must repeat its first point at
// the end.
const StrokeGlyph strokeGlyphs[] = {
    {'0',
     4,
     {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}},
      {{1.3f, 4.2f}, {2.7f, 1.8f}}}},
    {'1', 3, {{{0.4f, 1.2f}, {1.6f, 0}, {1.6f, 6}}, {{0, 6}, {3, 6}}}},
    {'2', 4, {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 4}, {0, 6}, {4, 6}}}},
    {'3',
     4,
     {{{0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}},
      {{1.4f, 3}, {3, 3}}}},
    {'4', 4, {{{0, 0}, {0, 3.6f}, {4, 3.6f}}, {{3, 0}, {3, 6}}}},
    {'5', 4, {{{4, 0}, {0, 0}, {0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}}},
    {'6', 4, {{{3.6f, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}}},
    {'7', 4, {{{0, 0}, {4, 0}, {4, 2}, {2, 4}, {2, 6}}}},
    {'8',
     4,
     {{{1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}},
      {{1, 3}, {0, 4}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}}},
    {'9', 4, {{{0.4f, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {4, 3}}}},
    {'A', 4, {{{0, 6}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 6}}, {{0, 3.6f}, {4, 3.6f}}}},
    {'B',
     4,
     {{{0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}, {0, 0}},
      {{0, 3}, {3, 3}}}},
    {'C', 4, {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
    {'E', 3.6f, {{{3.6f, 0}, {0, 0}, {0, 6}, {3.6f, 6}}, {{0, 3}, {3, 3}}}},
    {'F', 3.6f, {{{3.6f, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}},
    {'I', 0, {{{0, 0}, {0, 6}}}},
    {'L', 3.4f, {{{0, 0}, {0, 6}, {3.4f, 6}}}},
    {'N', 4, {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
    {'O', 4, {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
    {'Q',
     4,
     {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}},
      {{2.6f, 4.6f}, {4.2f, 6.2f}}}},
    {'R', 4, {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{3, 3}, {4, 4}, {4, 6}}}},
    {'T', 4, {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
    {'U', 4, {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
    {'V', 4, {{{0, 0}, {0, 3}, {2, 6}, {4, 3}, {4, 0}}}},
    {'W',
     6,
     {{{0, 0}, {0, 5}, {1, 6}, {2, 6}, {3, 5}, {4, 6}, {5, 6}, {6, 5}, {6, 0}},
      {{3, 5}, {3, 2.4f}}}},
    {'Y', 4, {{{0, 0}, {0, 2}, {1, 3}, {3, 3}, {4, 2}, {4, 0}}, {{2, 3}, {2, 6}}}},
};

// Gives null for a character not in the table, lower-case letters and the space included, so
// callers must test the result.
const StrokeGlyph* findGlyph(char c) {
  for (const StrokeGlyph& g : strokeGlyphs)
    if (g.code == c) return &g;
  return nullptr;
}

// Half a stroke sticks out above and below the centre lines, so the six units share what is left:
// height 32 with halfWidth 3.4 gives 25.2 / 6 = 4.2 pixels each.
float unitY(const TextLayout& layout) { return (layout.height - 2 * layout.halfWidth) / 6; }

}  // namespace

float textWidth(const std::string& text, const TextLayout& layout) {
  float width = 0;
  for (size_t i = 0; i < text.size(); i++) {
    const StrokeGlyph* g = findGlyph(text[i]);
    // Adding a full stroke width covers the half stroke on either side; an I, with width 0, is
    // exactly one stroke wide.
    if (g) width += g->width * layout.unitX + 2 * layout.halfWidth;
    if (i + 1 < text.size()) width += layout.gap;
  }
  return width;
}

// The width grows linearly with unitX, so measuring at 1 and at 0 separates the grid units from
// the fixed strokes and gaps. WAVE with halfWidth 3.4 and gap 3 has 17.6 units and 36.2 fixed
// pixels, so a width of 126 gives 89.8 / 17.6, about 5.1. The text needs at least one glyph of
// non-zero width, since its units are the divisor.
float unitForWidth(const std::string& text, const TextLayout& layout, float width) {
  TextLayout one = layout, zero = layout;
  one.unitX = 1, zero.unitX = 0;
  float units = textWidth(text, one) - textWidth(text, zero);
  return (width - textWidth(text, zero)) / units;
}

void layText(StrokeSet& set, const std::string& text, const TextLayout& layout) {
  float x = layout.x;
  float hw = layout.halfWidth, uy = unitY(layout);
  for (char c : text) {
    const StrokeGlyph* g = findGlyph(c);
    if (!g) continue;
    for (const Line& line : g->lines)
      for (size_t i = 0; i + 1 < line.size(); i++) {
        // The half stroke moves the centre line inwards so that the outer edge, not the centre,
        // starts at the pen position: with x = 2 and hw = 3.4, grid column 0 lies at 5.4.
        Vec2 a{x + hw + line[i].x * layout.unitX, layout.y + hw + line[i].y * uy};
        Vec2 b{x + hw + line[i + 1].x * layout.unitX, layout.y + hw + line[i + 1].y * uy};
        if (layout.brush == Brush::Octagon)
          set.addOctagonStroke(a, b, hw);
        else
          set.addRoundStroke(a, b, hw);
      }
    // This advance must match the sum in textWidth, or text centred or fitted by that measure
    // would land off its place.
    x += g->width * layout.unitX + 2 * hw + layout.gap;
  }
}
