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
# Each scenario runs once: one that fails fails the run (its screenshots and
# logs are in OUT_DIR/<name>).
for scenario in "$here"/[0-9]*.sh; do
  name=$(basename "$scenario" .sh)
  echo "== $name"
  export OUT_DIR=$base/$name
  mkdir -p "$OUT_DIR"
  if ! timeout 240 bash "$scenario"; then
    echo "== $name FAILED (screenshots and logs in $OUT_DIR)"
    status=1
  fi
done
exit $status
