#!/usr/bin/env bash
# Checks the Debian package on a fresh Debian 12 system: makes a minimal
# bookworm root with mmdebstrap (from Debian's mirror), installs the package
# there with apt (which must find every dependency), then starts the game
# under Xvfb from a scratch folder, presses Exit and lists what it wrote.
# usage (as root): scripts/check-deb-fresh.sh build/quellbane_<version>_amd64.deb [ROOT]
set -euo pipefail
package=$(realpath "$1")
root=${2:-$(mktemp -d /tmp/quellbane-fresh.XXXX)}
command -v mmdebstrap >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends mmdebstrap
[ -x "$root/usr/bin/apt-get" ] ||
  mmdebstrap --variant=apt --include=xvfb,xdotool bookworm "$root" http://deb.debian.org/debian
cp "$package" "$root/tmp/quellbane.deb"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
chroot "$root" bash -s <<'INSIDE'
set -u
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends /tmp/quellbane.deb >/tmp/apt.log 2>&1 ||
  { cat /tmp/apt.log; exit 1; }
echo "installed: $(/usr/games/quellbane --version)"
Xvfb :5 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=:5
rm -rf /tmp/player /tmp/elsewhere && mkdir -p /tmp/player /tmp/elsewhere && cd /tmp/elsewhere
HOME=/tmp/player /usr/games/quellbane >/tmp/game.log 2>&1 &
game=$!
for _ in $(seq 200); do xdotool search --name '^Quellbane :: v2\.0$' >/dev/null 2>&1 && break; sleep 0.1; done
xdotool search --name '^Quellbane :: v2\.0$' >/dev/null 2>&1 && echo "window shown" || echo "NO WINDOW"
sleep 2
# "Exit" in the full-screen 640 x 480 picture in the middle of the screen.
xdotool mousemove 512 501; sleep 0.15; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
for _ in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
wait $game; echo "exit status $?"
echo "terminal output:"; cat /tmp/game.log
echo "files written:"; find /tmp/player /tmp/elsewhere -type f
kill $xvfb
INSIDE
