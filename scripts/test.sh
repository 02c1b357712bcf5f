#!/usr/bin/env bash
# Sets everything up, then runs every test: the unit tests, the end-to-end
# tests of the real program in a window on a private X server, and the checks
# of an installation and of the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
ctest --test-dir build --output-on-failure -j"$(nproc)"
