# Hostile files around the real program: recordings and --record targets
# that are not regular files are refused at start with status 2 and a line
# saying what they are; a closed standard output is a reported failure;
# temporaries left by a killed copy are gone after the next start (only the
# game's own); a second copy running beside one that won ships never saves
# them away.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT

make_workdir
cd "$WORK_DIR"
mkfifo fifo.qbreplay
mkdir folder.qbreplay
ln -s /dev/null null-link.qbreplay
# what, the command line, the line expected
while IFS='|' read -r what args expected; do
  out=$("$RUN_DIR/quellbane" $args 2>&1 </dev/null); status=$?
  [ $status -eq 2 ] && grep -qF "$expected" <<<"$out" &&
    pass "$what: status 2, $(head -n1 <<<"$out")" ||
    { fail "$what: status $status"; echo "$out"; }
done <<'CASES'
a folder to --play|--play folder.qbreplay|folder.qbreplay is a folder, not a replay file
a FIFO to --play|--play fifo.qbreplay|fifo.qbreplay is a FIFO, not a replay file
a FIFO to --timedemo|--timedemo fifo.qbreplay --no-window|fifo.qbreplay is a FIFO, not a replay file
a missing --play file|--play missing.qbreplay|no such replay file: missing.qbreplay
--record /dev/null|--record /dev/null|cannot record to /dev/null: it is a device
--record to a FIFO|--record fifo.qbreplay|cannot record to fifo.qbreplay: it is a FIFO
--record to a folder|--record folder.qbreplay|cannot record to folder.qbreplay: it is a folder
--record to a link to /dev/null|--record null-link.qbreplay|it is a symbolic link
--record in no folder|--record no/such/folder.qbreplay|it is in a folder that does not exist
CASES
[ -p fifo.qbreplay ] && [ -L null-link.qbreplay ] && [ -c /dev/null ] &&
  pass "the FIFO, the link and /dev/null are as they were" || fail "a refused target was changed"

# A standard output whose reader has gone: SIGPIPE is ignored and the failed
# write is said on the standard error, with status 1.
read -r status message < <(python3 - "$RUN_DIR/quellbane" <<'PY'
import os, subprocess, sys
r, w = os.pipe()
os.close(r)
p = subprocess.run([sys.argv[1], '--version'], stdout=w, stderr=subprocess.PIPE, text=True)
print(p.returncode, p.stderr.strip())
PY
)
[ "$status" = 1 ] && grep -q 'cannot write to the standard output: Broken pipe' <<<"$message" &&
  pass "a closed standard output: status 1, $message" || fail "a closed standard output: status $status, $message"
cd - >/dev/null

start_display || exit 1
# Temporaries of the game's own names left by ended processes go at the
# next start; one of a running process, and every other name, stay.
make_workdir
printf 'Fullscreen=0\nFrameLimit=60\n' > "$WORK_DIR/settings.cfg"
( exit 0 ) & dead=$!; wait $dead
stale=("settings.cfg.tmp-$dead-0-1a2b" "shipdata.cfg.tmp-$dead-3-ff" ".last.qbreplay.$dead.0.tmp"
       "suspended.qbsave.tmp-$dead-1-c0ffee")
kept=("settings.cfg.tmp-$$-0-1a2b" "notes.tmp-$dead-0-1a" "settings.cfg.tmp")
for f in "${stale[@]}" "${kept[@]}"; do echo x > "$WORK_DIR/$f"; done
start_game
wait_window 20 || { fail "no window"; cat "$OUT_DIR/game.log"; }
gone=0; for f in "${stale[@]}"; do [ -e "$WORK_DIR/$f" ] || gone=$((gone + 1)); done
stayed=0; for f in "${kept[@]}"; do [ -e "$WORK_DIR/$f" ] && stayed=$((stayed + 1)); done
[ $gone -eq 4 ] && [ $stayed -eq 3 ] && pass "the next start removed the 4 stale temporaries and kept the 3 others" ||
  fail "after the start: $gone of 4 stale temporaries gone, $stayed of 3 others kept"
kill -TERM "$GAME_PID"; wait_exit 30

# Copies killed at once after being asked to end, while they save: whatever
# they leave, the next start leaves no temporary.
make_workdir
printf 'Fullscreen=0\nFrameLimit=60\n' > "$WORK_DIR/settings.cfg"
left=0
for delay in 0 0.001 0.002 0.005 0.01 0.02 0.03 0.05; do
  start_game
  wait_window 20 || continue
  kill -TERM "$GAME_PID"; sleep "$delay"; kill -KILL "$GAME_PID" 2>/dev/null
  wait "$GAME_PID" 2>/dev/null; GAME_PID=
  left=$(( left + $(ls -A "$WORK_DIR" | grep -c '\.tmp-' || true) ))
done
start_game
wait_window 20 || fail "no window after the kills"
now=$(ls -A "$WORK_DIR" | grep -c '\.tmp-' || true)
[ "$now" -eq 0 ] && pass "8 kills while saving ($left temporaries seen after them): none left after the next start" ||
  fail "$now temporaries left after the next start"
kill -TERM "$GAME_PID"; wait_exit 30

# A file-size limit of 0 bytes: SIGXFSZ is ignored, every save fails with a
# line saying so, the old files stay, and the game still ends in order.
make_workdir
printf 'Fullscreen=0\nFrameLimit=60\n' > "$WORK_DIR/settings.cfg"
printf 'Ships=15937' > "$WORK_DIR/shipdata.cfg"
printf 'the old recording' > "$WORK_DIR/last.qbreplay"
# The log goes through a pipe: the limit would stop a write to a file.
(cd "$WORK_DIR" && ulimit -f 0 && exec "$RUN_DIR/quellbane") > >(cat >"$OUT_DIR/game.log") 2>&1 &
GAME_PID=$!
wait_window 20 || fail "under a file-size limit: no window"
kill -TERM "$GAME_PID"
wait_exit 30
# The three lines, once the log's pipe has passed them on.
for _ in $(seq 300); do [ "$(grep -c 'File too large' "$OUT_DIR/game.log")" -eq 3 ] && break; sleep 0.1; done
if [ "${GAME_STATUS:-}" = 143 ] && [ "$(cat "$WORK_DIR/last.qbreplay")" = "the old recording" ] &&
   [ "$(cat "$WORK_DIR/shipdata.cfg")" = "Ships=15937" ] && grep -q '^Fullscreen=0$' "$WORK_DIR/settings.cfg" &&
   [ "$(grep -c 'File too large' "$OUT_DIR/game.log")" -eq 3 ]; then
  pass "a file-size limit: status 143, the three old files kept, $(grep -o 'last.qbreplay: cannot.*' "$OUT_DIR/game.log")"
else
  fail "a file-size limit: status ${GAME_STATUS:-running}"; cat "$OUT_DIR/game.log"
fi
[ "$(ls -A "$WORK_DIR" | grep -c '\.tmp-' || true)" -eq 0 ] || fail "a file-size limit left a temporary"

# Copy B runs with one ship; copy A, beside it, wins a fourth and saves
# (written here as A's save writes it); B then ends and saves: four ships.
make_workdir
printf 'Fullscreen=0\nFrameLimit=60\n' > "$WORK_DIR/settings.cfg"
start_game
wait_window 20 || fail "copy B: no window"
four="Ships=86402"
printf '%s' "$four" > "$WORK_DIR/shipdata.cfg"
kill -TERM "$GAME_PID"
wait_exit 30 && [ "$(cat "$WORK_DIR/shipdata.cfg")" = "$four" ] &&
  pass "copy B's save kept the four ships copy A won" ||
  fail "copy B's save left $(cat "$WORK_DIR/shipdata.cfg")"
exit $E2E_FAILED
