#!/usr/bin/env bash
# Runs every end-to-end scenario (tests/e2e/[0-9]*.sh) against the built game.
# usage: run_all.sh RUN_DIR OUT_DIR
set -u
export RUN_DIR=$1
export OUT_DIR=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$OUT_DIR"; mkdir -p "$OUT_DIR"
status=0
for scenario in "$here"/[0-9]*.sh; do
  name=$(basename "$scenario" .sh)
  export OUT_DIR=$2/$name
  mkdir -p "$OUT_DIR"
  echo "== $name"
  if ! timeout 240 bash "$scenario"; then
    echo "== $name FAILED (screenshots and logs in $OUT_DIR)"
    status=1
  fi
done
exit $status
