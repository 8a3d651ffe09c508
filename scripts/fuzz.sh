#!/usr/bin/env bash
# Builds the libFuzzer programs (CMake preset fuzz: clang with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a while from its seeds; fails on the first finding.
#   bash scripts/fuzz.sh                     every target, 25 s each (SLIDEMAZE_FUZZ_SECONDS sets the time)
#   bash scripts/fuzz.sh level_asset 3600    one target for an hour
# Findings land in build/fuzz/findings/<target>/; the corpus grows in build/fuzz/corpus/<target>/ and is kept
# between runs. Keep a finding as a regression case by copying it to tests/data/fuzz/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${2:-${SLIDEMAZE_FUZZ_SECONDS:-25}}"
if [ $# -ge 1 ]; then
  targets=("$1")
else
  targets=(level_asset save_records input_script level_text_map)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

seeds_of() {
  case "$1" in
    level_asset) echo "assets/Levels" ;;
    save_records) echo "fuzz/seeds/save_records" ;;
    input_script) echo "tests/data fuzz/seeds/input_script" ;;
    level_text_map) echo "assets/Levels/src" ;;
  esac
}

for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$target"
  findings="build/fuzz/findings/$target"
  mkdir -p "$corpus" "$findings"
  dict=()
  [ "$target" != level_text_map ] && dict=(-dict=fuzz/json.dict)
  regressions=()
  [ -d "tests/data/fuzz/$target" ] && regressions=("tests/data/fuzz/$target")
  echo "fuzz: $target for ${seconds}s"
  # -timeout: one input taking longer is a finding (reading must stay linear); -rss_limit_mb: so is memory.
  # shellcheck disable=SC2046
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null \
      "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" "$corpus" $(seeds_of "$target") \
      "${regressions[@]}" >"build/fuzz/$target.log" 2>&1; then
    tail -n 60 "build/fuzz/$target.log"
    echo "fuzz: $target found a problem; its input is in $findings/ (log: build/fuzz/$target.log)"
    exit 1
  fi
  grep -E "stat::number_of_executed_units|stat::new_units_added" "build/fuzz/$target.log" | sed "s/^/fuzz: $target /"
done
echo "fuzz: no findings"
