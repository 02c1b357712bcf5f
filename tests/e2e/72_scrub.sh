# A recording watched with --play and scrubbed: prepared (its key frames
# made to its end), paused and taken to its start,
# jumped 10 s on, played on at 8x, taken to its end and back to the middle
# with a click on the seek rail, each seen on the rail's bar; Escape ends it.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT
pixel() { picture_pixel "$@"; }

KEPT=$(cd "$(dirname "$0")/../data/replays" && pwd)
start_display || exit 1
make_workdir
printf 'Fullscreen=0\nColourDepth=32\nFrameLimit=60\n' > "$WORK_DIR/settings.cfg"
(cd "$WORK_DIR" && exec "$RUN_DIR/quellbane" --play "$KEPT/story_level_1.qbreplay" >"$OUT_DIR/game.log" 2>&1) &
GAME_PID=$!
wait_window 20 || { fail "no window"; cat "$OUT_DIR/game.log"; exit 1; }

# The rail's strip lies under the 640 x 480 picture (window rows 480 to 501);
# its bar (row 491, from x 96 to 548): played part in light blue, the rest
# in a dark blue-grey; the strip round it near black.
near() { read -r r g b <<<"$(pixel "$1" "$2" 491)"; [ $((r-$3)) -le 8 ] && [ $(($3-r)) -le 8 ] && [ $((g-$4)) -le 8 ] && [ $(($4-g)) -le 8 ] && [ $((b-$5)) -le 8 ] && [ $(($5-b)) -le 8 ]; }
played() { near "$1" "$2" 90 200 255; }
unplayed() { near "$1" "$2" 50 56 76; }
# The bar played up to between picture columns $2 and $3.
played_to() { played "$1" "$2" && unplayed "$1" "$3"; }
# The strip near black and the rail's far end unplayed: the playback's loop
# is drawing (the window is black before it starts).
strip() {
  read -r r g b <<<"$(pixel "$1" 2 498)"; [ "$r" -lt 30 ] && [ "$g" -lt 30 ] && [ "$b" -lt 40 ] && unplayed "$1" 540
}

shot_until rail 20 strip && pass "the seek rail shows under the picture" || fail "no seek rail"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 502 ] && pass "the window holds the whole picture and the strip under it" ||
  fail "the window is $WIDTH x $HEIGHT, not 640 x 502"

# The line under the bar (row 496) shows how far key frames reach: once the
# playback has run the recording through, to the rail's end.
prepared() { read -r r g b <<<"$(pixel "$1" 546 496)"; [ "$r" -ge 80 ] && [ "$r" -le 100 ] && [ "$b" -ge 140 ] && [ "$b" -le 160 ]; }
shot_until prepared 30 prepared && pass "key frames reach the end of the recording" ||
  fail "the key frames do not reach the end: $(pixel prepared 546 496)"

press_key space; press_key Home
at_start() { unplayed "$1" 110; }
shot_until start 10 at_start && pass "Home goes to the start" || fail "Home: the bar is not at the start"

# 10 s of the 3833 ticks: the bar reaches column 96 + 452 * 600 / 3833 = 166.
press_key Right
ten_seconds() { played_to "$1" 156 178; }
shot_until ten 10 ten_seconds && pass "Right jumps 10 s on while paused" || fail "Right: the bar is not at 10 s"

press_key 5; press_key space
far_on() { played "$1" 400; }
shot_until fast 30 far_on && pass "played on at 8x" || fail "8x: the bar did not move on"

press_key End
at_end() { played "$1" 540; }
shot_until end 20 at_end && pass "End goes to the end" || fail "End: the bar is not at the end"

click_blind 322 491
middle() { played_to "$1" 310 334; }
shot_until middle 10 middle && pass "a click on the rail seeks there" || fail "the rail click did not seek"

press_key Escape
if wait_exit 10; then
  [ "$GAME_STATUS" -eq 0 ] && grep -q "stopped at tick" "$OUT_DIR/game.log" && pass "Escape ends the playback" ||
    fail "status $GAME_STATUS: $(cat "$OUT_DIR/game.log")"
else
  fail "the playback did not end on Escape"
fi
exit $E2E_FAILED
