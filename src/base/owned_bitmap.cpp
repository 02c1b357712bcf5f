// Bitmaps owned by records (see owned_bitmap.h).
#include "base/owned_bitmap.h"

#include <allegro.h>

BITMAP* duplicateBitmap(BITMAP* bitmap) {
  if (!bitmap) return nullptr;
  BITMAP* copy = create_bitmap_ex(bitmap_color_depth(bitmap), bitmap->w, bitmap->h);
  blit(bitmap, copy, 0, 0, 0, 0, bitmap->w, bitmap->h);
  return copy;
}

OwnedBitmap::OwnedBitmap(const OwnedBitmap& other) : bitmap_(duplicateBitmap(other.bitmap_)) {}

OwnedBitmap& OwnedBitmap::operator=(const OwnedBitmap& other) {
  if (this == &other) return *this;
  // A bitmap of the same shape is overwritten in place: no allocation.
  if (bitmap_ && other.bitmap_ && bitmap_->w == other.bitmap_->w &&
      bitmap_->h == other.bitmap_->h &&
      bitmap_color_depth(bitmap_) == bitmap_color_depth(other.bitmap_)) {
    // The held bitmap keeps its address here, whereas the path below replaces it.
    blit(other.bitmap_, bitmap_, 0, 0, 0, 0, bitmap_->w, bitmap_->h);
    return *this;
  }
  reset(duplicateBitmap(other.bitmap_));
  return *this;
}

OwnedBitmap& OwnedBitmap::operator=(OwnedBitmap&& other) noexcept {
  // Without the self check, release() would empty this holder and reset would find nothing to
  // free, leaking the bitmap.
  if (this != &other) reset(other.release());
  return *this;
}

OwnedBitmap::~OwnedBitmap() { reset(); }

BITMAP* OwnedBitmap::release() {
  BITMAP* held = bitmap_;
  bitmap_ = nullptr;
  return held;
}

void OwnedBitmap::reset(BITMAP* bitmap) {
  // Resetting to the bitmap already held keeps it alive instead of storing a freed pointer.
  if (bitmap_ && bitmap_ != bitmap) destroy_bitmap(bitmap_);
  bitmap_ = bitmap;
}

SharedBitmap::SharedBitmap(BITMAP* bitmap) {
  // The deleter is needed because Allegro bitmaps are freed by destroy_bitmap, not delete. Null
  // leaves the pointer empty.
  if (bitmap) bitmap_.reset(bitmap, [](BITMAP* b) { destroy_bitmap(b); });
}
