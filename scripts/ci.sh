#!/usr/bin/env bash
# The whole CI run, from a fresh clone on a clean Debian 12 machine (as root, so missing packages install):
# formatting, the default build with warnings as errors and every test (ctest, then each test program whole in
# a random order), the package check of what that build used, the sanitizer build with assertions and every
# test, and a short run of each fuzz harness on top of its corpus. VELMORA_JOBS sets the parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${VELMORA_JOBS:-$(nproc)}
step() { echo "== $* ($(date -u +%H:%M:%S), ${SECONDS} s since the start)"; }

step "packages"
scripts/install-deps.sh
step "formatting"
scripts/check-format.sh

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LIBGL_ALWAYS_SOFTWARE=1
for preset in default sanitize; do
    step "$preset build"
    cmake --preset "$preset" -DVELMORA_WARNINGS_AS_ERRORS=ON >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    if [ "$preset" = default ]; then
        step "system files of the build against the install script"
        scripts/check-packages.sh build
    fi
    step "$preset tests"
    scripts/with-display.sh ctest --preset "$preset" -j "$jobs" --timeout 300
    step "$preset tests, each program whole in a random order"
    if [ "$preset" = default ]; then scripts/run-shuffled.sh build; else scripts/run-shuffled.sh build-sanitize; fi
done

step "fuzzing"
scripts/fuzz.sh "${VELMORA_FUZZ_SECONDS:-15}"
step "done"
