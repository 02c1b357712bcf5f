#!/usr/bin/env bash
# Runs the end-to-end scenarios (tests/e2e/[0-9]*.sh) against the built game:
# every one in turn, or only SCENARIO (its name without .sh), or only the PART
# of it named (a scenario that has parts names them on a "# parts:" line and
# runs the part given as its argument, all of them without one). Each runs on
# a private X server of its own, so several can run side by side; the tests
# of the build run each scenario or part as a test of its own.
# usage: run_all.sh RUN_DIR OUT_DIR [BUILD_DIR [SCENARIO [PART]]]
# BUILD_DIR (default: RUN_DIR/..) is what the installation and package scenarios install from.
set -u
mkdir -p "$2"
export RUN_DIR=$(cd "$1" && pwd)
export BUILD_DIR=$(cd "${3:-$1/..}" && pwd)
base=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
only=${4:-} part=${5:-}
status=0
# Each scenario runs once: one that fails fails the run (its screenshots and
# logs are in OUT_DIR/<name>, or OUT_DIR/<name>-<part>).
for scenario in "$here"/[0-9]*.sh; do
  name=$(basename "$scenario" .sh)
  [ -n "$only" ] && [ "$name" != "$only" ] && continue
  label=$name${part:+-$part}
  echo "== $label"
  export OUT_DIR=$base/$label
  rm -rf "${OUT_DIR:?}" && mkdir -p "$OUT_DIR"
  if ! timeout 240 bash "$scenario" $part; then
    echo "== $label FAILED (screenshots and logs in $OUT_DIR)"
    status=1
  fi
done
[ -n "$only" ] && [ ! -f "$here/$only.sh" ] && { echo "no scenario $only"; status=1; }
exit $status
