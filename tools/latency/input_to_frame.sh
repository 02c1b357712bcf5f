#!/usr/bin/env bash
# The delay from a key press to the frame that shows it, on a private Xvfb:
# starts the game in RUN_DIR in a window (DEPTH bits, factor SCALE), begins a
# story game, and has input_to_frame press Escape COUNT times, printing each
# delay in milliseconds. CORE pins the game and the X server to one core,
# PROBE_CORE the probe to another (both optional).
# usage: input_to_frame.sh RUN_DIR DEPTH SCALE COUNT [FRAMELIMIT]
set -u
RUN=$(cd "$1" && pwd); DEPTH=$2; SC=$3; N=$4; FL=${5:-}
pin() { if [ -n "${1:-}" ]; then echo "taskset -c $1"; fi; }
probe=${PROBE:-$RUN/input_to_frame}
W=$(mktemp -d); ln -s "$RUN/Data" "$W/Data"
printf 'Fullscreen=0\nColourDepth=%s\nWindowScale=%s\n' "$DEPTH" "$SC" > "$W/settings.cfg"
[ -n "$FL" ] && echo "FrameLimit=$FL" >> "$W/settings.cfg"
fd=$(mktemp)
$(pin "${CORE:-}") Xvfb -displayfd 9 -screen 0 2048x1536x24 -nolisten tcp 9>"$fd" >/dev/null 2>&1 &
XP=$!
for _ in $(seq 100); do d=$(head -n1 "$fd"); [ -n "$d" ] && break; sleep 0.1; done
export DISPLAY=:$d
(cd "$W" && HOME=$W exec $(pin "${CORE:-}") "$RUN/quellbane" >/dev/null 2>&1) &
GP=$!
for _ in $(seq 100); do
  WIN=$(xdotool search --name '^Quellbane :: v2\.0$' 2>/dev/null | head -n1); [ -n "$WIN" ] && break; sleep 0.1
done
xdotool windowfocus --sync "$WIN"
sleep 1
click() { xdotool mousemove --window "$WIN" $(($1 * SC)) $(($2 * SC)); sleep 0.15; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.5; }
menu_shown() { import -window "$WIN" -crop 1x1+$((225 * SC))+$((150 * SC)) txt:- 2>/dev/null | tail -n1 | grep -qE '#A[89A]7800'; }
# New Game, then Start Game; once more if a click was lost on the way.
for _ in 1 2 3; do click 320 157; click 315 407; sleep 1; menu_shown || break; done
xdotool mousemove --window "$WIN" $((600 * SC)) $((240 * SC))
sleep 2
$(pin "${PROBE_CORE:-}") "$probe" "$WIN" "$N" "$SC"
kill "$GP"; sleep 0.5; kill -9 "$GP" 2>/dev/null; kill "$XP"; wait 2>/dev/null; rm -rf "$W" "$fd"
