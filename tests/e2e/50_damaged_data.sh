# Damaged Data files: each ends the game with a message naming the file and
# status 1, before anything is drawn from it; a music track that is a FIFO
# is silent, said in one line, and the game runs on.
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
# The first $2 bytes of $1 with little-endian 32-bit fields set: OFFSET=VALUE...
patched_bmp() {
  local name=$1 keep=$2; shift 2
  head -c "$keep" "$RUN_DIR/Data/$name" > "$name"
  python3 - "$name" "$@" <<'PY'
import struct, sys
path, fields = sys.argv[1], sys.argv[2:]
b = bytearray(open(path, 'rb').read())
for f in fields:
    at, value = (int(x, 0) for x in f.split('='))
    width = 2 if at in (26, 28) else 4
    b[at:at + width] = value.to_bytes(width, 'little')
open(path, 'wb').write(b)
PY
}
# A 4 KB font.pcx claiming a 60000 x 60000 grid.
huge_pcx() {
  head -c 4096 "$RUN_DIR/Data/font.pcx" > font.pcx
  printf '\x5f\xea\x5f\xea' | dd of=font.pcx bs=1 seek=8 conv=notrunc status=none
  printf '\x60\xea' | dd of=font.pcx bs=1 seek=66 conv=notrunc status=none
}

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

expect_refusal stomach.bmp "1 x 1 stomach.bmp" one_pixel stomach.bmp
expect_refusal cell.bmp "1 x 1 cell.bmp" one_pixel cell.bmp
expect_refusal cell.bmp "16 x 16 RLE4 cell.bmp" patched_bmp cell.bmp 250 18=16 22=16 28=4 30=2
expect_refusal stomach.bmp "40000 x 40000 RLE8 stomach.bmp" patched_bmp stomach.bmp 1024 18=40000 22=40000 28=8 30=1
expect_refusal stomach.bmp "1 x 2^31 RLE8 stomach.bmp" patched_bmp stomach.bmp 1024 18=1 22=0x80000000 28=8 30=1
expect_refusal heart.bmp "RLE8 heart.bmp, a later level's map, at start" patched_bmp heart.bmp 1024 28=8 30=1
expect_refusal explosion_trail.bmp "four-frame explosion_trail.bmp" convert -size 96x24 xc:red BMP3:explosion_trail.bmp
expect_refusal font.pcx "60000 x 60000 font.pcx in 4 KB" huge_pcx

# Waits up to $2 seconds for the game's log to hold the line $1.
wait_line() {
  for _ in $(seq $(( $2 * 10 ))); do
    grep -qF "$1" "$OUT_DIR/game.log" && return 0
    sleep 0.1
  done
  return 1
}

# A FIFO in place of a track: that track is silent, the game runs.
for name in Track_0.mp3 victory.mp3; do
  damaged_workdir "$name" mkfifo "$name"
  start_game
  line="Data/$name is not a readable file (a FIFO); that track is silent"
  if wait_window 20 && wait_line "$line" 20 && kill -0 "$GAME_PID"; then
    pass "FIFO $name: running, $(grep -o "Data/$name.*" "$OUT_DIR/game.log")"
  else
    fail "FIFO $name: no window or no line"; cat "$OUT_DIR/game.log"
  fi
  kill -TERM "$GAME_PID"
  wait_exit 30 && [ "$GAME_STATUS" -eq 143 ] && pass "FIFO $name: SIGTERM ends it (143)" ||
    fail "FIFO $name: SIGTERM did not end it in order (${GAME_STATUS:-running})"
  kill -9 "$GAME_PID" 2>/dev/null; wait "$GAME_PID" 2>/dev/null; GAME_PID=
done
exit $E2E_FAILED
