# A survival game: the kept recording survival_wave_11 gives the in-game
# display (both bars in their grey frames, the survival time running, the
# wave-time gauge in its red frame) and the minimap in the top-right corner
# with the attract world's walls in blue, as the frames of exact ticks
# (--shot). Then the live window: "Survival Mode", "Start Game" with model 1,
# Escape opens the menu over the frozen game, and its Exit ends the program.
# Played at 16 and at 32 bits; every live step waits for the pixel it needs.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT

# A grey of about `level` (within 6, for 16-bit rounding).
is_grey() {
  read -r r g b <<<"$(pixel "$1" "$2" "$3")"
  local level=$4
  [ $((r - level)) -le 6 ] && [ $((level - r)) -le 6 ] && [ $((g - r)) -le 6 ] &&
    [ $((r - g)) -le 6 ] && [ $((b - r)) -le 6 ] && [ $((r - b)) -le 6 ]
}
is_red() {
  read -r r g b <<<"$(pixel "$@")"
  [ "$r" -gt 240 ] && [ "$g" -lt 16 ] && [ "$b" -lt 16 ]
}
# Pixels of an area (w x h + x + y) in the minimap's light wall blue (120, 120, 230).
count_wall_blue() {
  convert "$OUT_DIR/$1.png" -crop "$2" +repage -fx 'b>0.84 && r>0.4 && r<0.55 && g>0.4 && g<0.55 ? 1 : 0' \
    -format '%[fx:int(mean*w*h)]' info:
}
# Pixel differences of one area between two screenshots.
area_changes() {
  convert "$OUT_DIR/$1.png" -crop "$3" +repage "$OUT_DIR/$1_area.png"
  convert "$OUT_DIR/$2.png" -crop "$3" +repage "$OUT_DIR/$2_area.png"
  compare -metric AE "$OUT_DIR/$1_area.png" "$OUT_DIR/$2_area.png" null: 2>&1 |
    awk '{print int($1)}'
}

in_menu() { shot "$1"; is_menu_colour "$1" 225 150; }
# The game's top bar in its grey frame, and no menu.
in_game() { shot "$1"; is_grey "$1" 300 2 230 && ! is_menu_colour "$1" 225 150; }
ship_selection_up() { shot "$1"; is_menu_colour "$1" 240 400; }

check_display() {
  local tag=$1 s=${1}_survival
  for bar in 0 448; do
    is_grey "$s" 300 $((bar + 2)) 230 && is_grey "$s" 300 $((bar + 1)) 180 &&
      is_grey "$s" 300 "$bar" 130 && pass "$tag: bar at $bar framed in grey" ||
      fail "$tag: bar at $bar: $(pixel "$s" 300 $((bar + 2))) / $(pixel "$s" 300 "$bar")"
  done
  is_grey "$s" 638 75 130 && is_grey "$s" 639 75 180 && pass "$tag: minimap framed top right" ||
    fail "$tag: no minimap frame at (638, 75): $(pixel "$s" 638 75)"
  local blue
  blue=$(count_wall_blue "$s" 150x150+488+0)
  [ "$blue" -gt 1000 ] && pass "$tag: the map's walls in a light tone of the attract world's blue ($blue pixels)" ||
    fail "$tag: only $blue blue wall pixels on the map"
  is_red "$s" 450 476 && is_red "$s" 600 460 && pass "$tag: wave-time gauge in its red frame" ||
    fail "$tag: no red gauge frame: $(pixel "$s" 450 476)"
  local changed
  changed=$(area_changes "$s" "${tag}_later" 40x8+410+456)
  [ "$changed" -gt 0 ] && pass "$tag: the survival time runs ($changed pixels changed)" ||
    fail "$tag: the survival time stands still"
}

play_survival() {
  local depth=$1 tag=$2
  # Three seconds into the game, and two seconds later.
  if shots_of "$KEPT_REPLAYS/survival_wave_11.qbreplay" "$depth" 180:${tag}_survival 300:${tag}_later; then
    check_display "$tag"
  else
    fail "$tag: no pictures"
  fi

  make_workdir
  printf 'Fullscreen=0\nColourDepth=%s\nFrameLimit=60\n' "$depth" > "$WORK_DIR/settings.cfg"
  start_game
  if ! wait_window 20; then
    fail "$tag: no window"; cat "$OUT_DIR/game.log"; return
  fi
  shot_until "${tag}_menu" 20 in_menu || fail "$tag: no main menu"
  # Survival Mode
  click_until 320 207 "${tag}_ships" 20 ship_selection_up || fail "$tag: no ship selection"
  click_at 315 407  # Start Game
  xdotool mousemove --window "$WINDOW" 320 240
  shot_until "${tag}_playing" 20 in_game || fail "$tag: the game did not start"
  press_key Escape
  shot_until "${tag}_paused" 20 in_menu && pass "$tag: Escape opens the menu over the game" ||
    fail "$tag: no menu after Escape"
  # New Game would lose the running game, so it asks; Escape is "No".
  click_at 320 187  # New Game, below "Resume Game"
  asking() { is_menu_colour "$1" 200 260; }
  shot_until "${tag}_asking" 20 asking && pass "$tag: New Game during a game asks first" ||
    fail "$tag: no \"Are you sure?\" box"
  press_key Escape
  back_in_menu() { is_menu_colour "$1" 226 148; }
  shot_until "${tag}_answered" 20 back_in_menu && pass "$tag: Escape answers No, the menu is back" ||
    fail "$tag: not back in the menu after Escape"
  click_at 320 387  # Exit, below "Resume Game": the game is kept, so at once
  if wait_exit 30; then
    [ "$GAME_STATUS" -eq 0 ] && pass "$tag: Exit ends the program" ||
      fail "$tag: exit status $GAME_STATUS"
  else
    fail "$tag: the program did not end after Exit"
  fi
  GAME_PID=
}

start_display || exit 1
play_survival 16 depth16
play_survival 32 depth32
exit $E2E_FAILED
