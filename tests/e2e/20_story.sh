# A story game as the kept recording story_level_1 plays it: the main menu,
# New Game and Start Game, the white fade, the level and wave banners, and the
# cells of wave 1 in view as the world moves. The pictures are the frames of
# exact ticks (--shot) in the window, so a busy machine cannot make them miss
# a moment. Played at 16 bits (the real lettering call) and at 32 bits (the
# game's own lettering).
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

start_display || exit 1
# The recording presses New Game and Start Game before its first tick: the
# frame of tick 0 is the main menu. The white fade peaks about half a second
# in, the banners hold from about 0.7 s to 2.6 s, and the two cells of wave 1
# are near the ship from the start.
for depth in 16 32; do
  tag=d$depth
  if ! shots_of "$KEPT_REPLAYS/story_level_1.qbreplay" "$depth" 0:${tag}_menu 27:${tag}_white_fade \
       100:${tag}_banners 130:${tag}_in_play_later; then
    fail "$tag: no pictures"; continue
  fi
  is_menu_colour "${tag}_menu" 225 150 && pass "$tag: tick 0 shows the main menu" ||
    fail "$tag: no main menu at tick 0: $(pixel "${tag}_menu" 225 150)"
  bright=$(brightness "${tag}_white_fade")
  [ "$bright" -gt 55 ] && pass "$tag: the game opens behind a white fade (brightness $bright)" ||
    fail "$tag: no white fade after Start Game (brightness $bright)"
  red=$(count_red "${tag}_banners" 190x40+220+138)
  cyan=$(count_cyan "${tag}_banners" 180x40+235+278)
  [ "$red" -gt 250 ] && pass "$tag: the red level banner is up ($red pixels)" ||
    fail "$tag: no level banner at (220..410, 140) ($red red pixels)"
  [ "$cyan" -gt 250 ] && pass "$tag: the cyan wave banner is up ($cyan pixels)" ||
    fail "$tag: no wave banner at (235..415, 280) ($cyan cyan pixels)"
  is_menu_colour "${tag}_banners" 225 150 && fail "$tag: the main menu is still shown" ||
    pass "$tag: the menus are closed"
  # The cells' reds fill far more of the view than the red veins of the
  # walls (about 1200 pixels of a screen) and the banner's letters.
  red=$(count_red "${tag}_banners" 640x480+0+0)
  [ "$red" -gt 2500 ] && pass "$tag: cells of wave 1 are in view ($red red pixels)" ||
    fail "$tag: no cells in view ($red red pixels)"
  moved=$(changed_pixels "${tag}_banners" "${tag}_in_play_later")
  [ "$moved" -gt 500 ] && pass "$tag: the world moves in play ($moved pixels changed)" ||
    fail "$tag: nothing moves in play ($moved pixels changed)"
done
exit $E2E_FAILED
