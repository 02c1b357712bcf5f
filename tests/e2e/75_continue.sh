# Leave a game and continue it: Exit in the game's menu, SIGTERM and SIGHUP
# keep the game under way in suspended.qbsave beside the settings; the next
# start offers "Continue" where "Resume Game" stands and brings the game
# back paused with its menu open; a new game removes the file, and a damaged
# one is set aside with one line. Every step waits for what it checks.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT

menu_up() { shot "$1"; is_menu_colour "$1" 225 150; }
# The top bar of a game in its grey frame (230 at row 2); the main menu's
# attract world has none.
game_bar() {
  read -r r g b <<<"$(pixel "$1" 300 2)"
  [ "$r" -ge 224 ] && [ "$r" -le 236 ] && [ "$g" -ge 224 ] && [ "$b" -ge 224 ]
}
# A game in play: its bar, and no menu.
in_game() { shot "$1"; game_bar "$1" && ! is_menu_colour "$1" 225 150; }
# The game's menu over a game: its buttons and the game's bar.
game_menu_up() { shot "$1"; game_bar "$1" && is_menu_colour "$1" 225 150; }
# The ship page: its Start Game button in the menu colour.
ships_up() { shot "$1"; is_menu_colour "$1" 240 400; }
# Waits up to $1 seconds for the suspended file to be there and begin as a snapshot.
suspended_kept() {
  local tries=$(( $1 * 10 ))
  for _ in $(seq "$tries"); do
    [ "$(head -c 4 "$WORK_DIR/suspended.qbsave" 2>/dev/null)" = QBSN ] && return 0
    sleep 0.1
  done
  return 1
}
restart_game() {
  start_game
  wait_window 20 || { fail "$1: no window"; cat "$OUT_DIR/game.log"; return 1; }
  shot_until "$1_menu" 20 menu_up || { fail "$1: no main menu"; return 1; }
}
# From the main menu with no game: New Game (30 lower when Continue stands
# above it), then Start Game on the ship page.
start_story() {
  click_until 320 "${2:-157}" "$1_ships" 20 ships_up || fail "$1: no ship page"
  click_until 315 407 "$1_playing" 20 in_game || fail "$1: the game did not start"
}
# In a game: Escape opens the game's menu.
open_game_menu() {
  press_key Escape
  shot_until "$1_paused" 20 game_menu_up || fail "$1: no game menu after Escape"
}

start_windowed_game 32 || { fail "no window"; exit 1; }
shot_until start_menu 20 menu_up || fail "no main menu"
start_story first
open_game_menu first
click_at 320 387  # Exit, below Resume Game
wait_exit 20 && [ "$GAME_STATUS" -eq 0 ] && pass "Exit in the game's menu ends the program" ||
  fail "Exit: status ${GAME_STATUS:-none}"
suspended_kept 20 && pass "the game under way is kept in suspended.qbsave" ||
  fail "no suspended.qbsave after Exit in a game"

# Continue brings it back paused with the game's menu; SIGTERM keeps it again.
restart_game second || exit 1
# Continue, where Resume Game stands
click_until 320 142 second_continued 20 game_menu_up && pass "Continue opens the game paused under its menu" ||
  fail "Continue did not bring the game's menu"
# Resume Game
click_until 320 142 second_resumed 20 in_game && pass "the continued game resumes" || fail "Resume after Continue"
rm -f "$WORK_DIR/suspended.qbsave"
kill -TERM "$GAME_PID"
wait_exit 20 && pass "SIGTERM ends the continued game in order (status $GAME_STATUS)" || fail "SIGTERM"
suspended_kept 20 && pass "SIGTERM keeps the game under way" || fail "no suspended.qbsave after SIGTERM"

# SIGHUP, the same.
restart_game third || exit 1
click_until 320 142 third_continued 20 game_menu_up || fail "third: Continue did not bring the game's menu"
click_until 320 142 third_resumed 20 in_game || fail "third: the continued game did not resume"
rm -f "$WORK_DIR/suspended.qbsave"
kill -HUP "$GAME_PID"
wait_exit 20 && pass "SIGHUP ends the game in order (status $GAME_STATUS)" || fail "SIGHUP"
suspended_kept 20 && pass "SIGHUP keeps the game under way" || fail "no suspended.qbsave after SIGHUP"

# A new game removes the suspended one; leaving the menus alone keeps none.
restart_game fourth || exit 1
start_story fourth 187
[ ! -e "$WORK_DIR/suspended.qbsave" ] && pass "starting a new game removes the suspended one" ||
  fail "suspended.qbsave still there after a new game"
open_game_menu fourth
click_at 320 387
wait_exit 20
suspended_kept 20 && pass "the new game is kept at Exit in its turn" || fail "no suspended.qbsave for the new game"

# A damaged file: one line, set aside, and no Continue. Its header is the
# kept game's own, so the file passes the check at start.
{ head -c 14 "$WORK_DIR/suspended.qbsave"; printf 'garbage'; } > "$WORK_DIR/damaged.qbsave"
mv "$WORK_DIR/damaged.qbsave" "$WORK_DIR/suspended.qbsave"
restart_game fifth || exit 1
click_at 320 142  # Continue is offered (the header looks right) but cannot be read
log_says 20 "cannot be continued" && pass "a damaged suspended game is named on the terminal" ||
  fail "no line for the damaged suspended game: $(cat "$OUT_DIR/game.log")"
[ -e "$WORK_DIR/suspended.qbsave.damaged" ] && [ ! -e "$WORK_DIR/suspended.qbsave" ] &&
  pass "the damaged file is set aside" || fail "the damaged file was not set aside"
kill -0 "$GAME_PID" 2>/dev/null && pass "the game runs on after a damaged suspended file" ||
  fail "the game ended after a damaged suspended file"
click_at 320 357  # Exit of the main menu without a game
wait_exit 20
exit $E2E_FAILED
