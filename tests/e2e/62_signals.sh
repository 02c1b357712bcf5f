# Every signal that ends a program from outside, in each state the program
# can be in: the main menu, a game being played, a game paused in its menu,
# and a recording being played back. INT, TERM, HUP and QUIT end it in order
# with status 128 + the signal's number, the settings and the recording
# saved (a playback saves nothing); PIPE is ignored and the program runs on.
# Each state is a part of its own (run_all.sh runs one, or all in turn).
# parts: menu play pause playback
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT
start_display || exit 1

in_menu() { shot "$1"; is_menu_colour "$1" 225 150; }
# True when screenshot $1 differs from screenshot $BEFORE (a frame drawn since).
moved() { [ "$(compare -metric AE "$OUT_DIR/$BEFORE.png" "$OUT_DIR/$1.png" null: 2>&1 | awk '{print int($1)}')" -gt 0 ]; }
# A game in play: its top bar in the grey frame (230 at row 2), no menu.
in_game() {
  shot "$1"
  read -r r g b <<<"$(pixel "$1" 300 2)"
  [ "$r" -ge 224 ] && [ "$r" -le 236 ] && [ "$g" -ge 224 ] && [ "$b" -ge 224 ] && ! is_menu_colour "$1" 225 150
}
ships_up() { shot "$1"; is_menu_colour "$1" 240 400; }
# Brings the game just started to state $1; screenshots are tagged $2.
reach_state() {
  if [ "$1" = playback ]; then
    # The recording leaves the menu at once: its frames move on.
    BEFORE=$2_start
    shot "$BEFORE"
    shot_until "$2_playing" 20 moved
    return
  fi
  shot_until "$2_menu" 20 in_menu || return 1
  [ "$1" = menu ] && return 0
  # New Game
  click_until 320 157 "$2_ships" 20 ships_up || return 1
  # Start Game
  click_until 315 407 "$2_play" 20 in_game || return 1
  [ "$1" = play ] && return 0
  press_key Escape
  shot_until "$2_pause" 20 in_menu
}

# A kept recording of a story game (a minute long) to play back.
RECORDING=$(cd "$(dirname "$0")/../data/replays" && pwd)/story_level_1.qbreplay

table=$OUT_DIR/signal_table.txt
printf '%-6s %-9s %-7s %s\n' signal state status saved > "$table"
for state in ${1:-menu play pause playback}; do
  for signal in INT TERM HUP QUIT PIPE; do
    tag=${signal}_$state
    make_workdir
    printf 'Fullscreen=0\nFrameLimit=60\nDifficulty=3\n' > "$WORK_DIR/settings.cfg"
    cp "$WORK_DIR/settings.cfg" "$OUT_DIR/$tag.settings_before"
    if [ "$state" = playback ]; then
      (cd "$WORK_DIR" && exec "$RUN_DIR/quellbane" --play "$RECORDING" >"$OUT_DIR/game.log" 2>&1) &
      GAME_PID=$!
    else
      start_game
    fi
    if ! wait_window 20 || ! reach_state "$state" "$tag"; then
      fail "$tag: the game did not reach the state"; cat "$OUT_DIR/game.log"
      kill -9 "$GAME_PID" 2>/dev/null; wait "$GAME_PID" 2>/dev/null; GAME_PID=; continue
    fi
    kill -"$signal" "$GAME_PID"
    if [ "$signal" = PIPE ]; then
      # Ignored: the program draws on (the attract world or the playback
      # moves), and then ends on TERM.
      BEFORE=${tag}_before
      shot "$BEFORE"
      if shot_until "${tag}_after" 20 moved && kill -0 "$GAME_PID" 2>/dev/null; then
        pass "$tag: ignored, the game runs on"
      else
        fail "$tag: SIGPIPE ended the game"
      fi
      kill -TERM "$GAME_PID"
      expected=143
    else
      expected=$(( 128 + $(kill -l "$signal") ))
    fi
    if ! wait_exit 30; then
      fail "$tag: the game did not end"; kill -9 "$GAME_PID"; wait "$GAME_PID" 2>/dev/null; GAME_PID=; continue
    fi
    [ "$GAME_STATUS" -eq "$expected" ] && pass "$tag: exit status $GAME_STATUS" ||
      { fail "$tag: exit status $GAME_STATUS, not $expected"; cat "$OUT_DIR/game.log"; }
    grep -q 'Shutting down Allegro' "$OUT_DIR/game.log" && fail "$tag: Allegro's own signal handler ran"
    if [ "$state" = playback ]; then
      cmp -s "$WORK_DIR/settings.cfg" "$OUT_DIR/$tag.settings_before" && [ ! -e "$WORK_DIR/last.qbreplay" ] &&
        saved="nothing (a playback)" || saved="CHANGED"
      [ "$saved" != CHANGED ] && pass "$tag: the playback changed no file" || fail "$tag: the playback wrote files"
    else
      # The settings rewritten in full, the unlocks and a whole recording.
      saved="settings, unlocks, recording"
      grep -q '^# Configuration values.$' "$WORK_DIR/settings.cfg" &&
        grep -q '^Difficulty=3$' "$WORK_DIR/settings.cfg" && [ -f "$WORK_DIR/shipdata.cfg" ] ||
        { saved="NOT SAVED"; fail "$tag: settings not saved"; }
      replay=$(cd "$WORK_DIR" && "$RUN_DIR/quellbane" --timedemo last.qbreplay --no-window 2>&1)
      grep -q 'final hash matched' <<<"$replay" || { saved="NO WHOLE RECORDING"; fail "$tag: $replay"; }
      [ "$saved" = "settings, unlocks, recording" ] && pass "$tag: $saved saved"
    fi
    left=$(ls -A "$WORK_DIR" | grep -c 'tmp' || true)
    [ "$left" -eq 0 ] || fail "$tag: $left temporary files left"
    printf '%-6s %-9s %-7s %s\n' "$signal" "$state" "$GAME_STATUS" "$saved" >> "$table"
  done
done
cat "$table"
exit $E2E_FAILED
