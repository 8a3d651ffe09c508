#!/usr/bin/env bash
# Sets up, builds the release game and starts it. Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target slidemaze
exec ./build/release/slidemaze "$@"
