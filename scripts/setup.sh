#!/usr/bin/env bash
# Installs what is needed from Debian's packages (only what is missing), then
# configures and builds. `setup.sh play` builds only the game, its Data and
# the files an installation adds; `setup.sh test` (the default) builds
# everything, tests and benchmarks too, and installs what the tests use.
# Each step prints one line; its full output goes to build/setup.log, whose
# end is shown when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-test}

packages=(build-essential cmake pkg-config python3 liballegro4-dev libmpg123-dev libmp3lame-dev
          libasound2-dev zlib1g-dev libx11-dev libpng-dev file)
if [ "$mode" = test ]; then
  # Unit tests, benchmarks, the end-to-end tests under Xvfb, the checks of
  # the installed files and of the Debian package, a window manager for the
  # full-screen scenario, and clang with its
  # sanitizer and libFuzzer runtimes for the fuzzing of the file readers.
  packages+=(libgtest-dev libbenchmark-dev xvfb xdotool imagemagick openbox wmctrl x11-utils
             desktop-file-utils appstream lintian dpkg-dev file xz-utils
             clang libclang-rt-14-dev)
fi

mkdir -p build
log=build/setup.log
: >"$log"
# step TITLE COMMAND...: runs the command with its output in the log.
step() {
  local title=$1 start=$SECONDS
  shift
  printf '%s ... ' "$title"
  echo "== $title: $*" >>"$log"
  if "$@" >>"$log" 2>&1; then
    echo "done ($((SECONDS - start)) s)"
  else
    echo "failed"
    echo "---- last lines of $log:"
    tail -n 30 "$log"
    echo "---- the full log is $PWD/$log"
    exit 1
  fi
}

build_fuzzers() {
  cmake -S . -B build/fuzz -DQUELLBANE_FUZZERS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" &&
    cmake --build build/fuzz -j"$(nproc)"
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  step "Updating the package lists" "${sudo[@]}" apt-get update -q
  step "Installing ${missing[*]}" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

step "Configuring" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "$mode" = play ]; then
  step "Building the game and generating its Data" cmake --build build -j"$(nproc)" --target quellbane
else
  step "Building the game, its Data, tests and benchmarks" cmake --build build -j"$(nproc)"
  # The file readers' fuzz targets, with clang, in a build of their own.
  step "Building the fuzz targets with clang" build_fuzzers
  # The Debian package the package scenario looks into and installs.
  step "Building the Debian package" cpack -G DEB -B build/package --config build/CPackConfig.cmake
fi
