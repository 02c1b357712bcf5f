# The picture written straight into the X window's image (scaled, and
# converted where the game's depth is not the desktop's) shows in the window
# pixel for pixel as Allegro's own copy shows it, at 15, 16 and 32 bits and
# factors 1 to 3, on a 24-bit desktop.
SCREEN=2048x1536
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT
start_display 24 || exit 1
if "$RUN_DIR/window_image_check" > "$OUT_DIR/window_image.txt" 2>&1; then
  pass "the window shows what Allegro's copy shows ($(grep -c same "$OUT_DIR/window_image.txt") cases)"
else
  fail "the window's pixels differ from Allegro's copy:"; cat "$OUT_DIR/window_image.txt"
fi
exit $E2E_FAILED
