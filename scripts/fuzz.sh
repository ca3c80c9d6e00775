#!/usr/bin/env bash
# fuzz.sh [seconds per harness]: builds the fuzz harnesses with clang and libFuzzer (the fuzz preset,
# build-fuzz/) and fuzzes each on top of its committed corpus (tools/fuzz/corpus/<name>/) for that long
# (default 15). New inputs go to build-fuzz/corpus/<name>/, never into the repository; a crash leaves its input
# in build-fuzz/crashes/ and fails the run. A longer hunt is the same command: scripts/fuzz.sh 1800
# To keep an input as a regression seed, copy it into the harness's committed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-15}
# Harnesses whose known faults are being fixed: their findings are printed but do not fail the run. Keep empty
# otherwise; a name stays here only while the fix is on its way.
pending=" ${VELMORA_FUZZ_PENDING:-} "
jobs=${VELMORA_JOBS:-$(nproc)}
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target velmora_fuzzers -j "$jobs"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/crashes
failed=()
for corpus in tools/fuzz/corpus/*/; do
    name=$(basename "$corpus")
    corpus="$root/${corpus%/}"
    work="$root/build-fuzz/corpus/$name"
    mkdir -p "$work"
    echo "== fuzz_$name for $seconds s"
    # A harness may have a dictionary of its format's words (tools/fuzz/dict/<name>.dict).
    dict=()
    if [ -f "tools/fuzz/dict/$name.dict" ]; then dict=(-dict="$root/tools/fuzz/dict/$name.dict"); fi
    # Inputs up to 8 KiB reach documents nested deeper than the readers' limits.
    if ! "build-fuzz/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -print_final_stats=1 -artifact_prefix="$root/build-fuzz/crashes/$name-" "${dict[@]}" "$work" "$corpus" >"build-fuzz/$name.log" 2>&1; then
        grep -a -A40 -m1 -e '^==[0-9]*==ERROR' -e 'fuzz invariant broken' -e 'ERROR: libFuzzer' \
            -e 'runtime error' "build-fuzz/$name.log" >&2 || tail -n 40 "build-fuzz/$name.log" >&2
        if [ "${pending#* $name }" != "$pending" ]; then
            echo "fuzz_$name: known fault, fix pending (VELMORA_FUZZ_PENDING); not failing the run" >&2
        else
            failed+=("$name")
        fi
    else
        grep -a -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "build-fuzz/$name.log" || true
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: faults found by ${failed[*]}; inputs in build-fuzz/crashes/" >&2
    exit 1
fi
echo "fuzz: no fault in ${seconds} s per harness"
