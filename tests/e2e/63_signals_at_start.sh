# A signal while the program starts: INT, TERM, HUP or QUIT sent at a sweep of
# moments from the program's launch through the opening of its display (the
# window shows while that is still going on) ends it with 128 + the signal's
# number, never hanging, aborting or running Allegro's own handler, which
# ends the program from inside the signal handler. A delay here is the
# moment the signal is sent, not a wait for something to show.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT
start_display || exit 1
game=$(readlink -f "$RUN_DIR/quellbane")
make_workdir
printf 'Fullscreen=0\nFrameLimit=60\n' > "$WORK_DIR/settings.cfg"

# signal STEP COUNT: COUNT starts, the signal sent STEP*i seconds after each.
sweep() {
  local signal=$1 step=$2 count=$3 expected bad=0 i delay
  expected=$(( 128 + $(kill -l "$signal") ))
  for i in $(seq 0 $(( count - 1 ))); do
    delay=$(awk -v s="$step" -v i="$i" 'BEGIN { printf "%.4f", s * i }')
    # As from a terminal: the signals at their default action until the
    # program puts its own handlers on them.
    (cd "$WORK_DIR" && exec env --default-signal "$RUN_DIR/quellbane" >"$OUT_DIR/game.log" 2>&1) &
    GAME_PID=$!
    # The moments count from the program's own start: a signal sent before
    # the shell of the job has made itself the program would reach that
    # shell, which as a background job ignores INT and QUIT.
    until [ "$(readlink "/proc/$GAME_PID/exe" 2>/dev/null)" = "$game" ]; do
      kill -0 "$GAME_PID" 2>/dev/null || break
    done
    sleep "$delay"
    kill -"$signal" "$GAME_PID"
    if ! wait_exit 20; then
      fail "$signal at ${delay} s: the program did not end"; kill -9 "$GAME_PID"; wait "$GAME_PID"
      GAME_PID=; bad=$((bad + 1)); continue
    fi
    if [ "$GAME_STATUS" -ne "$expected" ] || grep -q 'Shutting down Allegro' "$OUT_DIR/game.log"; then
      fail "$signal at ${delay} s: status $GAME_STATUS, not $expected:"; cat "$OUT_DIR/game.log"
      bad=$((bad + 1))
    fi
  done
  [ $bad -eq 0 ] && pass "$signal at $count moments of the start (every $step s): status $expected each time"
}

sweep TERM 0.0015 21
sweep QUIT 0.0015 21
sweep INT 0.003 11
sweep HUP 0.003 11
exit $E2E_FAILED
