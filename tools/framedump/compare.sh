#!/usr/bin/env bash
# Records and compares the demo's frames, for changes to drawing that must not change a pixel.
#   tools/framedump/compare.sh record <build dir> <output folder>   every demo scene at 1280x720 and 1920x1080
#   tools/framedump/compare.sh diff <folder> <folder>              byte-for-byte; exit 1 on any difference
# Frames, step and seed are fixed (see main.cpp); each size runs on its own private Xvfb screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
frames=${FRAMEDUMP_FRAMES:-240}
every=${FRAMEDUMP_EVERY:-60}
scenes=(Meadow Grove Hollow)
sizes=(1280x720 1920x1080)
case "${1:-}" in
record)
    build=$2
    out=$3
    pids=()
    for size in "${sizes[@]}"; do
        for scene in "${scenes[@]}"; do
            mkdir -p "$out/$size"
            LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 ${size}x24 +extension GLX -noreset" \
                "$build/bin/framedump" game_path.conf "$scene" "$frames" "$every" "$out/$size" \
                >"$out/$size/$scene.log" 2>&1 &
            pids+=($!)
        done
    done
    status=0
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
    exit $status
    ;;
diff)
    a=$2
    b=$3
    (cd "$a" && find . -name '*.hashes' -o -name '*.ppm' | sort) >/tmp/framedump.$$.a
    (cd "$b" && find . -name '*.hashes' -o -name '*.ppm' | sort) >/tmp/framedump.$$.b
    status=0
    if ! cmp -s /tmp/framedump.$$.a /tmp/framedump.$$.b; then
        echo "the two folders hold different files"
        status=1
    fi
    count=0
    while read -r file; do
        if [ -f "$b/$file" ] && ! cmp -s "$a/$file" "$b/$file"; then
            echo "differs: $file"
            status=1
        fi
        count=$((count + 1))
    done </tmp/framedump.$$.a
    rm -f /tmp/framedump.$$.a /tmp/framedump.$$.b
    [ $status -eq 0 ] && echo "identical: $count files"
    exit $status
    ;;
*)
    sed -n 2,5p "$0"
    exit 2
    ;;
esac
