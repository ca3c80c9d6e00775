#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build and one with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LIBGL_ALWAYS_SOFTWARE=1
for variant in normal sanitize; do
    dir="$root/build-test-$variant"
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=ON)
    [ "$variant" = sanitize ] && flags+=(-DVELMORA_SANITIZE=ON -DVELMORA_BUILD_BENCHMARKS=OFF)
    echo "== $variant build"
    "$root/scripts/build.sh" "$dir" "${flags[@]}"
    echo "== $variant tests"
    "$root/scripts/with-display.sh" ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
done
