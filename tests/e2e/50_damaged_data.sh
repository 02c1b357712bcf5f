# Damaged Data files: each ends the game with a message naming the file and
# status 1, before anything is drawn from it; pictures of one pixel, which
# the game can use, do not crash it.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT
start_display || exit 1

# A work folder whose Data links to the real files except $1, a damaged copy
# made by the command that follows (run in the new Data folder).
damaged_workdir() {
  local name=$1; shift
  WORK_DIR=$(mktemp -d "$OUT_DIR/work.XXXX")
  mkdir "$WORK_DIR/Data"
  for f in "$RUN_DIR"/Data/*; do ln -s "$f" "$WORK_DIR/Data/"; done
  rm "$WORK_DIR/Data/$name"
  (cd "$WORK_DIR/Data" && "$@")
  printf 'Fullscreen=0\n' > "$WORK_DIR/settings.cfg"
}

zero_size_bmp() {  # the header of $1 with width and height 0
  head -c 54 "$RUN_DIR/Data/$1" > "$1"
  printf '\0\0\0\0\0\0\0\0' | dd of="$1" bs=1 seek=18 conv=notrunc status=none
}
cut_short() { head -c "$2" "$RUN_DIR/Data/$1" > "$1"; }
empty() { : > "$1"; }
one_pixel() { convert -size 1x1 xc:red "BMP3:$1"; }

expect_refusal() {
  local name=$1 what=$2; shift 2
  damaged_workdir "$name" "$@"
  start_game
  if wait_exit 20; then
    [ "$GAME_STATUS" -eq 1 ] && grep -q "Data/$name" "$OUT_DIR/game.log" &&
      pass "$what: status 1, $(grep -o "cannot read.*" "$OUT_DIR/game.log")" ||
      { fail "$what: status $GAME_STATUS"; cat "$OUT_DIR/game.log"; }
  else
    fail "$what: the game did not end"
  fi
}

expect_refusal stomach.bmp "0 x 0 stomach.bmp" zero_size_bmp stomach.bmp
expect_refusal wave.bmp "0 x 0 wave.bmp" zero_size_bmp wave.bmp
expect_refusal cell.bmp "0 x 0 cell.bmp" zero_size_bmp cell.bmp
expect_refusal cell2.bmp "truncated cell2.bmp" cut_short cell2.bmp 30000
expect_refusal bg1.bmp "header-only bg1.bmp" cut_short bg1.bmp 54
expect_refusal font.pcx "header-only font.pcx" cut_short font.pcx 128
expect_refusal font.pcx "truncated font.pcx" cut_short font.pcx 3000
expect_refusal boom.wav "empty boom.wav" empty boom.wav
expect_refusal pop1.wav "truncated pop1.wav" cut_short pop1.wav 5000

# Pictures of one pixel load and are drawn in the attract world.
for name in stomach.bmp cell.bmp; do
  damaged_workdir "$name" one_pixel "$name"
  start_game
  if wait_window 20 && sleep 3 && kill -0 "$GAME_PID" 2>/dev/null; then
    pass "1 x 1 $name: still running"
  else
    wait_exit 1; fail "1 x 1 $name: ended (status ${GAME_STATUS:-?})"; cat "$OUT_DIR/game.log"
  fi
  kill -9 "$GAME_PID" 2>/dev/null; wait "$GAME_PID" 2>/dev/null; GAME_PID=
done
exit $E2E_FAILED
