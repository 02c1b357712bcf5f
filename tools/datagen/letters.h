// Big lettering: capitals and digits drawn as centre lines on a grid six
// units high, swept with a brush into a StrokeSet at any size.
#pragma once

#include <string>

#include "shapes.h"

enum class Brush { Octagon, Round };

struct TextLayout {
  float x = 0, y = 0;   // top-left of the first letter's outer edge
  float height = 36;    // outer height of a capital
  float halfWidth = 3;  // half the stroke width
  float unitX = 4;      // pixels per horizontal grid unit
  float gap = 3;        // space between letters' outer edges
  Brush brush = Brush::Octagon;
};

// Outer width of the text in pixels.
float textWidth(const std::string& text, const TextLayout& layout);
// The unit width that makes the text exactly `width` pixels wide.
float unitForWidth(const std::string& text, const TextLayout& layout, float width);
// Adds the strokes of the text to `set`.
void layText(StrokeSet& set, const std::string& text, const TextLayout& layout);
