# Helpers for the end-to-end tests: a private Xvfb display, the real game
# started in a scratch working directory, input through xdotool, screenshots.
# Sourced by each scenario; RUN_DIR (build/run) and OUT_DIR are set by run_all.sh.

E2E_FAILED=0
# A sound server left running on the machine would become ALSA's default
# device (its ALSA hook loads only while the server answers): the game would
# play there instead of saying it has no sound card, and the music scenario's
# capture would hear nothing. The scenarios see the machine without it.
export PULSE_SERVER=unix:/nonexistent
# The private screen's size, and the factor the game's window is expected to
# have on it; click_at and the scenarios' pixel look-ups take picture
# coordinates (640 x 480) and multiply them by SCALE.
SCREEN=${SCREEN:-1024x768}
SCALE=${SCALE:-1}
fail() { echo "FAIL: $*"; E2E_FAILED=1; }
pass() { echo "ok: $*"; }

# A private Xvfb on the first free display number, which Xvfb reports once it
# accepts connections; DISPLAY is exported only when the server answers.
# -noreset: by default an X server resets itself whenever its last client
# leaves, and a client connecting during that reset is dropped ("Connection
# reset by peer"; the game then says it found no display). Between two runs
# of the game, or between two screenshots, the server has no client at all.
start_display() {
  local fdfile display=
  fdfile=$(mktemp)
  Xvfb -displayfd 9 -screen 0 ${SCREEN}x${1:-24} -nolisten tcp -noreset 9>"$fdfile" >"$OUT_DIR/xvfb.log" 2>&1 &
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
  # Frames paced at 60 a second, as a screen's refresh would pace them: a game
  # drawing as fast as it can takes a whole core, and on two cores that
  # starves the X server and the screenshot tools these scenarios time by.
  printf 'Fullscreen=0\nColourDepth=%s\nFrameLimit=60\n' "$1" > "$WORK_DIR/settings.cfg"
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

# The kept recordings the scenarios take their pictures from.
KEPT_REPLAYS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/replays" && pwd)

# Waits up to $1 seconds for a line matching $2 in the game's log.
log_says() {
  local tries=$(( $1 * 10 ))
  for _ in $(seq "$tries"); do
    grep -q "$2" "$OUT_DIR/game.log" && return 0
    sleep 0.1
  done
  return 1
}

# shots_of RECORDING DEPTH TICK:NAME...: plays RECORDING in a window at
# colour depth DEPTH and writes the frame of each TICK as $OUT_DIR/NAME.png
# (--shot), so a picture shows the moment it names however busy the machine
# is. Needs the display; false, with the game's log, when a picture is missing.
shots_of() {
  local recording=$1 depth=$2 args=() wanted
  shift 2
  for wanted in "$@"; do args+=(--shot "${wanted%%:*}:$OUT_DIR/${wanted#*:}.png"); done
  local dir
  dir=$(mktemp -d "$OUT_DIR/shots.XXXX")
  ln -s "$RUN_DIR/Data" "$dir/Data"
  printf 'Fullscreen=0\nColourDepth=%s\n' "$depth" > "$dir/settings.cfg"
  if ! (cd "$dir" && timeout 120 "$RUN_DIR/quellbane" --play "$recording" "${args[@]}" \
        >"$OUT_DIR/shots.log" 2>&1); then
    echo "the pictures of $(basename "$recording") were not written:"; cat "$OUT_DIR/shots.log"
    return 1
  fi
  for wanted in "$@"; do
    [ -s "$OUT_DIR/${wanted#*:}.png" ] || { echo "no picture ${wanted#*:}"; return 1; }
  done
}

# Number of distinct colours in a screenshot.
colour_count() { convert "$OUT_DIR/$1.png" -format '%k' info:; }

window_size() { xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {print $2}'; }

# The game's own cursor in screenshot $1 at picture point ($2, $3): its four
# white arms, 3 to 7 pixels out from the point (drawCursor).
cursor_at() {
  local p format=
  for p in "$(($2 + 5)),$3" "$(($2 - 5)),$3" "$2,$(($3 + 5))" "$2,$(($3 - 5))"; do
    local x=$(( ${p%,*} * SCALE )) y=$(( ${p#*,} * SCALE ))
    format+="%[fx:int(255*min(p{$x,$y}.r,min(p{$x,$y}.g,p{$x,$y}.b)))] "
  done
  convert "$OUT_DIR/$1.png" -format "$format" info: | awk '{ for (i = 1; i <= 4; i++) if ($i <= 240) exit 1 }'
}
pointed() { cursor_at "$1" "$POINT_X" "$POINT_Y"; }
# Moves the pointer to picture point (X, Y) and waits until the game draws its
# cursor there: a click is only sent once the game has the pointer where the
# click goes (at start-up Allegro puts the pointer in the window's middle, and
# a move made before that is undone).
point_at() {
  POINT_X=$1 POINT_Y=$2
  xdotool mousemove --window "$WINDOW" $((POINT_X * SCALE)) $((POINT_Y * SCALE))
  shot_until pointer 20 pointed && return 0
  # Moved off and back once more, in case Allegro's start-up put the pointer
  # in the middle after the first move; a cursor that does not follow then
  # is a failure of its own.
  xdotool mousemove --window "$WINDOW" $((POINT_X * SCALE + 3)) $((POINT_Y * SCALE + 3))
  xdotool mousemove --window "$WINDOW" $((POINT_X * SCALE)) $((POINT_Y * SCALE))
  shot_until pointer 20 pointed && return 0
  fail "the game's cursor did not come to ($POINT_X, $POINT_Y)"
  return 1
}
# A press and release with time between, as a game polling mouse_b needs,
# once the game's cursor is at picture point (X, Y).
click_at() {
  point_at "$1" "$2"
  xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.15
}
# The same where the game draws no cursor of its own at the pointer (a
# playback draws the recording's).
click_blind() {
  xdotool mousemove --window "$WINDOW" $(($1 * SCALE)) $(($2 * SCALE)); sleep 0.15
  xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.15
}
# click_until X Y NAME SECONDS CHECK: presses the button at picture point
# (X, Y) and holds it down until "CHECK NAME" holds on a screenshot NAME (as
# shot_until), then lets it go. Only the frame in which the button goes down
# counts as a click, so holding it longer clicks nothing more; and a game
# starved of frames on a loaded machine cannot miss a press that is still
# down when it draws again.
click_until() {
  local x=$1 y=$2 status=0
  shift 2
  point_at "$x" "$y" || return 1
  xdotool mousedown 1
  shot_until "$@" || status=1
  xdotool mouseup 1; sleep 0.1
  return $status
}
press_key() { xdotool keydown "$1"; sleep "${2:-0.15}"; xdotool keyup "$1"; sleep 0.1; }

# Waits up to $2 seconds for a file matching the pattern $1 (a file written
# beside and renamed into place shows under its own name only when complete).
wait_file() {
  for _ in $(seq $(( $2 * 10 ))); do
    compgen -G "$1" >/dev/null && return 0
    sleep 0.1
  done
  return 1
}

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

# "r g b" of one pixel of a screenshot NAME, at its own pixel (X, Y).
screenshot_pixel() {
  local p="p{$2,$3}"
  local format="%[fx:int(255*$p.r)] %[fx:int(255*$p.g)] %[fx:int(255*$p.b)]"
  convert "$OUT_DIR/$1.png" -format "$format" info:
}
# The same at a point of the 640 x 480 picture in a window of factor SCALE.
picture_pixel() { screenshot_pixel "$1" $(($2 * SCALE)) $(($3 * SCALE)); }
# The pixel the colour checks below read; a scenario that works in picture
# coordinates redefines it as picture_pixel.
pixel() { screenshot_pixel "$@"; }
# The menu colour (170, 120, 0), allowing for 16-bit rounding.
is_menu_colour() {
  read -r r g b <<<"$(pixel "$@")"
  [ "$r" -gt 150 ] && [ "$r" -lt 190 ] && [ "$g" -gt 100 ] && [ "$g" -lt 140 ] && [ "$b" -lt 30 ]
}

# --- An installed program, started as a user would start it -------------
# With no settings it starts full screen: on a screen where the whole factor
# 1 fills 80 % of the height (800 x 600, say) its 640 x 480 picture sits in
# the middle, so clicks and pixels are offset to there.
SCREEN_X=$(( (${SCREEN%x*} - 640) / 2 ))
SCREEN_Y=$(( (${SCREEN#*x} - 480) / 2 ))
# The game's cursor at (POINT_X, POINT_Y) of the picture cut from the screen.
screen_pointed() { screen_shot "$1"; cursor_at "$1" "$POINT_X" "$POINT_Y"; }
# A click at picture point (X, Y) once the game draws its cursor there (see
# point_at: a move made before Allegro's start-up puts the pointer in the
# middle is undone).
screen_click() {
  POINT_X=$1 POINT_Y=$2
  xdotool mousemove $(( POINT_X + SCREEN_X )) $(( POINT_Y + SCREEN_Y ))
  if ! shot_until screen_pointer 20 screen_pointed; then
    xdotool mousemove $(( POINT_X + SCREEN_X + 3 )) $(( POINT_Y + SCREEN_Y + 3 ))
    xdotool mousemove $(( POINT_X + SCREEN_X )) $(( POINT_Y + SCREEN_Y ))
    shot_until screen_pointer 20 screen_pointed || fail "the game's cursor did not come to ($POINT_X, $POINT_Y)"
  fi
  xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.15
}
# A screenshot of the game's 640 x 480 picture cut from the whole screen.
screen_shot() {
  import -window root -crop "640x480+${SCREEN_X}+${SCREEN_Y}" +repage "$OUT_DIR/$1.png"
}

# start_installed PROGRAM [XDG_CONFIG_HOME]: starts PROGRAM from an empty
# working folder of its own (ELSEWHERE) with HOME an empty scratch folder
# (PLAYER_HOME) and XDG_CONFIG_HOME as given (unset when not given); waits for
# its window.
start_installed() {
  ELSEWHERE=$(mktemp -d "$OUT_DIR/elsewhere.XXXX")
  PLAYER_HOME=$(mktemp -d "$OUT_DIR/home.XXXX")
  if [ $# -ge 2 ]; then
    (cd "$ELSEWHERE" && HOME=$PLAYER_HOME XDG_CONFIG_HOME=$2 exec "$1" >"$OUT_DIR/game.log" 2>&1) &
  else
    (cd "$ELSEWHERE" && unset XDG_CONFIG_HOME && HOME=$PLAYER_HOME exec "$1" >"$OUT_DIR/game.log" 2>&1) &
  fi
  GAME_PID=$!
  wait_window 20 && return 0
  echo "no window; game log:"; cat "$OUT_DIR/game.log"
  return 1
}

# Exit from the main menu ("Exit" at (320, 357)); the program must end with 0.
exit_from_menu() {
  screen_click 320 357
  if wait_exit 10; then
    [ "$GAME_STATUS" -eq 0 ] && pass "$1: Exit ends the program with status 0" ||
      fail "$1: exit status $GAME_STATUS"
  else
    fail "$1: the program did not end after Exit"
  fi
}

# The terminal stays quiet: no alsa-lib lines, and on a machine with no sound
# card one line saying the game plays silently.
check_quiet_log() {
  grep -q '^ALSA lib' "$OUT_DIR/game.log" && fail "$1: alsa-lib noise on the terminal:" &&
    cat "$OUT_DIR/game.log"
  if ! grep -q '^ *[0-9]' /proc/asound/cards 2>/dev/null; then
    [ "$(grep -c 'playing silently' "$OUT_DIR/game.log")" -eq 1 ] &&
      pass "$1: one line says the game plays silently" ||
      { fail "$1: no single 'playing silently' line:"; cat "$OUT_DIR/game.log"; }
  fi
}

prefix_listing() { find "$1" -printf '%p %T@ %s\n' | sort; }

# A whole session with the program installed under PREFIX: the menu shows,
# the sound volume goes down twice in Game Options, Exit; the settings are
# then in CONFIG/quellbane and nothing was written in the working folder,
# the home folder or anywhere under PREFIX.
# usage: installed_session LABEL PROGRAM PREFIX CONFIG
installed_session() {
  local label=$1 program=$2 prefix=$3 config=$4 marker
  # Every path under the prefix with its time and size, to compare after.
  marker=$(mktemp "$OUT_DIR/before.XXXX")
  prefix_listing "$prefix" > "$marker"
  start_installed "$program" "$config" || { fail "$label: no window"; return 1; }
  shot_until "$label-menu" 20 is_main_menu && pass "$label: the main menu shows" ||
    fail "$label: no main menu: $(pixel "$label-menu" 225 150)"
  screen_click 320 257  # Game Options
  shot_until "$label-options" 20 is_options || fail "$label: no Game Options page"
  # The sound volume down twice (a step too small to change the percentage
  # shown; the saved settings show it).
  screen_click 389 225
  screen_click 389 225
  screen_click 320 442  # Return to Main Menu
  shot_until "$label-menu-again" 20 is_main_menu || fail "$label: not back in the main menu"
  exit_from_menu "$label"
  check_quiet_log "$label"
  local settings=$config/quellbane/settings.cfg
  if [ -f "$settings" ] && grep -qx 'SfxVolume=78' "$settings"; then
    pass "$label: settings.cfg with the changed volume is in the config folder"
  else
    fail "$label: no changed settings.cfg in $config/quellbane:"; ls -la "$config" "$config/quellbane"
  fi
  [ -f "$config/quellbane/shipdata.cfg" ] && pass "$label: shipdata.cfg is in the config folder" ||
    fail "$label: no shipdata.cfg in the config folder"
  [ "$(stat -c %a "$config/quellbane")" = 700 ] && pass "$label: the config folder is private" ||
    fail "$label: config folder mode $(stat -c %a "$config/quellbane")"
  [ -z "$(ls -A "$ELSEWHERE")" ] && pass "$label: nothing written in the working folder" ||
    fail "$label: written in the working folder: $(ls -A "$ELSEWHERE")"
  [ -z "$(ls -A "$PLAYER_HOME")" ] && pass "$label: nothing written in HOME" ||
    fail "$label: written in HOME: $(ls -A "$PLAYER_HOME")"
  local written
  written=$(prefix_listing "$prefix" | diff "$marker" - | sed -n 's/^[<>] //p' | head -n 5)
  [ -z "$written" ] && pass "$label: nothing written beside the program or its data" ||
    fail "$label: written under the prefix: $written"
}
is_main_menu() { screen_shot "$1"; is_menu_colour "$1" 225 150 && ! is_menu_colour "$1" 250 442; }
# Game Options: its "Return to Main Menu" button, and no main menu.
is_options() { screen_shot "$1"; is_menu_colour "$1" 250 442 && ! is_menu_colour "$1" 225 150; }
