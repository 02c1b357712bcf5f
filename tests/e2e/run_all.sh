#!/usr/bin/env bash
# Runs every end-to-end scenario (tests/e2e/[0-9]*.sh) against the built game.
# usage: run_all.sh RUN_DIR OUT_DIR [BUILD_DIR]
# BUILD_DIR (default: RUN_DIR/..) is what the installation and package scenarios install from.
set -u
mkdir -p "$2"
export RUN_DIR=$(cd "$1" && pwd)
export BUILD_DIR=$(cd "${3:-$1/..}" && pwd)
base=$(cd "$2" && pwd)
export OUT_DIR=$base
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "${base:?}"/*
status=0
# A scenario times what it sees against a game running in real time, and on
# a small machine the X server or the screenshot tools may now and then lag
# behind a moment it waits for (the banners of a new level, say). A failed
# scenario is run once more in a fresh folder; only a second failure fails.
run_scenario() {
  export OUT_DIR=$1
  rm -rf "$OUT_DIR" && mkdir -p "$OUT_DIR"
  timeout 240 bash "$2"
}
for scenario in "$here"/[0-9]*.sh; do
  name=$(basename "$scenario" .sh)
  echo "== $name"
  run_scenario "$base/$name" "$scenario" && continue
  echo "== $name failed (screenshots and logs in $base/$name.first); running it once more"
  rm -rf "$base/$name.first" && mv "$base/$name" "$base/$name.first"
  if ! run_scenario "$base/$name" "$scenario"; then
    echo "== $name FAILED twice (screenshots and logs in $base/$name)"
    status=1
  fi
done
exit $status
