# A survival game from the main menu: "Survival Mode", "Start Game" with model
# 1, then the in-game display (both bars in their grey frames, the survival
# time running, the wave-time gauge in its red frame) and the minimap in the
# top-right corner with the attract world's walls in blue; Escape opens the
# menu over the frozen game, and its Exit ends the program. Played at 16 and
# at 32 bits.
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

play_survival() {
  local depth=$1 tag=$2
  if ! start_windowed_game "$depth"; then
    fail "$tag: no window"; stop_display; return
  fi
  sleep 1
  click_at 320 207  # Survival Mode
  sleep 0.5
  click_at 315 407  # Start Game
  xdotool mousemove --window "$WINDOW" 320 240
  sleep 3
  shot "${tag}_survival"
  local s=${tag}_survival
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
  sleep 2
  shot "${tag}_later"
  local changed
  changed=$(area_changes "$s" "${tag}_later" 40x8+410+456)
  [ "$changed" -gt 0 ] && pass "$tag: the survival time runs ($changed pixels changed)" ||
    fail "$tag: the survival time stands still"

  press_key Escape
  sleep 0.5
  # New Game would lose the running game, so it asks; Escape is "No".
  click_at 320 187  # New Game, below "Resume Game"
  asking() { is_menu_colour "$1" 200 260; }
  shot_until "${tag}_asking" 5 asking && pass "$tag: New Game during a game asks first" ||
    fail "$tag: no \"Are you sure?\" box"
  press_key Escape
  back_in_menu() { is_menu_colour "$1" 226 148; }
  shot_until "${tag}_answered" 5 back_in_menu && pass "$tag: Escape answers No, the menu is back" ||
    fail "$tag: not back in the menu after Escape"
  click_at 320 387  # Exit, below "Resume Game": the game is kept, so at once
  if wait_exit 10; then
    [ "$GAME_STATUS" -eq 0 ] && pass "$tag: Exit ends the program" ||
      fail "$tag: exit status $GAME_STATUS"
  else
    fail "$tag: the program did not end after Exit"
  fi
  stop_display
}

play_survival 16 depth16
play_survival 32 depth32
exit $E2E_FAILED
