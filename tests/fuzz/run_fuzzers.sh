#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan, UBSan, libFuzzer) in a folder of
# their own, plays every kept crashing input of each once, then fuzzes each
# target for SECONDS from its seed corpus and prints the runs and time. Fails
# on any crash, sanitizer report or leak of time; a new crashing input is
# left in OUT/artifacts, to be kept in tests/fuzz/regressions/<target>/.
# usage: run_fuzzers.sh SOURCE_DIR OUT_DIR [SECONDS]
set -euo pipefail
source_dir=$(cd "$1" && pwd) seconds=${3:-12}
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$source_dir/tests/fuzz
log=$out/build.log
if ! { cmake -S "$source_dir" -B "$out/build" -DQUELLBANE_FUZZERS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" &&
       cmake --build "$out/build" -j"$(nproc)"; } >"$log" 2>&1; then
  tail -40 "$log"; exit 1
fi
# Allegro keeps its memory until exit: leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
mkdir -p "$out/artifacts"
for source in "$here"/fuzz_*.cpp; do
  name=$(basename "$source" .cpp) reader=${name#fuzz_}
  binary=$out/build/tests/fuzz/$name
  # The kept crashing inputs, once each.
  if compgen -G "$here/regressions/$reader/*" >/dev/null; then
    if ! "$binary" "$here"/regressions/"$reader"/* >"$out/$name.regressions.log" 2>&1; then
      echo "$name: a kept crashing input fails again:"; tail -30 "$out/$name.regressions.log"; status=1
      continue
    fi
  fi
  # A corpus of this run's own, seeded from the kept one; the seeds stay as they are.
  rm -rf "$out/corpus/$reader" && mkdir -p "$out/corpus/$reader"
  cp "$here/corpus/$reader"/* "$out/corpus/$reader/"
  if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
       -max_len=16384 -print_final_stats=1 -close_fd_mask=1 -artifact_prefix="$out/artifacts/$name-" \
       "$out/corpus/$reader" >"$out/$name.log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log")
    secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$out/$name.log")
    corpus=$(ls "$out/corpus/$reader" | wc -l)
    echo "$name: $runs runs in ${secs:-$seconds} s, corpus $corpus inputs, 0 crashes"
  else
    echo "$name: FAILED; the input is in $out/artifacts:"; grep -E -A12 'ERROR|runtime error|==[0-9]+==|deadly' "$out/$name.log" | head -40
    status=1
  fi
done
exit $status
