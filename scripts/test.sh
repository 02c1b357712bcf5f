#!/usr/bin/env bash
# Sets everything up, then runs every test: the unit tests and the end-to-end
# tests of the real program in a window on a private X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
