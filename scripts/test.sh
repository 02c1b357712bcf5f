#!/usr/bin/env bash
# Sets everything up, then runs every test: the unit tests, the end-to-end
# tests of the real program in a window on a private X server, and the checks
# of an installation and of the Debian package. Prints one line per step, a
# count of the tests done while they run, the whole output of every test that
# fails as it fails, and the summary; all of ctest's output goes to
# build/test.log. Exits non-zero when a test failed or ctest could not run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test

log=build/test.log
total=$(ctest --test-dir build -N | sed -n 's/^Total Tests: //p')
echo "Running ${total:-0} tests (the full output goes to $PWD/$log)"
# On a terminal the count is one line kept up to date; elsewhere (a CI log)
# a line at each quarter.
tty=0
[ -t 1 ] && tty=1
set +e
ctest --test-dir build --output-on-failure -j"$(nproc)" 2>&1 | tee "$log" | awk -v total="${total:-0}" -v tty="$tty" '
  function endCount() { if (tty && shown) { printf "\n"; shown = 0 } }
  function count() {
    if (tty) { printf "\r%d/%d tests done, %d failed", done, total, failed; shown = 1 }
    else if (total > 0 && done * 4 >= quarter * total) {
      printf "%d/%d tests done, %d failed\n", done, total, failed
      while (done * 4 >= quarter * total) quarter++
    }
    fflush()
  }
  BEGIN { quarter = 1 }
  summary { print; next }
  /^ +Start +[0-9]+: / { inFailure = 0; next }
  /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
    done++
    inFailure = 0
    if ($0 ~ /\*\*\*Skipped/) skipped++
    else if ($0 !~ / Passed +[0-9.]+ sec$/) {
      failed++
      inFailure = 1
      endCount()
      print "---- FAILED: " $0
    }
    else passed++
    count()
    next
  }
  /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ {
    endCount()
    summary = 1
    print
    next
  }
  inFailure { print }
  END {
    endCount()
    if (!summary) print "ctest stopped before its summary; see the full output"
    printf "%d passed, %d failed, %d skipped\n", passed, failed, skipped
  }'
status=${PIPESTATUS[0]}
exit "$status"
