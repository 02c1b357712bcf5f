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

start_windowed_game 32 || exit 1
sleep 4
click_at 320 157  # New Game
click_at 240 400  # Start Game
sleep 3
press_key Escape  # the pause menu
sleep 30
shot paused
kill -INT "$GAME_PID"
wait_exit 10 || fail "the game did not end"
read -r seconds longest at < <("$OUT_DIR/quiet_runs" "$OUT_DIR/music.wav") ||
  { fail "nothing was heard"; exit 1; }
echo "captured ${seconds} s; longest silence after the first sound ${longest} ms at ${at} s"
awk -v s="$seconds" 'BEGIN { exit !(s >= 50) }' && pass "music captured for ${seconds} s" ||
  fail "only ${seconds} s captured"
awk -v l="$longest" 'BEGIN { exit !(l <= 5) }' && pass "no silence over 5 ms (longest ${longest} ms)" ||
  fail "${longest} ms of silence at ${at} s of the capture"
exit $E2E_FAILED
