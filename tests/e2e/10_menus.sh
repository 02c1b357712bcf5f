# The front end driven by the mouse and keyboard. A colour depth of 15 in
# settings.cfg brings up the complaint box before the window opens; then the
# main menu over the drifting attract world, options (sound volume down twice, difficulty up
# once), credits, ship selection with a locked model, Escape back, and Exit,
# which ends the program and writes the changed settings in the exact form.
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT

# Pixels are looked up at points of the 640 x 480 picture.
pixel() { picture_pixel "$@"; }
# The greyed-out button body, grey 100.
is_disabled_grey() {
  read -r r g b <<<"$(pixel "$@")"
  [ "$r" -gt 85 ] && [ "$r" -lt 115 ] && [ $((r - g)) -le 8 ] && [ $((g - r)) -le 8 ] &&
    [ $((g - b)) -le 8 ] && [ $((b - g)) -le 8 ]
}
# check_shot NAME CHECK: screenshots until CHECK NAME holds (the screen the
# last click or key leads to is up), then counts its colours.
check_shot() {
  shot_until "$1" 20 "$2" || fail "$1: the screen did not show ($2)"
  local colours
  colours=$(colour_count "$1")
  [ "$colours" -gt 50 ] && pass "$1: screen drawn ($colours colours)" ||
    fail "$1: screen looks blank ($colours colours)"
}
# Moves the pointer out of the way, so no button is highlighted.
rest_pointer() { xdotool mousemove --window "$WINDOW" $((630 * SCALE)) $((20 * SCALE)); }
# The screens, each told by a few pixels: the main menu's "New Game" in the
# menu colour; the light label colour of the options' and ship selection's
# first row; their "Return"/"Start Game" buttons.
is_label_colour() {
  read -r r g b <<<"$(pixel "$@")"
  [ "$r" -ge 188 ] && [ "$r" -le 210 ] && [ "$g" -ge 125 ] && [ "$g" -le 150 ] && [ "$b" -lt 30 ]
}
main_menu_up() { is_menu_colour "$1" 225 150; }
options_up() { is_label_colour "$1" 225 150 && is_menu_colour "$1" 250 442 && ! is_menu_colour "$1" 240 400; }
credits_up() { is_menu_colour "$1" 250 442 && ! is_label_colour "$1" 225 150 && ! is_menu_colour "$1" 225 150; }
ships_up() { is_label_colour "$1" 225 150 && is_menu_colour "$1" 240 400; }
locked_up() { is_label_colour "$1" 225 150 && is_disabled_grey "$1" 240 400; }
# The attract world has moved since the screenshot main_menu.
drifted() {
  [ "$(compare -metric AE "$OUT_DIR/main_menu.png" "$OUT_DIR/$1.png" null: 2>&1 | awk '{print int($1)}')" -gt 1000 ]
}


start_display 24 || exit 1
make_workdir
printf 'ColourDepth=15\nFullscreen=0\n' > "$WORK_DIR/settings.cfg"
start_game

# Allegro shows its message with xmessage under X, and the game waits for
# "OK"; where xmessage is not installed the message goes to the terminal.
message="Erk, invalid colour depth. 16, 24, or 32, please. Setting to 16."
box=
for _ in $(seq 200); do
  box=$(xdotool search --class '^xmessage$' 2>/dev/null | head -n1)
  [ -n "$box" ] && break
  grep -qF "$message" "$OUT_DIR/game.log" && break
  sleep 0.1
done
if [ -n "$box" ]; then
  pass "the invalid colour depth is reported in a message box"
  import -window root "$OUT_DIR/colour_depth_message.png"
  xdotool search --name '^Quellbane :: v2\.0$' >/dev/null 2>&1 &&
    fail "the game window opened before the message was answered"
  xdotool mousemove --window "$box" 16 41; sleep 0.15
  xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
elif grep -qF "$message" "$OUT_DIR/game.log"; then
  pass "the invalid colour depth is reported on the terminal"
else
  fail "no message for ColourDepth=15"
fi

if ! wait_window 20; then
  fail "no window; game log:"; cat "$OUT_DIR/game.log"; exit 1
fi

size="$((640 * SCALE))x$((480 * SCALE))"
[ "$(window_size)" = "$size" ] && pass "window is $size" || fail "window is $(window_size), not $size"

# Main menu, no game running: "New Game" at (220, 145), Exit at (220, 345).
rest_pointer
check_shot main_menu main_menu_up
shot_until main_menu_later 20 drifted
changed=$(compare -metric AE "$OUT_DIR/main_menu.png" "$OUT_DIR/main_menu_later.png" null: 2>&1 |
  awk '{print int($1)}')
[ "$changed" -gt 1000 ] && pass "the attract world drifts behind the menu ($changed pixels)" ||
  fail "nothing moves behind the menu ($changed pixels changed)"
is_menu_colour main_menu 225 150 && pass "main menu buttons drawn" ||
  fail "no main menu button at (225, 150): $(pixel main_menu 225 150)"

# Game Options: sound volume "<" at (380, 213) twice, difficulty ">" at (552, 108) once.
click_at 320 257
rest_pointer
check_shot options options_up
click_at 389 225
click_at 389 225
click_at 561 120
rest_pointer
check_shot options_changed options_up
click_at 320 442  # Return to Main Menu
rest_pointer
shot_until main_menu_again 20 main_menu_up
is_menu_colour main_menu_again 225 150 && pass "back on the main menu" ||
  fail "not back on the main menu: $(pixel main_menu_again 225 150)"

# Credits and back.
click_at 320 307
rest_pointer
check_shot credits credits_up
click_at 310 437

# New Game: ship selection, then "Next" to the locked model 2.
click_at 320 157
rest_pointer
check_shot ship_selection ships_up
is_menu_colour ship_selection 240 400 && pass "Start Game enabled for model 1" ||
  fail "Start Game not enabled for model 1: $(pixel ship_selection 240 400)"
click_at 552 440
rest_pointer
check_shot ship_locked locked_up
is_disabled_grey ship_locked 240 400 && pass "Start Game greyed for a locked model" ||
  fail "Start Game not greyed for a locked model: $(pixel ship_locked 240 400)"

press_key Escape
rest_pointer
shot_until after_escape 20 main_menu_up
is_menu_colour after_escape 225 150 && pass "Escape leads back to the main menu" ||
  fail "Escape did not lead to the main menu: $(pixel after_escape 225 150)"

click_at 320 357  # Exit
if wait_exit 30; then
  [ "$GAME_STATUS" -eq 0 ] && pass "Exit ends the program with status 0" ||
    fail "exit status $GAME_STATUS"
else
  fail "the program did not end after Exit"
fi

expected=$(mktemp)
rule=$(printf '#%.0s' $(seq 75))
cat >"$expected" <<EOF
$rule
# Configuration values.
# DO NOT CHANGE UNLESS YOU KNOW WHAT YOU'RE DOING!
$rule

# Controls
Difficulty=3
AbsoluteControl=0
UseMouseWheel=1

# Audio
SfxVolume=78
MusicVolume=128

# Video
Fullscreen=0
ColourDepth=16
ParticleBlending=1
ShowMembranes=1
LightFlashes=1

# Display
WindowScale=0
FrameLimit=60

# Controls: keys (two scancodes), mouse button, gamepad button; 0 is none
ControlUp=84 23 0 0
ControlDown=85 19 0 0
ControlLeft=82 1 0 0
ControlRight=83 4 0 0
ControlFire=0 0 1 1
ControlNextWeapon=0 0 2 6
ControlPreviousWeapon=0 0 0 5
ControlWeapon1=28 0 0 0
ControlWeapon2=29 0 0 0
ControlWeapon3=30 0 0 0
ControlWeapon4=31 0 0 0
ControlWeapon5=32 0 0 0
ControlMenu=59 0 0 8
EOF
if cmp -s "$expected" "$WORK_DIR/settings.cfg"; then
  pass "settings.cfg holds the changed values in the exact form"
else
  fail "settings.cfg differs:"; diff "$expected" "$WORK_DIR/settings.cfg"
fi
rm -f "$expected"
ships=$(cat "$WORK_DIR/shipdata.cfg")
[[ "$ships" =~ ^Ships=[0-9]{5}$ ]] && [ "$(wc -c <"$WORK_DIR/shipdata.cfg")" -eq 11 ] &&
  pass "shipdata.cfg holds one code without a line break" || fail "shipdata.cfg: $ships"
ls "$WORK_DIR"/*.tmp >/dev/null 2>&1 && fail "a temporary file was left behind" ||
  pass "no temporary file left"
exit $E2E_FAILED
