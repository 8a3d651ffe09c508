#!/usr/bin/env bash
# Writes a screenshot of every screen of the gallery into a folder: scripts/gallery.sh [--bin PROGRAM] FOLDER
# The program (default: the release build, built first) runs once a screen, under a virtual display when
# there is no display (xvfb-run), with sample data in memory and its log in a scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=""
if [[ "${1:-}" == "--bin" ]]; then
  bin="$2"
  shift 2
fi
out="${1:?usage: scripts/gallery.sh [--bin PROGRAM] FOLDER}"
if [[ -z "$bin" ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target slidemaze
  bin=./build/release/slidemaze
fi
mkdir -p "$out"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
run=("$bin")
if [[ -z "${DISPLAY:-}" && "${SDL_VIDEODRIVER:-}" != "dummy" ]] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a "$bin")
fi
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
mapfile -t names < <("$bin" --headless --gallery list --data-dir "$scratch" 2>"$scratch/list.log")
if [[ ${#names[@]} -eq 0 ]]; then
  echo "gallery: the program lists no screens" >&2
  exit 1
fi
for name in "${names[@]}"; do
  "${run[@]}" --gallery "$name" --screenshot "$out/$name.png" --screenshot-frame 75 --data-dir "$scratch" \
    >"$scratch/$name.log" 2>&1 || { cat "$scratch/$name.log" >&2; echo "gallery: $name failed" >&2; exit 1; }
  echo "$out/$name.png"
done
