# Helpers for the end-to-end tests: a private Xvfb display, the real game
# started in a scratch working directory, input through xdotool, screenshots.
# Sourced by each scenario; RUN_DIR (build/run) and OUT_DIR are set by run_all.sh.

E2E_FAILED=0
# The private screen's size, and the factor the game's window is expected to
# have on it; click_at and the scenarios' pixel look-ups take picture
# coordinates (640 x 480) and multiply them by SCALE.
SCREEN=${SCREEN:-1024x768}
SCALE=${SCALE:-1}
fail() { echo "FAIL: $*"; E2E_FAILED=1; }
pass() { echo "ok: $*"; }

# A private Xvfb on the first free display number, which Xvfb reports once it
# accepts connections; DISPLAY is exported only when the server answers.
start_display() {
  local fdfile display=
  fdfile=$(mktemp)
  Xvfb -displayfd 9 -screen 0 ${SCREEN}x${1:-24} -nolisten tcp 9>"$fdfile" >"$OUT_DIR/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 300); do
    display=$(head -n1 "$fdfile")
    [ -n "$display" ] && DISPLAY=:$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
    display=
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$fdfile"
  if [ -z "$display" ]; then
    echo "Xvfb did not start; its log:"; cat "$OUT_DIR/xvfb.log"
    return 1
  fi
  export DISPLAY=:$display
}

stop_display() {
  [ -n "${GAME_PID:-}" ] && kill -0 "$GAME_PID" 2>/dev/null && kill -9 "$GAME_PID" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  return 0
}

# A working directory of its own for the game, holding Data/ and whatever
# settings files the scenario puts there.
make_workdir() {
  WORK_DIR=$(mktemp -d "$OUT_DIR/work.XXXX")
  ln -s "$RUN_DIR/Data" "$WORK_DIR/Data"
}

start_game() {
  (cd "$WORK_DIR" && exec "$RUN_DIR/quellbane" >"$OUT_DIR/game.log" 2>&1) &
  GAME_PID=$!
}

# A fresh display and working directory, the game started in a window at
# colour depth $1, and its window awaited; on failure the game log is shown.
start_windowed_game() {
  start_display || return 1
  make_workdir
  printf 'Fullscreen=0\nColourDepth=%s\n' "$1" > "$WORK_DIR/settings.cfg"
  start_game
  wait_window 20 && return 0
  echo "no window; game log:"; cat "$OUT_DIR/game.log"
  return 1
}

# Waits up to $1 seconds for the game's window; sets WINDOW.
wait_window() {
  WINDOW=
  local tries=$(( ${1:-20} * 10 ))
  for _ in $(seq "$tries"); do
    WINDOW=$(xdotool search --name '^Quellbane :: v2\.0$' 2>/dev/null | head -n1)
    [ -n "$WINDOW" ] && { xdotool windowfocus --sync "$WINDOW" 2>/dev/null; return 0; }
    kill -0 "$GAME_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# A screenshot of the game's window; when the window itself cannot be read
# (a full-screen mode), the same area is cut from the root window.
shot() {
  import -window "$WINDOW" "$OUT_DIR/$1.png" 2>/dev/null && return 0
  local x y w h
  eval "$(xdotool getwindowgeometry --shell "$WINDOW" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p')"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$OUT_DIR/$1.png"
}

# Screenshots NAME again and again for up to $2 seconds until the command
# "$3 NAME" succeeds; a loaded machine may draw a frame late, so scenarios
# wait for what they expect instead of guessing when it shows.
shot_until() {
  local name=$1 until=$(( $(date +%s%N) + ${2%.*}000000000 )) check=$3
  while :; do
    shot "$name"
    "$check" "$name" && return 0
    [ "$(date +%s%N)" -ge "$until" ] && return 1
  done
}

# Number of distinct colours in a screenshot.
colour_count() { convert "$OUT_DIR/$1.png" -format '%k' info:; }

window_size() { xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {print $2}'; }

# A press and release with time between, as a game polling mouse_b needs.
click_at() {
  xdotool mousemove --window "$WINDOW" $(($1 * SCALE)) $(($2 * SCALE)); sleep 0.15
  xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.15
}
press_key() { xdotool keydown "$1"; sleep "${2:-0.15}"; xdotool keyup "$1"; sleep 0.1; }

# Waits up to $1 seconds for the game to end by itself; sets GAME_STATUS.
wait_exit() {
  local tries=$(( ${1:-10} * 10 ))
  for _ in $(seq "$tries"); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID"; GAME_STATUS=$?; GAME_PID=; return 0
    fi
    sleep 0.1
  done
  return 1
}
