# The display on a 1920 x 1080 screen: full screen opens at the screen's own
# size with the picture centred at factor 2 (1280 x 960 at (320, 60)) and
# black all round, and its Exit button answers a click in screen pixels; in
# the factor-2 window, another window taking the focus during a survival game
# opens the menu over the frozen game, and the survival time stands still.
export SCREEN=1920x1080 SCALE=2
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT

# Distinct colours of an area (w x h + x + y) of a screenshot.
area_colours() { convert "$OUT_DIR/$1.png" -crop "$2" +repage -format '%k' info:; }
area_changes() {
  convert "$OUT_DIR/$1.png" -crop "$3" +repage "$OUT_DIR/$1_area.png"
  convert "$OUT_DIR/$2.png" -crop "$3" +repage "$OUT_DIR/$2_area.png"
  compare -metric AE "$OUT_DIR/$1_area.png" "$OUT_DIR/$2_area.png" null: 2>&1 |
    awk '{print int($1)}'
}
main_menu_up() { is_menu_colour "$1" $((320 + 225 * 2)) $((60 + 150 * 2)); }
root_shot() { import -window root "$OUT_DIR/$1.png"; }

# --- Full screen -----------------------------------------------------------
start_display 24 || exit 1
make_workdir
printf 'Fullscreen=1\nColourDepth=32\n' > "$WORK_DIR/settings.cfg"
start_game
if wait_window 20; then
  # The screen keeps its mode; the picture is judged from the root window.
  [ "$(xdotool getdisplaygeometry)" = "1920 1080" ] && pass "the screen stays at 1920x1080" ||
    fail "the screen changed to $(xdotool getdisplaygeometry)"
  xdotool mousemove 1700 20
  # The menu drawn in the centre, once the first frames are shown.
  fullscreen_menu_up() { root_shot "$1"; main_menu_up "$1"; }
  shot_until fullscreen 20 fullscreen_menu_up
  black=0
  for strip in 320x1080+0+0 320x1080+1600+0 1280x60+320+0 1280x60+320+1020; do
    [ "$(area_colours fullscreen "$strip")" -eq 1 ] && black=$((black + 1))
  done
  dark=0
  for point in "10 540" "1910 540" "960 10" "960 1070"; do
    read -r r g b <<<"$(pixel fullscreen $point)"
    [ $((r + g + b)) -eq 0 ] && dark=$((dark + 1))
  done
  [ "$black" -eq 4 ] && [ "$dark" -eq 4 ] && pass "black borders round the picture" ||
    fail "borders not plain black ($black of 4 strips one colour, $dark of 4 points black)"
  colours=$(area_colours fullscreen 1280x960+320+60)
  [ "$colours" -gt 50 ] && pass "picture drawn in the centred 1280x960 ($colours colours)" ||
    fail "centred picture looks blank ($colours colours)"
  main_menu_up fullscreen && pass "main menu at factor 2 in the centre" ||
    fail "no main menu button at screen (770, 360): $(pixel fullscreen 770 360)"
  grep -q "full screen is not available" "$OUT_DIR/game.log" && fail "fell back to a window"
  click_blind $((160 + 320)) $((30 + 357))  # Exit, in picture pixels shifted by the border
  if wait_exit 30; then
    [ "$GAME_STATUS" -eq 0 ] && pass "Exit clicked in full screen ends the program" ||
      fail "exit status $GAME_STATUS"
  else
    fail "the program did not end after Exit in full screen"
  fi
else
  fail "no full-screen window; game log:"; cat "$OUT_DIR/game.log"
fi
stop_display

# --- Focus lost during a survival game ------------------------------------------
# Every step waits for what it looks at: the menu, the ship selection, the
# game's top bar, the menu over the game once the focus goes, and the cursor
# drawn where the pointer was moved while the time must stand still.
main_menu_up_window() { is_menu_colour "$1" $((225 * 2)) $((150 * 2)); }
in_menu() { shot "$1"; main_menu_up_window "$1"; }
ships_up() { shot "$1"; is_menu_colour "$1" $((240 * 2)) $((400 * 2)); }
# The game's top bar in its grey frame (grey 230 at picture row 2), no menu.
in_play() {
  shot "$1"
  read -r r g b <<<"$(pixel "$1" 600 4)"
  [ "$r" -ge 224 ] && [ "$r" -le 236 ] && [ "$g" -ge 224 ] && [ "$b" -ge 224 ] && ! main_menu_up_window "$1"
}
# The cursor's white cross drawn at picture point (CURSOR_X, CURSOR_Y).
cursor_there() {
  shot "$1"
  read -r r g b <<<"$(pixel "$1" $(((CURSOR_X + 5) * 2)) $((CURSOR_Y * 2)))"
  [ "$r" -gt 240 ] && [ "$g" -gt 240 ] && [ "$b" -gt 240 ]
}

if ! start_windowed_game 32; then fail "no window"; exit 1; fi
[ "$(window_size)" = "1280x960" ] && pass "window is 1280x960" || fail "window is $(window_size)"
shot_until menu 20 in_menu || fail "no main menu"
# Survival Mode
click_until 320 207 ships 20 ships_up || fail "no ship selection"
click_at 315 407  # Start Game
xdotool mousemove --window "$WINDOW" 640 300
shot_until in_play 20 in_play && pass "the survival game is in play" || fail "the game did not start"
xmessage -geometry +1300+50 "another window" &
OTHER_PID=$!
other=
for _ in $(seq 200); do
  other=$(xdotool search --class '^xmessage$' 2>/dev/null | head -n1)
  [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] && xdotool windowfocus --sync "$other"
shot_until unfocused 20 in_menu && pass "focus taken away: the menu opens over the game" ||
  fail "no menu after the focus went: $(pixel unfocused 450 300)"
# The game goes on drawing frames (the cursor follows the pointer to five
# places in turn) while its survival time stands still.
still=0
for place in "100 100" "500 100" "500 380" "100 380" "320 60"; do
  read -r CURSOR_X CURSOR_Y <<<"$place"
  xdotool mousemove --window "$WINDOW" $((CURSOR_X * 2)) $((CURSOR_Y * 2))
  if shot_until unfocused_later 20 cursor_there; then
    [ "$(area_changes unfocused unfocused_later 80x16+820+912)" -eq 0 ] && still=$((still + 1))
  else
    fail "the cursor was not drawn at ($place) without the focus"
  fi
done
[ "$still" -eq 5 ] && pass "the survival time stands still without the focus (5 frames looked at)" ||
  fail "the survival time ran on ($still of 5 frames unchanged)"
kill "$OTHER_PID" 2>/dev/null
xdotool windowfocus --sync "$WINDOW" 2>/dev/null
click_at 320 387  # Exit, below "Resume Game"
if wait_exit 30; then
  [ "$GAME_STATUS" -eq 0 ] && pass "Exit ends the program" || fail "exit status $GAME_STATUS"
else
  fail "the program did not end after Exit"
fi
exit $E2E_FAILED
