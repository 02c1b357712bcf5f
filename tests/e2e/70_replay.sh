# A session recorded in the window (--record) and played back: the menus
# walked with the mouse and keys, Exit; then last.qbreplay and the copy are
# there, the logic-only timedemo, the windowed timedemo (with other settings in
# settings.cfg) and
# --play all reach the recorded final hash, and a playback leaves the
# settings file alone. Bad command lines end with status 2.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT

start_display || exit 1
make_workdir
printf 'Fullscreen=0\nColourDepth=32\n' > "$WORK_DIR/settings.cfg"
(cd "$WORK_DIR" && exec "$RUN_DIR/quellbane" --record "$WORK_DIR/kept.qbreplay" >"$OUT_DIR/game.log" 2>&1) &
GAME_PID=$!
wait_window 20 || { fail "no window"; cat "$OUT_DIR/game.log"; exit 1; }
in_menu() { shot "$1"; is_menu_colour "$1" 225 150; }
ships_up() { shot "$1"; is_menu_colour "$1" 240 400; }
shot_until menu 20 in_menu || fail "no main menu"
xdotool mousemove --window "$WINDOW" 100 100
press_key Down; press_key Up
# New Game: ship selection
click_until 320 157 ships 20 ships_up || fail "no ship selection"
press_key Escape  # back to the main menu
shot_until menu_again 20 in_menu || fail "Escape did not lead back to the main menu"
# F12 writes the picture into screenshots/ beside the settings and says so.
press_key F12
if wait_file "$WORK_DIR/screenshots/*.png" 20; then
  picture=$(ls "$WORK_DIR"/screenshots/*.png)
  [ "$(identify -format '%m %wx%h' "$picture")" = "PNG 640x480" ] &&
    grep -qF "screenshot saved as screenshots/$(basename "$picture")" "$OUT_DIR/game.log" &&
    pass "F12 in the menu: $(basename "$picture"), 640x480, said on the terminal" ||
    fail "F12 in the menu: $(identify "$picture"); $(cat "$OUT_DIR/game.log")"
else
  fail "F12 in the menu wrote no screenshot"
fi
click_at 320 357  # Exit
if wait_exit 30; then
  [ "$GAME_STATUS" -eq 0 ] && pass "Exit ends the recording session" || fail "exit status $GAME_STATUS"
else
  fail "the program did not end after Exit"
fi

for f in last.qbreplay kept.qbreplay; do
  [ -s "$WORK_DIR/$f" ] && pass "$f written ($(stat -c %s "$WORK_DIR/$f") bytes)" || fail "$f missing"
done
cmp -s "$WORK_DIR/last.qbreplay" "$WORK_DIR/kept.qbreplay" && pass "the copy is the same recording" ||
  fail "last.qbreplay and the --record copy differ"

cp "$WORK_DIR/settings.cfg" "$OUT_DIR/settings_before.cfg"
out=$(cd "$WORK_DIR" && "$RUN_DIR/quellbane" --timedemo kept.qbreplay --no-window \
  --trace trace.csv 2>&1); status=$?
echo "$out"
[ $status -eq 0 ] && grep -q "final hash matched" <<<"$out" && pass "logic-only timedemo matches" ||
  fail "logic-only timedemo: status $status"
# The trace: a header, then one line per tick played.
ticks=$(sed -n 's/^ticks \([0-9]*\),.*/\1/p' <<<"$out")
[ "$(head -n1 "$WORK_DIR/trace.csv")" = "tick,level,wave,tick_ms,draw_ms,copy_ms" ] &&
  [ "$(($(wc -l <"$WORK_DIR/trace.csv") - 1))" = "$ticks" ] && [ -n "$ticks" ] &&
  pass "--trace wrote a line for each of the $ticks ticks" || fail "--trace: $(head -n2 "$WORK_DIR/trace.csv")"

# The recording's own settings are used (not the Difficulty settings.cfg
# says), but the display is the player's: recorded at 32 bits, played at 16.
printf 'Fullscreen=0\nColourDepth=16\nDifficulty=4\n' > "$WORK_DIR/settings.cfg"
cp "$WORK_DIR/settings.cfg" "$OUT_DIR/settings_before.cfg"
out=$(cd "$WORK_DIR" && timeout 60 "$RUN_DIR/quellbane" --timedemo kept.qbreplay 2>&1); status=$?
echo "$out"
[ $status -eq 0 ] && grep -q "final hash matched" <<<"$out" && grep -q "^frame ms" <<<"$out" &&
  pass "windowed timedemo matches, with its figures" || fail "windowed timedemo: status $status"
out=$(cd "$WORK_DIR" && timeout 60 "$RUN_DIR/quellbane" --play kept.qbreplay 2>&1); status=$?
echo "$out"
[ $status -eq 0 ] && grep -q "final hash matched" <<<"$out" && pass "--play matches" || fail "--play: status $status"
cmp -s "$OUT_DIR/settings_before.cfg" "$WORK_DIR/settings.cfg" && pass "playback left settings.cfg alone" ||
  fail "playback changed settings.cfg"

# The player's own files are the player's: a playback of a game that wins a
# ship and runs on other settings, as timedemos in either option order, in
# the window and without, and watched with --play, leaves settings.cfg,
# shipdata.cfg and last.qbreplay byte for byte as they were.
KEPT=$(cd "$(dirname "$0")/../data/replays" && pwd)
printf 'Difficulty=0\nSfxVolume=200\nFullscreen=0\n' > "$WORK_DIR/settings.cfg"
printf 'Ships=48213' > "$WORK_DIR/shipdata.cfg"
cp "$WORK_DIR/kept.qbreplay" "$WORK_DIR/last.qbreplay"
mkdir -p "$OUT_DIR/player_before"
cp "$WORK_DIR/settings.cfg" "$WORK_DIR/shipdata.cfg" "$WORK_DIR/last.qbreplay" "$OUT_DIR/player_before/"
player_files_kept() {
  local f
  for f in settings.cfg shipdata.cfg last.qbreplay; do
    cmp -s "$OUT_DIR/player_before/$f" "$WORK_DIR/$f" || { echo "$f changed"; return 1; }
  done
}
for args in "--timedemo $KEPT/survival_wave_11.qbreplay --no-window" \
            "--timedemo --no-window $KEPT/survival_wave_11.qbreplay" \
            "--no-window --timedemo $KEPT/survival_wave_11.qbreplay" \
            "--timedemo $KEPT/survival_wave_11.qbreplay" \
            "--play kept.qbreplay"; do
  out=$(cd "$WORK_DIR" && timeout 120 "$RUN_DIR/quellbane" $args 2>&1); status=$?
  [ $status -eq 0 ] && grep -q "final hash matched" <<<"$out" || fail "'$args': status $status: $out"
  player_files_kept && pass "'$args' leaves the player's three files as they were" ||
    fail "'$args' changed the player's files"
done

# F12 in a playback writes a screenshot and no other file of the player's.
rm -rf "$WORK_DIR/screenshots"
(cd "$WORK_DIR" && exec "$RUN_DIR/quellbane" --play "$KEPT/survival_wave_11.qbreplay" >"$OUT_DIR/game.log" 2>&1) &
GAME_PID=$!
if wait_window 20; then
  press_key F12
  wait_file "$WORK_DIR/screenshots/*.png" 20 && pass "F12 in a playback writes a screenshot" ||
    fail "F12 in a playback wrote no screenshot"
  press_key Escape
  wait_exit 20 || fail "Escape did not end the playback"
  player_files_kept && pass "the playback's screenshot left the player's three files as they were" ||
    fail "the playback's screenshot changed the player's files"
else
  fail "no window for the playback"
fi

# --shot: the frames of exact ticks as 640 x 480 PNGs, in the window and
# without one; bad --shot arguments are refused with status 2.
out=$(cd "$WORK_DIR" && timeout 120 "$RUN_DIR/quellbane" --shot "600:$OUT_DIR/at600.png" --play \
      "$KEPT/story_level_1.qbreplay" --shot "0:$OUT_DIR/at0.png" 2>&1); status=$?
out2=$(cd "$WORK_DIR" && timeout 120 "$RUN_DIR/quellbane" --play "$KEPT/story_level_1.qbreplay" \
       --no-window --shot "600:$OUT_DIR/at600_headless.png" 2>&1); status2=$?
[ $status -eq 0 ] && [ $status2 -eq 0 ] &&
  [ "$(identify -format '%m %wx%h ' "$OUT_DIR/at0.png" "$OUT_DIR/at600.png" "$OUT_DIR/at600_headless.png")" = \
    "PNG 640x480 PNG 640x480 PNG 640x480 " ] && pass "--shot writes the frames of its ticks, with a window and without" ||
  fail "--shot: status $status / $status2: $out $out2"
player_files_kept && pass "--shot leaves the player's three files as they were" || fail "--shot changed the player's files"
for args in "--shot 5:$OUT_DIR/x.png" "--play kept.qbreplay --shot five:$OUT_DIR/x.png" \
            "--play kept.qbreplay --shot 5:$OUT_DIR/x.qbreplay" "--play kept.qbreplay --shot"; do
  (cd "$WORK_DIR" && "$RUN_DIR/quellbane" $args >/dev/null 2>"$OUT_DIR/bad.log"); status=$?
  [ $status -eq 2 ] && grep -q "^usage:" "$OUT_DIR/bad.log" && pass "'$args' refused with status 2 and the usage" ||
    fail "'$args': status $status"
done
(cd "$WORK_DIR" && "$RUN_DIR/quellbane" --play kept.qbreplay --shot "99999:$OUT_DIR/late.png" --no-window \
  >/dev/null 2>"$OUT_DIR/bad.log"); status=$?
[ $status -eq 2 ] && grep -q "the recording ends at tick" "$OUT_DIR/bad.log" && [ ! -e "$OUT_DIR/late.png" ] &&
  pass "a --shot past the recording's end is refused with status 2" || fail "late --shot: status $status"

for args in "--bogus" "--play" "--play $WORK_DIR/nothing_here.qbreplay" "--no-window" \
            "--trace $WORK_DIR/t.csv"; do
  (cd "$WORK_DIR" && "$RUN_DIR/quellbane" $args >/dev/null 2>"$OUT_DIR/bad.log"); status=$?
  [ $status -eq 2 ] && grep -q "^usage:" "$OUT_DIR/bad.log" && pass "'$args' refused with status 2 and the usage" ||
    fail "'$args': status $status"
done
printf 'QBRP\x09\x00' > "$WORK_DIR/future.qbreplay"
(cd "$WORK_DIR" && "$RUN_DIR/quellbane" --timedemo future.qbreplay --no-window >/dev/null 2>"$OUT_DIR/bad.log"); status=$?
[ $status -eq 2 ] && grep -q "version 9; this program reads versions 1 to 4" "$OUT_DIR/bad.log" &&
  pass "a newer format is refused naming both versions" || fail "newer format: status $status, $(cat "$OUT_DIR/bad.log")"
exit $E2E_FAILED
