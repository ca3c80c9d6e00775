#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice, through the presets: the default build
# (build/) and the one with AddressSanitizer, UndefinedBehaviorSanitizer and assertions (build-sanitize/).
#   run-tests.sh [cmake -D arguments for both configurations...]
# VELMORA_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=${VELMORA_JOBS:-$(nproc)}
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LIBGL_ALWAYS_SOFTWARE=1
cd "$root"
for preset in default sanitize; do
    echo "== $preset build"
    cmake --preset "$preset" "$@" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset tests"
    "$root/scripts/with-display.sh" ctest --preset "$preset" -j "$jobs" --timeout 300
done
