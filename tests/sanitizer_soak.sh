#!/usr/bin/env bash
# One slice of the soak under AddressSanitizer and UndefinedBehaviorSanitizer:
# runs the soak binary (built with both sanitizers, see CMakeLists.txt) on the
# tests FILTER names, with the built game's Data and, for the many-seed soak,
# the seeds FIRST-LAST at TICKS ticks each; fails on any sanitizer report.
# usage: sanitizer_soak.sh SOAK_BINARY RUN_DIR OUT_DIR FILTER [FIRST-LAST [TICKS]]
set -euo pipefail
binary=$1 run_dir=$2 out=$3 filter=$4 seeds=${5:-} ticks=${6:-4000}
mkdir -p "$out"
out=$(cd "$out" && pwd)
log=$out/soak.log
# A folder of its own beside a link to the Data: a won ship is saved at once,
# and must not land in the run folder.
data=$(cd "$run_dir" && pwd)/Data
rm -rf "$out/work" && mkdir "$out/work" && ln -s "$data" "$out/work/Data"
cd "$out/work"
# Allegro keeps its memory until exit: leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
if [ -n "$seeds" ]; then export QUELLBANE_SOAK_SEEDS=$seeds QUELLBANE_SOAK_TICKS=$ticks; fi
status=0
"$binary" --gtest_filter="$filter" >"$log" 2>&1 || status=$?
grep -E '^\[ (soak|progress) \]|tests? ran|PASSED|FAILED' "$log" || true
reports=$(grep -c -E 'runtime error:|ERROR: AddressSanitizer' "$log" || true)
echo "sanitizer reports: $reports"
if [ "$reports" -ne 0 ]; then grep -E -A8 'runtime error:|ERROR: AddressSanitizer' "$log" | head -80; exit 1; fi
# A filter that matched nothing ran nothing: that is no pass.
grep -q '^\[  PASSED  \] [1-9]' "$log" || { echo "no test ran for $filter"; tail -20 "$log"; exit 1; }
exit $status
