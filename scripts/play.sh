#!/usr/bin/env bash
# Sets everything up, then starts the game from the folder that holds Data/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cd build/run
exec ./quellbane
