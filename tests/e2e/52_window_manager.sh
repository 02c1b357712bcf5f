# Full screen under a window manager (openbox) on a 1280 x 720 screen: the
# game's window is managed and listed with the menu entry's class, name and
# icon, and shown full screen with the picture fitted (960 x 720 at (160, 0));
# during a story game Alt-Tab brings another window to the front and pauses
# the game with its menu, Alt-Tab again brings the game back with its picture,
# and giving another window the focus pauses it too.
export SCREEN=1280x720
source "$(dirname "$0")/lib.sh"
trap 'kill $WM_PID $OTHER_PID 2>/dev/null; stop_display' EXIT

# Picture coordinates (640 x 480) on the screen: one and a half times, from x 160.
fit_x() { echo $((160 + $1 * 3 / 2)); }
fit_y() { echo $(($1 * 3 / 2)); }
fit_click() {
  xdotool mousemove "$(fit_x "$1")" "$(fit_y "$2")"; sleep 0.15
  xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.15
}
root_shot() { import -window root "$OUT_DIR/$1.png"; }
# The other window's text area covers (150, 100): white, or the
# game's black border when the game is in front.
other_in_front() {
  read -r r g b <<<"$(screenshot_pixel "$1" 150 100)"
  [ $((r + g + b)) -gt 300 ]
}
game_in_front() { ! other_in_front "$1"; }
# The main menu over a running game: the "Resume Game" button at (220, 130).
paused_with_menu() { is_menu_colour "$1" "$(fit_x 226)" "$(fit_y 148)"; }
# No game: the "New Game" button at (220, 145) of the menu without one.
menu_without_game() { is_menu_colour "$1" "$(fit_x 226)" "$(fit_y 163)"; }
# The ship page: its Start Game button at (240, 400).
ship_page() { is_menu_colour "$1" "$(fit_x 240)" "$(fit_y 400)"; }
# A game's top bar: its light grey frame at the top of the picture, which the
# menus' pages do not have.
game_bar() {
  read -r r g b <<<"$(screenshot_pixel "$1" "$(fit_x 300)" 2)"
  [ "$r" -ge 150 ] && [ $((r - g)) -le 10 ] && [ $((g - r)) -le 10 ] && [ $((r - b)) -le 10 ] && [ $((b - r)) -le 10 ]
}
in_play() { game_bar "$1" && ! menu_without_game "$1" && ! paused_with_menu "$1" && ! ship_page "$1"; }
# The other window in front of the game paused under its menu, and the game
# in front again with that picture.
away_and_paused() { other_in_front "$1" && paused_with_menu "$1"; }
back_and_paused() { game_in_front "$1" && paused_with_menu "$1"; }
# Takes root shots NAME until "$3 NAME" holds, for up to $2 seconds.
root_until() {
  local until=$(( $(date +%s) + $2 ))
  while :; do
    root_shot "$1"
    "$3" "$1" && return 0
    [ "$(date +%s)" -ge "$until" ] && return 1
    sleep 0.2
  done
}
# Alt-Tab as a hand does it: Alt held while Tab goes down and up, then let go.
# Sent as one quick burst, the window manager can take Alt's release before it
# has grabbed the keyboard for its window cycle, and then waits in the cycle
# for a release that never comes (its own popup keeps the focus).
alt_tab() {
  xdotool keydown alt; sleep 0.15
  xdotool key Tab; sleep 0.3
  xdotool keyup alt
}
wait_for() {  # seconds, command...
  local tries=$(( $1 * 10 )); shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

start_display 24 || exit 1
openbox >"$OUT_DIR/openbox.log" 2>&1 &
WM_PID=$!
wait_for 20 wmctrl -m >/dev/null 2>&1 || { fail "openbox did not start"; cat "$OUT_DIR/openbox.log"; exit 1; }
make_workdir
printf 'Fullscreen=1\nColourDepth=32\nFrameLimit=60\n' > "$WORK_DIR/settings.cfg"
start_game
wait_window 20 || { fail "no window"; cat "$OUT_DIR/game.log"; exit 1; }

listed() { wmctrl -lx | grep -q ' quellbane\.Quellbane .*Quellbane :: v2\.0$'; }
wait_for 20 listed && pass "the window manager lists the window with the class quellbane.Quellbane" ||
  fail "not listed by the window manager: $(wmctrl -lx)"
full_state() { xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
wait_for 20 full_state && pass "the window is full screen by the window manager" ||
  fail "no full-screen state: $(xprop -id "$WINDOW" _NET_WM_STATE)"
xprop -id "$WINDOW" _NET_WM_ICON | grep -q 'Icon (48 x 48)' && pass "the window carries the 48 x 48 icon" ||
  fail "no window icon"
[ "$(xprop -id "$WINDOW" _NET_WM_ICON_NAME)" = '_NET_WM_ICON_NAME(UTF8_STRING) = "Quellbane"' ] &&
  pass "the window's icon name is the menu entry's name" || fail "icon name: $(xprop -id "$WINDOW" _NET_WM_ICON_NAME)"

# Another window beside the game, then the game in front again.
xmessage -geometry 300x120+40+40 "Another window" &
OTHER_PID=$!
wait_for 20 xdotool search --class Xmessage >/dev/null || fail "the other window did not appear"
OTHER=$(xdotool search --class Xmessage | head -n1)
xdotool windowactivate --sync "$WINDOW" 2>/dev/null
root_until menu 20 menu_without_game || fail "no main menu in front"
game_in_front menu && pass "the game covers the whole screen" || fail "the other window shows through"
root_shot fitted
[ "$(convert "$OUT_DIR/fitted.png" -crop 160x720+0+0 +repage -format '%k' info:)" -eq 1 ] &&
  [ "$(convert "$OUT_DIR/fitted.png" -crop 960x720+160+0 +repage -format '%k' info:)" -gt 50 ] &&
  pass "the picture fills the height, 960 x 720 between black borders" || fail "the picture is not fitted"

fit_click 320 157   # New Game
root_until ships 20 ship_page || fail "no ship page"
fit_click 315 407   # Start Game
root_until playing 20 in_play && pass "a story game runs" || fail "the game did not start"

game_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$WINDOW" ]; }
wait_for 20 game_active || fail "the game's window is not the active one"
alt_tab
root_until away 20 away_and_paused && pass "Alt-Tab brings the other window to the front" ||
  fail "the other window stayed hidden, or the game did not pause"
[ "$(xdotool getactivewindow)" = "$OTHER" ] && pass "the other window has the focus" ||
  fail "focus: $(xdotool getactivewindow), not $OTHER"
paused_with_menu away && pass "the game paused with its menu" || fail "no pause menu after Alt-Tab"

alt_tab
root_until back 20 back_and_paused && pass "Alt-Tab again brings the game back in front" ||
  fail "the game did not come back"
paused_with_menu back && pass "coming back shows the paused game's picture and menu" ||
  fail "no picture on coming back"

# Resumed, then the focus given to the other window (as a click on it would).
fit_click 320 142   # Resume Game
root_until resumed 20 in_play || fail "Resume Game did not resume"
xdotool windowactivate --sync "$OTHER" 2>/dev/null
root_until clicked_away 20 away_and_paused &&
  pass "giving another window the focus pauses the game" || fail "no pause when the other window took the focus"
exit $E2E_FAILED
