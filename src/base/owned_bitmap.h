// Bitmaps held by a record: OwnedBitmap is one record's own (a copy of the
// record copies the pixels), SharedBitmap is read by every copy and freed with
// the last (pictures that never change once made). Both read as BITMAP* so
// they pass straight to Allegro.
#pragma once

#include <memory>

struct BITMAP;

class OwnedBitmap {
 public:
  OwnedBitmap() = default;
  explicit OwnedBitmap(BITMAP* bitmap) : bitmap_(bitmap) {}
  OwnedBitmap(const OwnedBitmap& other);
  OwnedBitmap(OwnedBitmap&& other) noexcept : bitmap_(other.release()) {}
  OwnedBitmap& operator=(const OwnedBitmap& other);
  OwnedBitmap& operator=(OwnedBitmap&& other) noexcept;
  ~OwnedBitmap();

  operator BITMAP*() const { return bitmap_; }
  BITMAP* operator->() const { return bitmap_; }
  BITMAP* get() const { return bitmap_; }
  // Takes `bitmap`, freeing the one held before.
  OwnedBitmap& operator=(BITMAP* bitmap) {
    reset(bitmap);
    return *this;
  }
  BITMAP* release();
  // Frees the bitmap held and takes `bitmap` instead.
  void reset(BITMAP* bitmap = nullptr);

 private:
  BITMAP* bitmap_ = nullptr;
};

class SharedBitmap {
 public:
  SharedBitmap() = default;
  explicit SharedBitmap(BITMAP* bitmap);

  operator BITMAP*() const { return bitmap_.get(); }
  BITMAP* operator->() const { return bitmap_.get(); }
  BITMAP* get() const { return bitmap_.get(); }
  void reset(BITMAP* bitmap = nullptr) { *this = SharedBitmap(bitmap); }
  SharedBitmap& operator=(BITMAP* bitmap) {
    reset(bitmap);
    return *this;
  }

 private:
  std::shared_ptr<BITMAP> bitmap_;
};

// A new bitmap of the same depth and size holding the same pixels; none for none.
BITMAP* duplicateBitmap(BITMAP* bitmap);

// A held bitmap is freed by its holder: destroy_bitmap on one is refused at
// compile time (reset() frees it).
void destroy_bitmap(const OwnedBitmap&) = delete;
void destroy_bitmap(const SharedBitmap&) = delete;
