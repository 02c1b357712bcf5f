# Ending the game from outside: SIGINT, SIGTERM and SIGHUP, and the window's
# close button, each end it in order, with the settings saved, status
# 128 + the signal's number for a signal and 0 for the close button.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT
c++ -O1 -o "$OUT_DIR/close_window" "$(dirname "$0")/close_window.cpp" -lX11 ||
  { fail "cannot build the close-button helper"; exit 1; }

# The main menu is drawn: the program is in its loop, where a signal or the
# close button is answered.
in_menu() { shot "$1"; is_menu_colour "$1" 225 150; }
start_display || exit 1
# ending how, what the game sends, the status expected
for kind in INT:130 TERM:143 HUP:129 close:0; do
  how=${kind%%:*} expected=${kind##*:}
  make_workdir
  printf 'Fullscreen=0\nDifficulty=3\n' > "$WORK_DIR/settings.cfg"
  start_game
  if ! wait_window 20; then fail "$how: no window"; cat "$OUT_DIR/game.log"; continue; fi
  shot_until "${how}_menu" 20 in_menu || fail "$how: no main menu"
  if [ "$how" = close ]; then "$OUT_DIR/close_window" "$WINDOW"; else kill -"$how" "$GAME_PID"; fi
  if ! wait_exit 30; then fail "$how: the game did not end"; kill -9 "$GAME_PID"; continue; fi
  [ "$GAME_STATUS" -eq "$expected" ] && pass "$how: exit status $GAME_STATUS" ||
    { fail "$how: exit status $GAME_STATUS, not $expected"; cat "$OUT_DIR/game.log"; }
  # The save rewrites the two-line file in full, keeping its values.
  grep -q '^# Configuration values.$' "$WORK_DIR/settings.cfg" &&
    grep -q '^Difficulty=3$' "$WORK_DIR/settings.cfg" && grep -q '^Fullscreen=0$' "$WORK_DIR/settings.cfg" &&
    [ -f "$WORK_DIR/shipdata.cfg" ] && pass "$how: settings and unlocks saved" ||
    { fail "$how: not saved:"; cat "$WORK_DIR/settings.cfg"; }
  grep -q 'Shutting down Allegro' "$OUT_DIR/game.log" && fail "$how: Allegro's own signal handler ran"
done
exit $E2E_FAILED
