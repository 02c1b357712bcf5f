#!/usr/bin/env bash
# The soak under AddressSanitizer and UndefinedBehaviorSanitizer: compiles the
# game's library, the soak test and its support once more with both
# sanitizers (only these, to keep the run to a few minutes on two cores),
# plays the soak games over many seeds with the built game's Data and the
# recordings at the edges of what the replay reader lets through, and
# fails on any sanitizer report.
# usage: sanitizer_soak.sh SOURCE_DIR OUT_DIR RUN_DIR [SEEDS [TICKS]]
set -euo pipefail
source_dir=$(cd "$1" && pwd) out=$2 run_dir=$3 seeds=${4:-1-40} ticks=${5:-4000}
# A fresh object folder: no object is left from a file since moved or removed.
rm -rf "$out/obj" && mkdir -p "$out/obj"
out=$(cd "$out" && pwd)
flags="-std=c++20 -O1 -g -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize=vptr"
includes="-I$source_dir/src -I$source_dir/tests $(pkg-config --cflags allegro libmpg123 alsa zlib x11 libpng)"
cd "$source_dir"
sources=$( (ls src/*/*.cpp | grep -v '^src/app/main\.cpp$'; ls tests/support/*.cpp; echo tests/game_soak_test.cpp; echo tests/hostile_recording_test.cpp) )
export flags includes out
echo "$sources" | xargs -P "$(nproc)" -I{} sh -c \
  'c++ $flags $includes -c "{}" -o "$out/obj/$(echo "{}" | tr / _).o" 2>>"$out/build.log"' ||
  { tail -40 "$out/build.log"; exit 1; }
c++ -fsanitize=address,undefined -o "$out/soak_tests" "$out"/obj/*.o -lgtest_main -lgtest \
  $(pkg-config --libs allegro libmpg123 alsa zlib x11 libpng) -pthread -lm

log=$out/soak.log
# A folder of its own beside a link to the Data: a won ship is saved at once,
# and must not land in the run folder.
data=$(cd "$run_dir" && pwd)/Data
rm -rf "$out/work" && mkdir "$out/work" && ln -s "$data" "$out/work/Data"
cd "$out/work"
# Allegro keeps its memory until exit: leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
export QUELLBANE_SOAK_SEEDS=$seeds QUELLBANE_SOAK_TICKS=$ticks
status=0
"$out/soak_tests" --gtest_filter='Soak.*:HostileRecordings.*' >"$log" 2>&1 || status=$?
grep -E '^\[ (soak|progress) \]|tests? ran|PASSED|FAILED' "$log" || true
reports=$(grep -c -E 'runtime error:|ERROR: AddressSanitizer' "$log" || true)
echo "sanitizer reports: $reports"
if [ "$reports" -ne 0 ]; then grep -E -A8 'runtime error:|ERROR: AddressSanitizer' "$log" | head -80; exit 1; fi
exit $status
