// Blended single pixels in any colour depth: the building block of the game's
// translucent and additive drawing, and of the ice painted onto the walls.
// The fast forms work on the bitmap's row with the depth's own colour calls;
// they fall back to the generic form where that would differ (a bitmap not in
// memory, not in the current colour depth, or a drawing mode other than solid).
// Beside them: pieces of pictures blended whole, masked copies, and Allegro's
// polygon, circlefill and rectfill with their translucent rows blended here.
#include "base/pixels.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <algorithm>
#include <cstdint>

#include "base/pixel_rows.h"

namespace {

// Reading, writing and splitting a pixel of one colour depth, at (x, y) of
// a bitmap: the row types of base/pixel_rows.h.
template <typename Pixel>
struct OnRows {
  static int read(BITMAP* b, int x, int y) { return (int)Pixel::at(b->line[y], x); }
  static void write(BITMAP* b, int x, int y, int c) { Pixel::put(b->line[y], x, (uint32_t)c); }
  static int r(int c) { return Pixel::red((uint32_t)c); }
  static int g(int c) { return Pixel::green((uint32_t)c); }
  static int b(int c) { return Pixel::blue((uint32_t)c); }
  static int make(int r, int g, int b) { return (int)Pixel::make(r, g, b); }
};
using Depth15 = OnRows<Pixel15>;
using Depth16 = OnRows<Pixel16>;
using Depth24 = OnRows<Pixel24>;
using Depth32 = OnRows<Pixel32>;

int saturate(int value) { return value > 255 ? 255 : value; }

// The arithmetic of the generic form, step for step, so the floats round alike.
template <typename D>
void blendTranslucent(BITMAP* bitmap, int x, int y, int colour, int alpha) {
  int old = D::read(bitmap, x, y);
  float a = (float)(alpha * 0.003921569);
  float b = 1 - a;
  int red = (int)(b * D::r(old) + a * D::r(colour));
  int green = (int)(b * D::g(old) + a * D::g(colour));
  int blue = (int)(b * D::b(old) + a * D::b(colour));
  D::write(bitmap, x, y, D::make(red, green, blue));
}

template <typename D>
void blendAdditive(BITMAP* bitmap, int x, int y, int colour, int alpha) {
  int old = D::read(bitmap, x, y);
  int red = saturate(D::r(old) + D::r(colour));
  int green = saturate(D::g(old) + D::g(colour));
  int blue = saturate(D::b(old) + D::b(colour));
  blendTranslucent<D>(bitmap, x, y, D::make(red, green, blue), alpha);
}

// The depth the row forms may use for this bitmap, or 0 for the generic form.
int rowDepth(BITMAP* bitmap) {
  if (!is_memory_bitmap(bitmap) || _drawing_mode != DRAW_MODE_SOLID) return 0;
  int depth = bitmap_color_depth(bitmap);
  return depth == get_color_depth() ? depth : 0;
}

// putpixel writes only inside the clipping rectangle (the whole bitmap when
// clipping is off); getpixel reads inside the bitmap.
bool writable(BITMAP* b, int x, int y) {
  if (b->clip) return x >= b->cl && x < b->cr && y >= b->ct && y < b->cb;
  return x >= 0 && x < b->w && y >= 0 && y < b->h;
}

}  // namespace

void translucentPixelGeneric(BITMAP* bitmap, int x, int y, int colour, int alpha) {
  int old = getpixel(bitmap, x, y);
  // The weight is worked out in double and only then rounded to a float, so
  // alpha 255 weighs a touch over 1 and can land a unit under the colour.
  float a = (float)(alpha * 0.003921569);
  float b = 1 - a;
  int red = (int)(b * getr(old) + a * getr(colour));
  int green = (int)(b * getg(old) + a * getg(colour));
  int blue = (int)(b * getb(old) + a * getb(colour));
  putpixel(bitmap, x, y, makecol(red, green, blue));
}

void additivePixelGeneric(BITMAP* bitmap, int x, int y, int colour, int alpha) {
  int old = getpixel(bitmap, x, y);
  int red = saturate(getr(old) + getr(colour));
  int green = saturate(getg(old) + getg(colour));
  int blue = saturate(getb(old) + getb(colour));
  translucentPixelGeneric(bitmap, x, y, makecol(red, green, blue), alpha);
}

void translucentPixel(BITMAP* bitmap, int x, int y, int colour, int alpha) {
  int depth = rowDepth(bitmap);
  if (depth && !writable(bitmap, x, y)) return;
  switch (depth) {
    case 15: return blendTranslucent<Depth15>(bitmap, x, y, colour, alpha);
    case 16: return blendTranslucent<Depth16>(bitmap, x, y, colour, alpha);
    case 24: return blendTranslucent<Depth24>(bitmap, x, y, colour, alpha);
    case 32: return blendTranslucent<Depth32>(bitmap, x, y, colour, alpha);
    default: return translucentPixelGeneric(bitmap, x, y, colour, alpha);
  }
}

void additivePixel(BITMAP* bitmap, int x, int y, int colour, int alpha) {
  int depth = rowDepth(bitmap);
  if (depth && !writable(bitmap, x, y)) return;
  switch (depth) {
    case 15: return blendAdditive<Depth15>(bitmap, x, y, colour, alpha);
    case 16: return blendAdditive<Depth16>(bitmap, x, y, colour, alpha);
    case 24: return blendAdditive<Depth24>(bitmap, x, y, colour, alpha);
    case 32: return blendAdditive<Depth32>(bitmap, x, y, colour, alpha);
    default: return additivePixelGeneric(bitmap, x, y, colour, alpha);
  }
}

namespace {

// The block [x, x + w) x [y, y + h) cut to where the single-pixel forms
// would write: the clip rectangle when clipping is on, else the bitmap.
struct Span {
  int x0, y0, x1, y1;
};
Span clippedBlock(const BITMAP* b, int x, int y, int w, int h) {
  if (b->clip)
    return {std::max(x, b->cl), std::max(y, b->ct), std::min(x + w, b->cr), std::min(y + h, b->cb)};
  return {std::max(x, 0), std::max(y, 0), std::min(x + w, b->w), std::min(y + h, b->h)};
}

// The block cut to where the single-pixel forms would write, then blended
// pixel by pixel in the depth's own form.
template <typename D, bool additive>
void blendBlock(BITMAP* b, int x, int y, int w, int h, int colour, int alpha) {
  Span span = clippedBlock(b, x, y, w, h);
  int x0 = span.x0, y0 = span.y0, x1 = span.x1, y1 = span.y1;
  for (int py = y0; py < y1; py++)
    for (int px = x0; px < x1; px++) {
      if (additive)
        blendAdditive<D>(b, px, py, colour, alpha);
      else
        blendTranslucent<D>(b, px, py, colour, alpha);
    }
}

// A large translucent block: one colour at one alpha makes each channel's
// result a function of the old channel alone, worked out once per value with
// blendTranslucent's own arithmetic and then looked up for every pixel.
template <typename D>
void blendBlockByTable(BITMAP* b, int x, int y, int w, int h, int colour, int alpha) {
  float a = (float)(alpha * 0.003921569);
  float keep = 1 - a;
  int red[256], green[256], blue[256];
  for (int v = 0; v < 256; v++) {
    red[v] = D::make((int)(keep * v + a * D::r(colour)), 0, 0);
    green[v] = D::make(0, (int)(keep * v + a * D::g(colour)), 0);
    blue[v] = D::make(0, 0, (int)(keep * v + a * D::b(colour)));
  }
  Span span = clippedBlock(b, x, y, w, h);
  int x0 = span.x0, y0 = span.y0, x1 = span.x1, y1 = span.y1;
  for (int py = y0; py < y1; py++)
    for (int px = x0; px < x1; px++) {
      int old = D::read(b, px, py);
      D::write(b, px, py, red[D::r(old)] | green[D::g(old)] | blue[D::b(old)]);
    }
}

// Blocks of at least this many pixels are blended through tables.
constexpr int TABLE_BLOCK_PIXELS = 1024;

template <bool additive>
void blendBlockAnyDepth(BITMAP* b, int x, int y, int w, int h, int colour, int alpha) {
  bool large = !additive && w * h >= TABLE_BLOCK_PIXELS;
  switch (rowDepth(b)) {
    case 15:
      if (large) return blendBlockByTable<Depth15>(b, x, y, w, h, colour, alpha);
      return blendBlock<Depth15, additive>(b, x, y, w, h, colour, alpha);
    case 16:
      if (large) return blendBlockByTable<Depth16>(b, x, y, w, h, colour, alpha);
      return blendBlock<Depth16, additive>(b, x, y, w, h, colour, alpha);
    case 24:
      if (large) return blendBlockByTable<Depth24>(b, x, y, w, h, colour, alpha);
      return blendBlock<Depth24, additive>(b, x, y, w, h, colour, alpha);
    case 32:
      if (large) return blendBlockByTable<Depth32>(b, x, y, w, h, colour, alpha);
      return blendBlock<Depth32, additive>(b, x, y, w, h, colour, alpha);
    default:
      for (int py = y; py < y + h; py++)
        for (int px = x; px < x + w; px++) {
          if (additive)
            additivePixelGeneric(b, px, py, colour, alpha);
          else
            translucentPixelGeneric(b, px, py, colour, alpha);
        }
  }
}

}  // namespace

void translucentBlock(BITMAP* bitmap, int x, int y, int w, int h, int colour, int alpha) {
  blendBlockAnyDepth<false>(bitmap, x, y, w, h, colour, alpha);
}

void additiveBlock(BITMAP* bitmap, int x, int y, int w, int h, int colour, int alpha) {
  blendBlockAnyDepth<true>(bitmap, x, y, w, h, colour, alpha);
}

namespace {

template <typename D>
void writeEverySecond(BITMAP* bitmap, int x1, int x2, int y, int colour) {
  for (int x = x1; x <= x2; x += 2) D::write(bitmap, x, y, colour);
}

}  // namespace

void everySecondPixel(BITMAP* bitmap, int x1, int x2, int y, int colour) {
  int depth = rowDepth(bitmap);
  if (!depth) {
    for (int x = x1; x <= x2; x += 2) putpixel(bitmap, x, y, colour);
    return;
  }
  // Cut to the pixels putpixel would write, keeping the stipple's phase.
  int left = bitmap->clip ? bitmap->cl : 0, right = (bitmap->clip ? bitmap->cr : bitmap->w) - 1;
  if (!writable(bitmap, left, y)) return;
  if (x1 < left) x1 += (left - x1 + 1) / 2 * 2;
  x2 = std::min(x2, right);
  switch (depth) {
    case 15:
    case 16: return writeEverySecond<Depth16>(bitmap, x1, x2, y, colour);
    case 24: return writeEverySecond<Depth24>(bitmap, x1, x2, y, colour);
    case 32: return writeEverySecond<Depth32>(bitmap, x1, x2, y, colour);
  }
}

int readPixel(BITMAP* bitmap, int x, int y) {
  if (!is_memory_bitmap(bitmap)) return getpixel(bitmap, x, y);
  if (x < 0 || x >= bitmap->w || y < 0 || y >= bitmap->h) return -1;
  switch (bitmap_color_depth(bitmap)) {
    case 8: return bitmap->line[y][x];
    case 15:
    case 16: return Depth16::read(bitmap, x, y);
    case 24: return Depth24::read(bitmap, x, y);
    case 32: return Depth32::read(bitmap, x, y);
    default: return getpixel(bitmap, x, y);
  }
}

namespace {

template <typename Pixel>
void copyRowsMasked(BITMAP* source, BITMAP* dest, int sx, int sy, int dx, int dy, int w, int h) {
  const Pixel mask = (Pixel)bitmap_mask_color(source);
  for (int y = 0; y < h; y++) {
    const Pixel* from = (const Pixel*)source->line[sy + y] + sx;
    Pixel* to = (Pixel*)dest->line[dy + y] + dx;
    for (int x = 0; x < w; x++) to[x] = from[x] != mask ? from[x] : to[x];
  }
}

void copyRowsMasked24(BITMAP* source, BITMAP* dest, int sx, int sy, int dx, int dy, int w,
                      int h) {
  const int mask = bitmap_mask_color(source);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      int c = Depth24::read(source, sx + x, sy + y);
      if (c != mask) Depth24::write(dest, dx + x, dy + y, c);
    }
}

}  // namespace

namespace {

// The blender set_trans_blender left for the current depth, and its colour.
void depthBlender(int depth, BLENDER_FUNC* blend, unsigned long* colour) {
  switch (depth) {
    case 15: *blend = _blender_func15; *colour = _blender_col_15; break;
    case 16: *blend = _blender_func16; *colour = _blender_col_16; break;
    case 24: *blend = _blender_func24; *colour = _blender_col_24; break;
    default: *blend = _blender_func32; *colour = _blender_col_32; break;
  }
}

template <typename D>
void litMirrorTilesOf(BITMAP* picture, BITMAP* dest, int light) {
  BLENDER_FUNC blend;
  unsigned long colour;
  depthBlender(bitmap_color_depth(dest), &blend, &colour);
  int w = picture->w, h = picture->h, mask = bitmap_mask_color(picture);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // draw_sprite leaves the cleared copy black where the picture is masked.
      int p = D::read(picture, x, y);
      int c = (int)blend(colour, (unsigned long)(p == mask ? 0 : p), (unsigned long)light);
      D::write(dest, x, y, c);
      D::write(dest, 2 * w - 1 - x, y, c);
      D::write(dest, x, 2 * h - 1 - y, c);
      D::write(dest, 2 * w - 1 - x, 2 * h - 1 - y, c);
    }
}

}  // namespace

void litMirrorTiles(BITMAP* picture, BITMAP* dest, int light) {
  int depth = rowDepth(dest);
  int w = picture->w, h = picture->h;
  bool fits = dest->w == 2 * w && dest->h == 2 * h && is_memory_bitmap(picture) &&
              bitmap_color_depth(picture) == depth &&
              (!dest->clip || (dest->cl == 0 && dest->ct == 0 && dest->cr == dest->w &&
                               dest->cb == dest->h));
  switch (fits ? depth : 0) {
    case 15:
    case 16: return litMirrorTilesOf<Depth16>(picture, dest, light);
    case 24: return litMirrorTilesOf<Depth24>(picture, dest, light);
    case 32: return litMirrorTilesOf<Depth32>(picture, dest, light);
  }
  BITMAP* scratch = create_bitmap(2 * w, 2 * h);
  clear_bitmap(scratch);
  draw_sprite(scratch, picture, 0, 0);
  draw_sprite_h_flip(scratch, picture, w, 0);
  draw_sprite_v_flip(scratch, picture, 0, h);
  draw_sprite_vh_flip(scratch, picture, w, h);
  draw_lit_sprite(dest, scratch, 0, 0, light);
  destroy_bitmap(scratch);
}

void maskedCopy(BITMAP* source, BITMAP* dest, int sx, int sy, int dx, int dy, int w, int h) {
  int depth = bitmap_color_depth(source);
  if (!is_memory_bitmap(source) || !is_memory_bitmap(dest) || depth != bitmap_color_depth(dest) ||
      depth == 8) {
    masked_blit(source, dest, sx, sy, dx, dy, w, h);
    return;
  }
  // masked_blit's clipping: first to the source, then to the destination's
  // clipping rectangle (which it applies even with clipping switched off).
  if (sx < 0) w += sx, dx -= sx, sx = 0;
  if (sy < 0) h += sy, dy -= sy, sy = 0;
  if (sx + w > source->w) w = source->w - sx;
  if (sy + h > source->h) h = source->h - sy;
  int cl = dest->cl, ct = dest->ct, cr = dest->cr, cb = dest->cb;
  if (dx < cl) w -= cl - dx, sx += cl - dx, dx = cl;
  if (dy < ct) h -= ct - dy, sy += ct - dy, dy = ct;
  if (dx + w > cr) w = cr - dx;
  if (dy + h > cb) h = cb - dy;
  if (w <= 0 || h <= 0) return;
  switch (depth) {
    case 15:
    case 16: return copyRowsMasked<uint16_t>(source, dest, sx, sy, dx, dy, w, h);
    case 24: return copyRowsMasked24(source, dest, sx, sy, dx, dy, w, h);
    default: return copyRowsMasked<uint32_t>(source, dest, sx, sy, dx, dy, w, h);
  }
}

namespace {

// One row of a stacked copy, branch-free so the compiler makes vector code
// of it: all bits of a keep word are set where the layer above holds its
// mask colour and lets the one below show.
template <typename Pixel>
void stackedRow(Pixel* __restrict to, const Pixel* __restrict under, const Pixel* __restrict middle,
                const Pixel* __restrict top, int w, Pixel middleMask, Pixel topMask) {
  for (int x = 0; x < w; x++) {
    Pixel keepUnder = (Pixel)-(Pixel)(middle[x] == middleMask);
    Pixel below = (Pixel)((middle[x] & ~keepUnder) | (under[x] & keepUnder));
    Pixel keepBelow = (Pixel)-(Pixel)(top[x] == topMask);
    to[x] = (Pixel)((top[x] & ~keepBelow) | (below & keepBelow));
  }
}

template <typename Pixel>
void stackedRows(BITMAP* dest, const LayerPlace& under, const LayerPlace& middle, const LayerPlace& top) {
  Pixel middleMask = (Pixel)bitmap_mask_color(middle.bitmap), topMask = (Pixel)bitmap_mask_color(top.bitmap);
  for (int y = 0; y < dest->h; y++)
    stackedRow<Pixel>((Pixel*)dest->line[y], (const Pixel*)under.bitmap->line[under.y + y] + under.x,
                      (const Pixel*)middle.bitmap->line[middle.y + y] + middle.x,
                      (const Pixel*)top.bitmap->line[top.y + y] + top.x, dest->w, middleMask, topMask);
}

bool covers(const LayerPlace& layer, BITMAP* dest) {
  BITMAP* b = layer.bitmap;
  return is_memory_bitmap(b) && bitmap_color_depth(b) == bitmap_color_depth(dest) && layer.x >= 0 &&
         layer.y >= 0 && layer.x + dest->w <= b->w && layer.y + dest->h <= b->h;
}

}  // namespace

bool stackedCopy(BITMAP* dest, LayerPlace under, LayerPlace middle, LayerPlace top) {
  if (!is_memory_bitmap(dest) || dest->cl != 0 || dest->ct != 0 || dest->cr != dest->w ||
      dest->cb != dest->h)
    return false;
  if (!covers(under, dest) || !covers(middle, dest) || !covers(top, dest)) return false;
  switch (bitmap_color_depth(dest)) {
    case 15:
    case 16: stackedRows<uint16_t>(dest, under, middle, top); return true;
    // Packed 24-bit pixels one at a time are slower than a blit and two
    // masked copies of whole rows; those stay.
    case 24: return false;
    case 32: stackedRows<uint32_t>(dest, under, middle, top); return true;
    default: return false;
  }
}

namespace {

// Allegro's trans blender, worked out against it over random colours and
// every alpha: colour over dest by alpha, the channels of a 15 or 16-bit
// pixel spread apart in one word and weighed in 32nds.
template <uint32_t spread>
uint32_t transBlend16(uint32_t colour, uint32_t dest, uint32_t alpha) {
  if (alpha) alpha = (alpha + 1) / 8;
  colour = (colour | colour << 16) & spread;
  dest = (dest | dest << 16) & spread;
  uint32_t result = ((colour - dest) * alpha / 32 + dest) & spread;
  return (result & 0xFFFF) | result >> 16;
}

// The same at 24 and 32 bits: red and blue weighed together, green apart, in
// 256ths.
uint32_t transBlend32(uint32_t colour, uint32_t dest, uint32_t alpha) {
  if (alpha) alpha++;
  uint32_t redBlue = ((colour & 0xFF00FF) - (dest & 0xFF00FF)) * alpha / 256 + dest;
  uint32_t green = ((colour & 0xFF00) - (dest & 0xFF00)) * alpha / 256 + (dest & 0xFF00);
  return (redBlue & 0xFF00FF) | (green & 0xFF00);
}

template <uint32_t spread>
void blendRow16(BITMAP* b, int x1, int y, int x2, uint32_t colour, uint32_t alpha) {
  uint16_t* p = (uint16_t*)b->line[y];
  for (int x = x1; x <= x2; x++) p[x] = (uint16_t)transBlend16<spread>(colour, p[x], alpha);
}

void blendRow24(BITMAP* b, int x1, int y, int x2, uint32_t colour, uint32_t alpha) {
  for (int x = x1; x <= x2; x++)
    Depth24::write(b, x, y, (int)transBlend32(colour, (uint32_t)Depth24::read(b, x, y), alpha));
}

void blendRow32(BITMAP* b, int x1, int y, int x2, uint32_t colour, uint32_t alpha) {
  uint32_t* p = (uint32_t*)b->line[y];
  for (int x = x1; x <= x2; x++) p[x] = transBlend32(colour, p[x], alpha);
}

// The fill translucentPolygonSkipping is drawing: what to leave out, and how a piece of
// a row is filled (blended here, or by Allegro's own row fill).
const SkippedSpans* activeSkip = nullptr;
void (*allegroRowFill)(BITMAP*, int, int, int, int) = nullptr;
void (*blendRow)(BITMAP*, int, int, int, uint32_t, uint32_t) = nullptr;
uint32_t activeAlpha = 0;

// A piece of a row: clipped as Allegro's row fill clips (blendRow is only
// set for bitmaps with clipping on).
void fillPiece(BITMAP* b, int x1, int y, int x2, int colour) {
  if (x1 > x2) return;
  if (!blendRow) return allegroRowFill(b, x1, y, x2, colour);
  if (y < b->ct || y >= b->cb) return;
  x1 = std::max(x1, b->cl);
  x2 = std::min(x2, b->cr - 1);
  if (x1 <= x2) blendRow(b, x1, y, x2, (uint32_t)colour, activeAlpha);
}

// Stands in for the bitmap's row fill while polygon() runs: the row less its
// skipped span.
void skippingRowFill(BITMAP* b, int x1, int y, int x2, int colour) {
  if (x1 > x2) std::swap(x1, x2);
  const SkippedSpans& skip = *activeSkip;
  int i = y - skip.top;
  if (i < 0 || i >= (int)skip.left.size() || skip.left[i] > skip.right[i] || skip.right[i] < x1 ||
      skip.left[i] > x2) {
    fillPiece(b, x1, y, x2, colour);
    return;
  }
  fillPiece(b, x1, y, std::min(x2, skip.left[i] - 1), colour);
  fillPiece(b, std::max(x1, skip.right[i] + 1), y, x2, colour);
}

}  // namespace

void translucentPolygonSkipping(BITMAP* bitmap, int n, const int* points, int colour, int alpha,
                                const SkippedSpans& skip) {
  set_trans_blender(0, 0, 0, alpha);
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  blendRow = nullptr;
  if (is_memory_bitmap(bitmap) && bitmap->clip && alpha >= 0 && alpha <= 255)
    switch (bitmap_color_depth(bitmap)) {
      case 15: blendRow = blendRow16<0x3E07C1F>; break;
      case 16: blendRow = blendRow16<0x7E0F81F>; break;
      case 24: blendRow = blendRow24; break;
      case 32: blendRow = blendRow32; break;
    }
  if (!is_memory_bitmap(bitmap)) {
    polygon(bitmap, n, points, colour);
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    return;
  }
  activeAlpha = (uint32_t)alpha;
  // polygon() hands each row it covers to the bitmap's row fill: a copy of
  // the bitmap's table of drawing calls with that one entry replaced sees
  // every row, and the bitmap gets its own table back afterwards.
  GFX_VTABLE* own = bitmap->vtable;
  GFX_VTABLE skipping = *own;
  skipping.hfill = skippingRowFill;
  allegroRowFill = own->hfill;
  activeSkip = &skip;
  bitmap->vtable = &skipping;
  polygon(bitmap, n, points, colour);
  bitmap->vtable = own;
  activeSkip = nullptr;
  drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

namespace {

// Allegro's add blender: colour by alpha / 256 added to dest, each channel
// saturated. C gives the channel calls: 32-bit pixels go through the 24-bit
// ones, as in Allegro.
template <typename D, typename C = D>
void addRow(BITMAP* b, int x1, int y, int x2, uint32_t colour, uint32_t alpha) {
  int red = C::r((int)colour) * (int)alpha / 256;
  int green = C::g((int)colour) * (int)alpha / 256;
  int blue = C::b((int)colour) * (int)alpha / 256;
  for (int x = x1; x <= x2; x++) {
    int old = D::read(b, x, y);
    D::write(b, x, y,
             C::make(saturate(C::r(old) + red), saturate(C::g(old) + green),
                     saturate(C::b(old) + blue)));
  }
}

// Stands in for the bitmap's row fill while a blended fill runs.
void blendingRowFill(BITMAP* b, int x1, int y, int x2, int colour) {
  if (x1 > x2) std::swap(x1, x2);
  fillPiece(b, x1, y, x2, colour);
}

// The row blend that gives what the current blender gives on this bitmap in
// DRAW_MODE_TRANS, or none where Allegro must draw itself.
void (*rowBlendFor(BITMAP* b))(BITMAP*, int, int, int, uint32_t, uint32_t) {
  if (!is_memory_bitmap(b) || !b->clip || _drawing_mode != DRAW_MODE_TRANS || _blender_alpha < 0 ||
      _blender_alpha > 255)
    return nullptr;
  switch (bitmap_color_depth(b)) {
    case 15:
      if (_blender_func15 == _blender_trans15) return blendRow16<0x3E07C1F>;
      if (_blender_func15 == _blender_add15) return addRow<Depth15>;
      return nullptr;
    case 16:
      if (_blender_func16 == _blender_trans16) return blendRow16<0x7E0F81F>;
      if (_blender_func16 == _blender_add16) return addRow<Depth16>;
      return nullptr;
    case 24:
      if (_blender_func24 == _blender_trans24) return blendRow24;
      if (_blender_func24 == _blender_add24) return addRow<Depth24>;
      return nullptr;
    case 32:
      if (_blender_func32 == _blender_trans24) return blendRow32;
      if (_blender_func32 == _blender_add24) return addRow<Depth32, Depth24>;
      return nullptr;
    default: return nullptr;
  }
}

// Runs fill with the bitmap's row fill swapped for the row blend (as in
// translucentPolygonSkipping), or plainly where Allegro must blend itself.
template <typename Fill>
void withRowsBlended(BITMAP* bitmap, Fill fill) {
  auto blend = rowBlendFor(bitmap);
  if (!blend) return fill();
  blendRow = blend;
  activeAlpha = (uint32_t)_blender_alpha;
  GFX_VTABLE* own = bitmap->vtable;
  GFX_VTABLE blending = *own;
  blending.hfill = blendingRowFill;
  bitmap->vtable = &blending;
  fill();
  bitmap->vtable = own;
}

}  // namespace

void blendedCircleFill(BITMAP* bitmap, int x, int y, int radius, int colour) {
  withRowsBlended(bitmap, [&] { circlefill(bitmap, x, y, radius, colour); });
}

void blendedRectFill(BITMAP* bitmap, int x1, int y1, int x2, int y2, int colour) {
  withRowsBlended(bitmap, [&] { rectfill(bitmap, x1, y1, x2, y2, colour); });
}

namespace {

// The piece's rectangle in the picture cut to where the single-pixel forms
// would write in dest.
struct Piece {
  int u0, v0, u1, v1;
};
Piece writablePart(BITMAP* dest, int dx, int dy, int w, int h) {
  int cl = dest->clip ? dest->cl : 0, cr = dest->clip ? dest->cr : dest->w;
  int ct = dest->clip ? dest->ct : 0, cb = dest->clip ? dest->cb : dest->h;
  return {std::max(0, cl - dx), std::max(0, ct - dy), std::min(w, cr - dx), std::min(h, cb - dy)};
}

// A 15 or 16-bit pixel's blend goes channel by channel, each channel's
// result a function of the two pixels' fields alone: the results of
// blendTranslucent / blendAdditive for every pair of fields at one alpha,
// each as the pixel bits of that channel alone (a pixel is the three ORed).
struct FieldTables {
  int depth = 0, alpha = -1, shifts[3] = {};
  bool additive = false;
  uint16_t red[32][32], green[64][64], blue[32][32];
};

template <typename D>
void fillFieldTable(uint16_t* table, int bits, int shift, int channel, bool additive, int alpha) {
  float a = (float)(alpha * 0.003921569);
  float b = 1 - a;
  auto value = [&](int field) {  // the channel's 8-bit value for a field
    int c = D::make(0, 0, 0) | field << shift;
    return channel == 0 ? D::r(c) : channel == 1 ? D::g(c) : D::b(c);
  };
  auto pixel = [&](int v) {  // the channel's bits alone in a pixel
    return channel == 0 ? D::make(v, 0, 0) : channel == 1 ? D::make(0, v, 0) : D::make(0, 0, v);
  };
  int n = 1 << bits;
  for (int o = 0; o < n; o++)
    for (int c = 0; c < n; c++) {
      int old = value(o), colour = value(c);
      if (additive) {
        int sum = pixel(saturate(old + colour));
        colour = channel == 0 ? D::r(sum) : channel == 1 ? D::g(sum) : D::b(sum);
      }
      table[o * n + c] = (uint16_t)pixel((int)(b * old + a * colour));
    }
}

// The tables for this depth, alpha and blend, from a few kept (a frame uses
// one or two alphas for its puffs).
template <typename D>
const FieldTables& fieldTables(int depth, bool additive, int alpha) {
  static FieldTables kept[4];
  static int next = 0;
  int gBits = depth == 16 ? 6 : 5;
  int shifts[3] = {depth == 16 ? _rgb_r_shift_16 : _rgb_r_shift_15,
                   depth == 16 ? _rgb_g_shift_16 : _rgb_g_shift_15,
                   depth == 16 ? _rgb_b_shift_16 : _rgb_b_shift_15};
  for (const FieldTables& t : kept)
    if (t.depth == depth && t.alpha == alpha && t.additive == additive &&
        std::equal(shifts, shifts + 3, t.shifts))
      return t;
  FieldTables& t = kept[next];
  next = (next + 1) % 4;
  t.depth = depth, t.alpha = alpha, t.additive = additive;
  std::copy(shifts, shifts + 3, t.shifts);
  fillFieldTable<D>(&t.red[0][0], 5, shifts[0], 0, additive, alpha);
  fillFieldTable<D>(&t.green[0][0], gBits, shifts[1], 1, additive, alpha);
  fillFieldTable<D>(&t.blue[0][0], 5, shifts[2], 2, additive, alpha);
  return t;
}

template <typename D>
void blendPieceByFields(BITMAP* picture, int sx, int sy, int w, int h, BITMAP* dest, int dx,
                        int dy, int mask, bool additive, int alpha, int depth) {
  const FieldTables& t = fieldTables<D>(depth, additive, alpha);
  int rs = t.shifts[0], gs = t.shifts[1], bs = t.shifts[2];
  int gMask = depth == 16 ? 63 : 31, gRow = gMask + 1;
  Piece p = writablePart(dest, dx, dy, w, h);
  for (int v = p.v0; v < p.v1; v++) {
    const uint16_t* from = (const uint16_t*)picture->line[sy + v] + sx;
    uint16_t* to = (uint16_t*)dest->line[dy + v] + dx;
    for (int u = p.u0; u < p.u1; u++) {
      int c = from[u], o = to[u];
      if (c == mask) continue;
      to[u] = t.red[o >> rs & 31][c >> rs & 31] |
              (&t.green[0][0])[(o >> gs & gMask) * gRow + (c >> gs & gMask)] |
              t.blue[o >> bs & 31][c >> bs & 31];
    }
  }
}

// At 24 and 32 bits every channel is a plain byte: one table of the
// per-pixel blend's channel result for every pair of bytes at one alpha.
struct ByteTable {
  int alpha = -1;
  bool additive = false;
  uint8_t result[256][256];
};

const ByteTable& byteTable(bool additive, int alpha) {
  static ByteTable kept[2];
  static int next = 0;
  for (const ByteTable& t : kept)
    if (t.alpha == alpha && t.additive == additive) return t;
  ByteTable& t = kept[next];
  next = (next + 1) % 2;
  t.alpha = alpha, t.additive = additive;
  float a = (float)(alpha * 0.003921569);
  float b = 1 - a;
  for (int old = 0; old < 256; old++)
    for (int c = 0; c < 256; c++) {
      int colour = additive ? saturate(old + c) : c;
      t.result[old][c] = (uint8_t)(int)(b * old + a * colour);
    }
  return t;
}

template <typename D>
void blendPieceByBytes(BITMAP* picture, int sx, int sy, int w, int h, BITMAP* dest, int dx,
                       int dy, int mask, bool additive, int alpha) {
  const ByteTable& t = byteTable(additive, alpha);
  Piece p = writablePart(dest, dx, dy, w, h);
  for (int v = p.v0; v < p.v1; v++)
    for (int u = p.u0; u < p.u1; u++) {
      int c = D::read(picture, sx + u, sy + v);
      if (c == mask) continue;
      int o = D::read(dest, dx + u, dy + v);
      D::write(dest, dx + u, dy + v,
               D::make(t.result[D::r(o)][D::r(c)], t.result[D::g(o)][D::g(c)],
                       t.result[D::b(o)][D::b(c)]));
    }
}

}  // namespace

void blendPicturePiece(BITMAP* picture, int sx, int sy, int w, int h, BITMAP* dest, int dx, int dy,
                       int mask, bool additive, int alpha) {
  int depth = rowDepth(dest);
  // The fast forms read the picture's rows in dest's depth: only where
  // readPixel would read the same (a memory picture wholly inside its bitmap).
  bool inside = sx >= 0 && sy >= 0 && sx + w <= picture->w && sy + h <= picture->h;
  if (!is_memory_bitmap(picture) || bitmap_color_depth(picture) != depth || !inside) depth = 0;
  switch (depth) {
    case 15:
      return blendPieceByFields<Depth15>(picture, sx, sy, w, h, dest, dx, dy, mask, additive, alpha,
                                         15);
    case 16:
      return blendPieceByFields<Depth16>(picture, sx, sy, w, h, dest, dx, dy, mask, additive, alpha,
                                         16);
    case 24:
      return blendPieceByBytes<Depth24>(picture, sx, sy, w, h, dest, dx, dy, mask, additive, alpha);
    case 32:
      return blendPieceByBytes<Depth32>(picture, sx, sy, w, h, dest, dx, dy, mask, additive, alpha);
  }
  for (int v = 0; v < h; v++)
    for (int u = 0; u < w; u++) {
      int colour = readPixel(picture, sx + u, sy + v);
      if (colour == mask) continue;
      if (additive)
        additivePixel(dest, dx + u, dy + v, colour, alpha);
      else
        translucentPixel(dest, dx + u, dy + v, colour, alpha);
    }
}
