#!/usr/bin/env bash
# Sets up, builds under Address and UndefinedBehavior sanitizers, and runs the whole test suite; then builds
# the benchmarks in the release preset (built, not run, so they keep compiling) and searches every campaign
# level with the release build's level solver; then runs each fuzz target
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
# Every campaign level is searched again and must be won in the swipes its recorded solutions have.
cmake --build --preset release -j "$(nproc)" --target levelsolve
build/release/levelsolve --verify tests/data/solutions
bash scripts/fuzz.sh
