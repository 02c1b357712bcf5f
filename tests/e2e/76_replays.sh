# Keep a replay and watch it from the Replays page: a survival game whose
# ship is lost at once (a suspended game made by e2e_fixtures, continued and
# resumed) ends on its box; "Save Replay" keeps the recording in replays/
# with one line on the terminal and says so on the box; the main menu's
# "Replays" lists it with its mode, wave, length and date beside a damaged
# file (one line, listed as damaged); choosing it plays it to its recorded
# hash and comes back to the page, and Back to the main menu. A playback
# writes nothing of the player's. Every step waits for what it checks.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT

menu_up() { shot "$1"; is_menu_colour "$1" 225 150; }
# The survival box with "Save Replay": its right button's face at (400, 388).
box_up() { shot "$1"; is_menu_colour "$1" 400 388; }
# Yellow lettering under the box's buttons (the kept note).
note_up() {
  shot "$1"
  local yellow
  yellow=$(convert "$OUT_DIR/$1.png" -crop 300x14+170+421 +repage \
    -fx 'r>0.8 && g>0.8 && b<0.25 ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:)
  [ "$yellow" -gt 100 ]
}
# The Replays page: its Back button at (215, 433) and a first row at (40, 156).
page_up() { shot "$1"; is_menu_colour "$1" 215 433 && is_menu_colour "$1" 40 156; }
page_gone() { shot "$1"; ! is_menu_colour "$1" 215 433; }

start_display || exit 1
make_workdir
printf 'Fullscreen=0\nColourDepth=32\nFrameLimit=60\n' > "$WORK_DIR/settings.cfg"
(cd "$WORK_DIR" && "$RUN_DIR/e2e_fixtures" survival-ending) && [ -s "$WORK_DIR/suspended.qbsave" ] ||
  { fail "no suspended game to start from"; exit 1; }
mkdir "$WORK_DIR/replays"
printf 'QBRP\004\000broken' > "$WORK_DIR/replays/2020-01-01_00-00-00.qbreplay"
start_game
wait_window 20 || { fail "no window"; cat "$OUT_DIR/game.log"; exit 1; }
shot_until start 10 menu_up || fail "no main menu"
click_at 320 142  # Continue
shot_until continued 10 menu_up || fail "Continue did not open the game's menu"
click_at 320 142  # Resume Game: the ship is lost on the first tick
shot_until box 10 box_up && pass "the survival box offers Save Replay" || fail "no survival box"
click_at 398 397  # Save Replay
log_says 10 "replay kept as replays/" && pass "one line says the replay was kept" ||
  fail "no line for the kept replay: $(cat "$OUT_DIR/game.log")"
shot_until kept 10 note_up && pass "the box says the replay was kept" || fail "no note on the box"
kept=$(ls "$WORK_DIR/replays" | grep -v '^2020-')
[[ "$kept" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}\.qbreplay$ ]] &&
  pass "kept under a dated name: $kept" || fail "kept as '$kept'"
[ "$(head -c 4 "$WORK_DIR/replays/$kept")" = QBRP ] && pass "the kept file is a recording" ||
  fail "the kept file is not a recording"
ls -a "$WORK_DIR/replays" | grep -q '\.tmp' && fail "a temporary file was left beside it"

click_at 242 397  # Return to Main Menu
shot_until back_in_menu 10 menu_up || fail "not back on the main menu"
click_at 376 307  # Replays, beside Credits
shot_until page 10 page_up && pass "the Replays page lists the recordings" || fail "no Replays page"
log_says 5 "2020-01-01_00-00-00.qbreplay: .*listed as damaged" && pass "the damaged file is said in one line" ||
  fail "no line for the damaged file"
[ "$(grep -c 'listed as damaged' "$OUT_DIR/game.log")" -eq 1 ] || fail "the damaged file is said more than once"
# The kept one is the newest: the first row, Survival, Wave 2, today.
convert "$OUT_DIR/page.png" -crop 568x24+36+152 +repage -scale 400% "$OUT_DIR/first_row.png"
cp -r "$WORK_DIR/replays" "$OUT_DIR/replays_before"
settings_before=$(cat "$WORK_DIR/settings.cfg")
click_at 320 164  # the first row
shot_until playing 10 page_gone && pass "choosing the row plays it" || fail "the row did not play"
log_says 5 "playing replays/$kept" && pass "the first row is the kept replay, the newest" ||
  fail "the first row played something else"
log_says 20 "final hash matched" && pass "the kept replay plays to its recorded hash" ||
  fail "the kept replay did not match: $(cat "$OUT_DIR/game.log")"
shot_until page_again 10 page_up && pass "the page comes back when the playback ends" ||
  fail "not back on the page after the playback"
diff -r "$OUT_DIR/replays_before" "$WORK_DIR/replays" >/dev/null && [ "$(cat "$WORK_DIR/settings.cfg")" = "$settings_before" ] &&
  pass "the playback wrote nothing of the player's" || fail "the playback changed the player's files"
click_at 320 442  # Back
shot_until main_again 10 menu_up && pass "Back leads to the main menu" || fail "Back did not lead to the main menu"
kill -0 "$GAME_PID" 2>/dev/null && pass "the game runs on" || fail "the game ended"
click_at 320 357  # Exit
wait_exit 20 && [ "$GAME_STATUS" -eq 0 ] && pass "Exit ends the program" || fail "Exit: status ${GAME_STATUS:-none}"
exit $E2E_FAILED
