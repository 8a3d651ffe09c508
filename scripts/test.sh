#!/usr/bin/env bash
# Sets up, builds under Address and UndefinedBehavior sanitizers, and runs the whole test suite; then builds
# the benchmarks in the release preset (built, not run, so they keep compiling); then runs each fuzz target
# for a short while (SLIDEMAZE_FUZZ_SECONDS, default 25 s each).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check_format.sh
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)"
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target benchmarks
bash scripts/fuzz.sh
