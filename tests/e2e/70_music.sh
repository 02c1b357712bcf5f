# The music as heard: captured through ALSA's file plugin while the game runs
# the main menu, a game and a long pause, over at least one loop of a track.
# The music never falls silent, under the pause menu or where a track joins
# its start again (at most 5 ms of silence anywhere after the first sound).
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT
c++ -O1 -o "$OUT_DIR/quiet_runs" "$(dirname "$0")/quiet_runs.cpp" ||
  { fail "cannot build the capture meter"; exit 1; }
# Every sound the game makes goes to a WAV file instead of a device. The file
# sink takes sound faster than real time, so the capture is longer than the run.
cat > "$OUT_DIR/asound.conf" <<CONF
pcm.!default { type plug slave { pcm "capture" format S16_LE rate 44100 channels 2 } }
pcm.capture { type file slave.pcm "discard" file "$OUT_DIR/music.wav" format "wav" }
pcm.discard { type null }
CONF
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:$OUT_DIR/asound.conf

in_menu() { shot "$1"; is_menu_colour "$1" 225 150; }
ships_up() { shot "$1"; is_menu_colour "$1" 240 400; }
in_game() { shot "$1"; ! is_menu_colour "$1" 225 150 && ! is_menu_colour "$1" 240 400; }
# The capture holds at least $1 seconds of 16-bit stereo sound at 44100 Hz.
captured() { [ "$(stat -c %s "$OUT_DIR/music.wav" 2>/dev/null || echo 0)" -ge $(( 44 + $1 * 44100 * 4 )) ]; }
# Waits up to $2 seconds for the capture to hold $1 seconds of sound.
wait_captured() {
  for _ in $(seq $(( $2 * 10 ))); do captured "$1" && return 0; sleep 0.1; done
  return 1
}

start_windowed_game 32 || exit 1
shot_until menu 20 in_menu || fail "no main menu"
# New Game
click_until 320 157 ships 20 ships_up || fail "no ship selection"
# Start Game
click_until 240 400 playing 20 in_game || fail "the game did not start"
press_key Escape  # the pause menu
shot_until paused 20 in_menu || fail "no pause menu"
# The pause menu's music runs on until the capture holds more than 50 s
# (past the end of a loop of its track).
wait_captured 52 180 || fail "the capture did not reach 52 s"
kill -INT "$GAME_PID"
wait_exit 30 || fail "the game did not end"
read -r seconds longest at < <("$OUT_DIR/quiet_runs" "$OUT_DIR/music.wav") ||
  { fail "nothing was heard"; exit 1; }
echo "captured ${seconds} s; longest silence after the first sound ${longest} ms at ${at} s"
awk -v s="$seconds" 'BEGIN { exit !(s >= 50) }' && pass "music captured for ${seconds} s" ||
  fail "only ${seconds} s captured"
awk -v l="$longest" 'BEGIN { exit !(l <= 5) }' && pass "no silence over 5 ms (longest ${longest} ms)" ||
  fail "${longest} ms of silence at ${at} s of the capture"
exit $E2E_FAILED
