# The game opens its 640 x 480 window and draws the attract world into it.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT
# A frame is drawn once the window holds more than a blank's few colours.
drawn() { [ "$(colour_count "$1")" -gt 50 ]; }
start_display || exit 1
make_workdir
printf 'Fullscreen=0\n' > "$WORK_DIR/settings.cfg"
start_game
if wait_window 20; then
  pass "window 'Quellbane :: v2.0' appeared"
  [ "$(window_size)" = "640x480" ] && pass "window is 640x480" || fail "window is $(window_size)"
  xdotool mousemove --window "$WINDOW" 320 240
  shot_until attract 20 drawn
  colours=$(colour_count attract)
  [ "$colours" -gt 50 ] && pass "frame drawn ($colours colours)" || fail "frame looks blank ($colours colours)"
  kill -0 "$GAME_PID" 2>/dev/null && pass "still running" || fail "game ended early"
  kill "$GAME_PID"
else
  fail "no window; game log:"; cat "$OUT_DIR/game.log"
fi
exit $E2E_FAILED
