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
# The default build: every test alone (ctest), then each program whole in a random order. CI needs line
# tables only (file and line in a backtrace); fuller debug information doubles the compile time of a test.
step "default build"
cmake --preset default -DVELMORA_WARNINGS_AS_ERRORS=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build --preset default -j "$jobs"
step "system files of the build against the install script"
scripts/check-packages.sh build
step "default tests"
scripts/with-display.sh ctest --preset default -j "$jobs" --timeout 300
step "default tests, each program whole in a random order"
scripts/run-shuffled.sh build

# The sanitizer build: each program whole in a (new) random order runs every test of the programs once, under
# the sanitizers; ctest runs the rest (the tests without a label: every test of a program has one). Running the programs' tests
# alone as well would prove again what the default build's ctest run proved.
step "sanitize build"
cmake --preset sanitize -DVELMORA_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset sanitize -j "$jobs"
step "sanitize tests, each program whole in a random order"
scripts/run-shuffled.sh build-sanitize
step "sanitize tests outside the programs"
scripts/with-display.sh ctest --preset sanitize -j "$jobs" --timeout 300 -LE .

step "fuzzing"
scripts/fuzz.sh "${VELMORA_FUZZ_SECONDS:-15}"
step "done"
