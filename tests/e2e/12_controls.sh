# Rebinding: on the Controls page the Menu action's first key is chosen and
# M pressed; the binding is saved in settings.cfg's group of its own; the game
# started again opens its menu during play with M, and no longer with Escape.
# Every step waits for the page or the frame it checks.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT

pixel() { picture_pixel "$@"; }
rest_pointer() { xdotool mousemove --window "$WINDOW" 630 20; }
# The main menu: its first button at (225, 150), and not the Controls page.
main_menu_up() { shot "$1"; is_menu_colour "$1" 225 150 && ! is_menu_colour "$1" 60 447; }
# Game Options: its value box at (420, 120) and its Controls button.
options_up() { shot "$1"; is_menu_colour "$1" 420 120 && is_menu_colour "$1" 510 442; }
# The Controls page: the Menu row's first key cell and the Defaults button.
controls_up() { shot "$1"; is_menu_colour "$1" 195 394 && is_menu_colour "$1" 60 447; }
ships_up() { shot "$1"; is_menu_colour "$1" 240 400; }
# A game in play: its top bar in the grey frame (230 at row 2), no menu.
in_game() {
  shot "$1"
  read -r r g b <<<"$(pixel "$1" 300 2)"
  [ "$r" -ge 224 ] && [ "$r" -le 236 ] && [ "$g" -ge 224 ] && [ "$b" -ge 224 ] && ! is_menu_colour "$1" 225 150
}
# The in-game menu's "Resume Game" button at (220, 130).
pause_menu_up() { shot "$1"; is_menu_colour "$1" 226 148; }
# A frame drawn since the screenshot $BEFORE.
moved() { shot "$1"; [ "$(compare -metric AE "$OUT_DIR/$BEFORE.png" "$OUT_DIR/$1.png" null: 2>&1 | awk '{print int($1)}')" -gt 0 ]; }
# The Menu row's first key cell at (185, 386) on the Controls page.
menu_cell_says_m() {
  shot "$1"
  convert "$OUT_DIR/$1.png" -crop 95x17+185+386 +repage "$OUT_DIR/$1_cell.png"
  [ -n "$(compare -metric AE "$OUT_DIR/$1_cell.png" "$OUT_DIR/before_cell.png" null: 2>&1 | awk '$1 > 20')" ]
}

start_windowed_game 32 || exit 1
shot_until menu 20 main_menu_up || fail "no main menu"
# Game Options
click_until 320 257 options 20 options_up || fail "no Game Options page"
click_at 510 442   # Controls
rest_pointer
shot_until controls 20 controls_up || fail "no Controls page"
convert "$OUT_DIR/controls.png" -crop 95x17+185+386 +repage "$OUT_DIR/before_cell.png"
[ "$(colour_count controls)" -gt 50 ] && pass "the Controls page is drawn" || fail "the Controls page looks blank"
click_at 232 394   # the Menu row's first key
rest_pointer
press_key m
shot_until bound 20 menu_cell_says_m && pass "the cell shows the new key" || fail "the cell did not change"
# Back to Options
click_until 320 447 options_again 20 options_up || fail "not back in Game Options"
# Return to Main Menu
click_until 320 442 menu_again 20 main_menu_up || fail "not back in the main menu"
click_at 320 357   # Exit (no game running: at once)
wait_exit 30 || fail "the program did not end after Exit"
grep -q '^ControlMenu=13 0 0 8$' "$WORK_DIR/settings.cfg" && pass "the binding is saved (ControlMenu=13 0 0 8)" ||
  { fail "no saved binding:"; grep Control "$WORK_DIR/settings.cfg"; }
grep -n '^# Controls:' "$WORK_DIR/settings.cfg" | cut -d: -f1 | {
  read -r at; [ "$at" -gt "$(grep -n '^FrameLimit=' "$WORK_DIR/settings.cfg" | cut -d: -f1)" ]
} && pass "the bindings are a group after the other settings" || fail "the bindings group is not last"

# Started again with that file: the new key works in play, the old one not.
start_game
wait_window 20 || { fail "no window the second time"; cat "$OUT_DIR/game.log"; exit 1; }
shot_until second_menu 20 main_menu_up || fail "no main menu the second time"
# New Game
click_until 320 157 ships 20 ships_up || fail "no ship page"
click_at 315 407   # Start Game
rest_pointer
shot_until playing 20 in_game || fail "the game did not start"
# Escape held until the game has drawn a frame since it went down, and then
# two more frames: a menu it opened would show in them.
xdotool keydown Escape
BEFORE=escape_down; shot "$BEFORE"
shot_until escape_seen 20 moved || fail "no frame drawn while Escape was held"
xdotool keyup Escape
for frame in 1 2; do
  BEFORE=escape_pressed; shot "$BEFORE"
  shot_until escape_pressed_later 20 moved || fail "no frame drawn after Escape"
done
! pause_menu_up escape_pressed_later && pass "Escape no longer opens the menu" || fail "Escape still opens the menu"
press_key m
shot_until m_pressed 20 pause_menu_up && pass "M opens the menu during play" || fail "M did not open the menu"
click_at 320 387   # Exit (the game is kept for the next start)
wait_exit 30 && [ "$GAME_STATUS" -eq 0 ] && pass "Exit ends the program" || fail "the program did not end"
exit $E2E_FAILED
