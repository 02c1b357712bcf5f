# A missing Data file ends the game with a message naming it and status 1.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT
start_display || exit 1
WORK_DIR=$(mktemp -d "$OUT_DIR/work.XXXX")
mkdir "$WORK_DIR/Data"
for f in "$RUN_DIR"/Data/*; do ln -s "$f" "$WORK_DIR/Data/"; done
rm "$WORK_DIR/Data/cell3.bmp"
start_game
if wait_exit 20; then
  [ "$GAME_STATUS" -eq 1 ] && pass "exit status 1" || fail "exit status $GAME_STATUS"
  grep -q 'Data/cell3.bmp' "$OUT_DIR/game.log" && pass "message names the file" ||
    { fail "message does not name the file:"; cat "$OUT_DIR/game.log"; }
else
  fail "game did not end"
fi
exit $E2E_FAILED
