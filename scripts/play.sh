#!/usr/bin/env bash
# Sets up and builds only what playing needs, then starts the game from the
# folder that holds Data/ (build/run), where it keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
echo "Starting Quellbane"
cd build/run
exec ./quellbane
