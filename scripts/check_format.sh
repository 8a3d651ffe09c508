#!/usr/bin/env bash
# Fails when a tracked C++ file is off the project's .clang-format (clang-format 14).
set -euo pipefail
cd "$(dirname "$0")/.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT
files=$(git ls-files '*.h' '*.cpp')
if ! echo "$files" | xargs clang-format --dry-run --Werror 2>"$log"; then
  echo "format: these files are off the project's format (run: git ls-files '*.h' '*.cpp' | xargs clang-format -i):"
  grep -o "^[^:]*" "$log" | sort -u
  exit 1
fi
echo "format: all $(echo "$files" | wc -l) files keep the project's format"
