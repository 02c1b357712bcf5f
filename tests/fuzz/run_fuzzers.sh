#!/usr/bin/env bash
# Fuzzes one file reader: plays every kept crashing input of its target once,
# then fuzzes it for SECONDS from its seed corpus and prints the runs and
# time. Fails on any crash, sanitizer report or leak of time; a new crashing
# input is left in FUZZ_BUILD/runs/artifacts, to be kept in
# tests/fuzz/regressions/<reader>/. The targets are built with clang (ASan,
# UBSan, libFuzzer) in FUZZ_BUILD, a build of their own that the game's build
# makes (CMakeLists.txt). The target's working folder is made in a scratch
# folder that goes when the script ends, however it ends.
# usage: run_fuzzers.sh SOURCE_DIR FUZZ_BUILD fuzz_<reader> [SECONDS]
set -euo pipefail
source_dir=$(cd "$1" && pwd) build=$(cd "$2" && pwd) name=$3 seconds=${4:-8}
reader=${name#fuzz_}
out=$build/runs
mkdir -p "$out"
here=$source_dir/tests/fuzz

# Every target: fuzz_<name>.cpp, its seeds in corpus/<name>/, its kept
# crashing inputs in regressions/<name>/, and the longest input it is given
# (a snapshot seed is a whole file as the game leaves it, 160 KB).
#        name      longest input (bytes)
targets="settings  16384
         shipdata  16384
         replay    16384
         picture   16384
         font      16384
         snapshot  262144
         records   16384"

# A target built but left out of the table would never run.
max_len=$(awk -v r="$reader" '$1 == r { print $2 }' <<<"$targets")
if [ -z "$max_len" ]; then
  echo "$name.cpp has no line in run_fuzzers.sh's table of targets"; exit 1
fi
binary=$build/tests/fuzz/$name
[ -x "$binary" ] || { echo "$binary is not built"; exit 1; }

scratch=$(mktemp -d "$out/scratch.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
# Allegro keeps its memory until exit: leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$out/artifacts"
# The kept crashing inputs, once each.
if compgen -G "$here/regressions/$reader/*" >/dev/null; then
  if ! "$binary" "$here"/regressions/"$reader"/* </dev/null >"$out/$name.regressions.log" 2>&1; then
    echo "$name: a kept crashing input fails again:"; tail -30 "$out/$name.regressions.log"
    exit 1
  fi
fi
# A corpus of this run's own, seeded from the kept one; the seeds stay as they are.
rm -rf "$out/corpus/$reader" && mkdir -p "$out/corpus/$reader"
cp "$here/corpus/$reader"/* "$out/corpus/$reader/"
if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
     -max_len="$max_len" -print_final_stats=1 -close_fd_mask=1 -artifact_prefix="$out/artifacts/$name-" \
     "$out/corpus/$reader" </dev/null >"$out/$name.log" 2>&1; then
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log")
  secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$out/$name.log")
  corpus=$(ls "$out/corpus/$reader" | wc -l)
  echo "$name: $runs runs in ${secs:-$seconds} s, corpus $corpus inputs, 0 crashes"
else
  echo "$name: FAILED; the input is in $out/artifacts:"; grep -E -A12 'ERROR|runtime error|==[0-9]+==|deadly' "$out/$name.log" | head -40
  exit 1
fi
