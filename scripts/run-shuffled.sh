#!/usr/bin/env bash
# run-shuffled.sh <build-dir>: runs every test executable (bin/test_*) whole, its tests in a random order in
# one process, so a test that leans on state another test left behind, or leaves some behind, fails here.
# ctest runs each test in a process of its own and cannot see that. VELMORA_SHUFFLE_SEED repeats an order.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --one ]; then
    # One program, in a scratch working folder of its own, its output kept unless it passes.
    program=$2
    folder=$(mktemp -d)
    start=$SECONDS
    # ctest's limit is 300 s a test; a whole program gets 20 minutes before it counts as hung.
    if (cd "$folder" && timeout --kill-after=30 1200 \
        "$program" --gtest_shuffle --gtest_random_seed="$VELMORA_SHUFFLE_SEED" --gtest_brief=1) \
        >"$folder.log" 2>&1; then
        echo "passed: $(basename "$program") ($((SECONDS - start)) s)"
        rm -rf "$folder" "$folder.log"
        exit 0
    fi
    echo "FAILED: $(basename "$program") after $((SECONDS - start)) s (VELMORA_SHUFFLE_SEED=$VELMORA_SHUFFLE_SEED)"
    cat "$folder.log"
    rm -rf "$folder" "$folder.log"
    exit 1
fi
dir=$(cd "$1" && pwd)
# As the ctest runs of scripts/ci.sh and scripts/run-tests.sh: sanitizer reports stop the program.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LIBGL_ALWAYS_SOFTWARE=${LIBGL_ALWAYS_SOFTWARE:-1}
export VELMORA_SHUFFLE_SEED=${VELMORA_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}
jobs=${VELMORA_JOBS:-$(nproc)}
mapfile -t programs < <(find "$dir/bin" -maxdepth 1 -name 'test_*' -type f -perm -u+x | sort)
[ ${#programs[@]} -gt 0 ] || { echo "run-shuffled: no test executables in $dir/bin" >&2; exit 1; }
echo "run-shuffled: ${#programs[@]} programs, VELMORA_SHUFFLE_SEED=$VELMORA_SHUFFLE_SEED"
printf '%s\n' "${programs[@]}" |
    "$root/scripts/with-display.sh" xargs -P "$jobs" -n 1 bash "$root/scripts/run-shuffled.sh" --one
echo "run-shuffled: every program passed"
