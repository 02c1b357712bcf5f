# Rebinding: on the Controls page the Menu action's first key is chosen and
# M pressed; the binding is saved in settings.cfg's group of its own; the game
# started again opens its menu during play with M, and no longer with Escape.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT

pixel() { picture_pixel "$@"; }
rest_pointer() { xdotool mousemove --window "$WINDOW" 630 20; sleep 0.3; }
# The in-game menu's "Resume Game" button at (220, 130).
pause_menu_up() { is_menu_colour "$1" 226 148; }
no_pause_menu() { ! pause_menu_up "$1"; }
# The Menu row's first key cell at (185, 386) on the Controls page.
menu_cell_says_m() {
  convert "$OUT_DIR/$1.png" -crop 95x17+185+386 +repage "$OUT_DIR/$1_cell.png"
  [ -n "$(compare -metric AE "$OUT_DIR/$1_cell.png" "$OUT_DIR/before_cell.png" null: 2>&1 | awk '$1 > 20')" ]
}

start_windowed_game 32 || exit 1
sleep 1
click_at 320 257   # Game Options
click_at 510 442   # Controls
rest_pointer
shot controls
convert "$OUT_DIR/controls.png" -crop 95x17+185+386 +repage "$OUT_DIR/before_cell.png"
[ "$(colour_count controls)" -gt 50 ] && pass "the Controls page is drawn" || fail "the Controls page looks blank"
click_at 232 394   # the Menu row's first key
rest_pointer
press_key m
shot_until bound 5 menu_cell_says_m && pass "the cell shows the new key" || fail "the cell did not change"
click_at 320 447   # Back to Options
click_at 320 442   # Return to Main Menu
click_at 320 357   # Exit (no game running: at once)
wait_exit 10 || fail "the program did not end after Exit"
grep -q '^ControlMenu=13 0 0 8$' "$WORK_DIR/settings.cfg" && pass "the binding is saved (ControlMenu=13 0 0 8)" ||
  { fail "no saved binding:"; grep Control "$WORK_DIR/settings.cfg"; }
grep -n '^# Controls:' "$WORK_DIR/settings.cfg" | cut -d: -f1 | {
  read -r at; [ "$at" -gt "$(grep -n '^FrameLimit=' "$WORK_DIR/settings.cfg" | cut -d: -f1)" ]
} && pass "the bindings are a group after the other settings" || fail "the bindings group is not last"

# Started again with that file: the new key works in play, the old one not.
start_game
wait_window 20 || { fail "no window the second time"; cat "$OUT_DIR/game.log"; exit 1; }
sleep 1
click_at 320 157   # New Game
click_at 315 407   # Start Game
rest_pointer
sleep 2
press_key Escape
sleep 0.5
shot escape_pressed
no_pause_menu escape_pressed && pass "Escape no longer opens the menu" || fail "Escape still opens the menu"
press_key m
shot_until m_pressed 5 pause_menu_up && pass "M opens the menu during play" || fail "M did not open the menu"
click_at 320 387   # Exit (the game is kept for the next start)
wait_exit 10 && [ "$GAME_STATUS" -eq 0 ] && pass "Exit ends the program" || fail "the program did not end"
exit $E2E_FAILED
