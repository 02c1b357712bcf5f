# A story game from the menus: New Game, Start Game, the white fade, the
# level and wave banners, the ship's arrival and the cells of wave 1 around
# it. Played at 16 bits (the real lettering call) and at 32 bits (the game's
# own lettering).
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT

# Mean brightness of a screenshot, 0 to 100.
brightness() { convert "$OUT_DIR/$1.png" -colorspace Gray -format '%[fx:int(100*mean)]' info:; }
# Pixels of a screenshot area (w x h + x + y) whose colour is strongly of
# one channel: red (r > 150, g and b < 110) or cyan (g, b > 150, r < 110).
count_red() {
  convert "$OUT_DIR/$1.png" -crop "$2" +repage -fx 'r>0.59 && g<0.43 && b<0.43 ? 1 : 0' \
    -format '%[fx:int(mean*w*h)]' info:
}
count_cyan() {
  convert "$OUT_DIR/$1.png" -crop "$2" +repage -fx 'g>0.59 && b>0.59 && r<0.43 ? 1 : 0' \
    -format '%[fx:int(mean*w*h)]' info:
}
changed_pixels() {
  compare -metric AE "$OUT_DIR/$1.png" "$OUT_DIR/$2.png" null: 2>&1 | awk '{print int($1)}'
}

is_white() { [ "$(brightness "$1")" -gt 55 ]; }
banners_up() {
  [ "$(count_red "$1" 190x40+220+138)" -gt 250 ] && [ "$(count_cyan "$1" 180x40+235+278)" -gt 250 ]
}
cells_in_view() { [ "$(count_red "$1" 640x480+0+0)" -gt 2500 ]; }

play_story() {
  local depth=$1 tag=$2
  if ! start_windowed_game "$depth"; then
    fail "$tag: no window"; stop_display; return
  fi
  sleep 1
  click_at 320 157  # New Game
  xdotool mousemove --window "$WINDOW" 630 20; sleep 0.5
  shot "${tag}_ship_selection"

  # Start Game: the menus close at the press and the white fade rises and
  # falls within about 0.9 s.
  xdotool mousemove --window "$WINDOW" 315 407; sleep 0.2
  xdotool mousedown 1
  shot_until "${tag}_white_fade" 2 is_white
  local bright
  bright=$(brightness "${tag}_white_fade")
  xdotool mouseup 1
  xdotool mousemove --window "$WINDOW" 600 240
  [ "$bright" -gt 55 ] && pass "$tag: the game opens behind a white fade (brightness $bright)" ||
    fail "$tag: no white fade after Start Game (brightness $bright)"

  # The banners hold from about 0.7 s to 2.6 s after the start.
  shot_until "${tag}_banners" 4 banners_up
  local red cyan
  red=$(count_red "${tag}_banners" 190x40+220+138)
  cyan=$(count_cyan "${tag}_banners" 180x40+235+278)
  [ "$red" -gt 250 ] && pass "$tag: the red level banner is up ($red pixels)" ||
    fail "$tag: no level banner at (220..410, 140) ($red red pixels)"
  [ "$cyan" -gt 250 ] && pass "$tag: the cyan wave banner is up ($cyan pixels)" ||
    fail "$tag: no wave banner at (235..415, 280) ($cyan cyan pixels)"
  read -r r g b <<<"$(pixel "${tag}_banners" 225 150)"
  [ "$r" -gt 150 ] && [ "$g" -gt 100 ] && [ "$b" -lt 30 ] &&
    fail "$tag: the main menu is still shown" || pass "$tag: the menus are closed"

  # The ship arrives 4 seconds after the start; wave 1's first group is made
  # within 200 pixels of its arrival point, and its red and orange cells
  # fill far more of the view than the red veins of the walls (about 1200
  # pixels of a screen).
  sleep 1.5
  shot "${tag}_arriving"
  sleep 1
  shot_until "${tag}_in_play" 8 cells_in_view
  red=$(count_red "${tag}_in_play" 640x480+0+0)
  sleep 0.5
  shot "${tag}_in_play_later"
  [ "$red" -gt 2500 ] && pass "$tag: cells of wave 1 are in view ($red red pixels)" ||
    fail "$tag: no cells in view ($red red pixels)"
  local moved
  moved=$(changed_pixels "${tag}_in_play" "${tag}_in_play_later")
  [ "$moved" -gt 500 ] && pass "$tag: the world moves in play ($moved pixels changed)" ||
    fail "$tag: nothing moves in play ($moved pixels changed)"
  kill -0 "$GAME_PID" 2>/dev/null && pass "$tag: still running" || fail "$tag: the game ended"
  kill "$GAME_PID" 2>/dev/null
  stop_display
  XVFB_PID=
  GAME_PID=
}

play_story 16 d16
play_story 32 d32
exit $E2E_FAILED
