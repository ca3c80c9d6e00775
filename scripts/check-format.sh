#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the repository differs from what clang-format (.clang-format)
# makes of it. Fix with: clang-format -i <file>...
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp' 2>/dev/null ||
    find . -path './build*' -prune -o \( -name '*.h' -o -name '*.cpp' \) -print)
[ ${#files[@]} -gt 0 ] || { echo "check-format: no C++ files found" >&2; exit 1; }
clang-format --dry-run --Werror "${files[@]}"
echo "check-format: ${#files[@]} files formatted"
