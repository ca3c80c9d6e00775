#!/usr/bin/env bash
# Records and compares the demo's frames, for changes to drawing that must not change a pixel.
#   tools/framedump/compare.sh record <build dir> <output folder>   every demo scene at 1280x720 and 1920x1080
#   tools/framedump/compare.sh diff <folder> <folder>              byte-for-byte; exit 1 on any difference
# Frames, step and seed are fixed (see main.cpp); each size runs on its own private Xvfb screen. The scenes
# are those demo/game.conf lists (FRAMEDUMP_SCENES="A B" chooses others). Any build folder works, the
# release one included, once framedump is built in it: cmake --build --preset <preset> --target framedump.
set -euo pipefail
cd "$(dirname "$0")/../.."
frames=${FRAMEDUMP_FRAMES:-240}
every=${FRAMEDUMP_EVERY:-60}
if [ -n "${FRAMEDUMP_SCENES:-}" ]; then
    read -r -a scenes <<<"$FRAMEDUMP_SCENES"
else
    mapfile -t scenes < <(sed -e 's/\r$//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' demo/game.conf | grep -v '^$')
fi
sizes=(1280x720 1920x1080)
case "${1:-}" in
record)
    if [ $# -ne 3 ]; then
        sed -n 3p "$0"
        exit 2
    fi
    build=$2
    out=$3
    if [ ! -x "$build/bin/framedump" ]; then
        echo "compare.sh: $build/bin/framedump does not exist; build it first, for instance:" >&2
        echo "  cmake --preset release && cmake --build --preset release --target framedump" >&2
        exit 1
    fi
    if ! command -v xvfb-run >/dev/null; then
        echo "compare.sh: xvfb-run is missing (package xvfb; scripts/install-deps.sh installs it)" >&2
        exit 1
    fi
    pids=()
    runs=()
    for size in "${sizes[@]}"; do
        for scene in "${scenes[@]}"; do
            mkdir -p "$out/$size"
            LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 ${size}x24 +extension GLX -noreset" \
                "$build/bin/framedump" game_path.conf "$scene" "$frames" "$every" "$out/$size" \
                >"$out/$size/$scene.log" 2>&1 &
            pids+=($!)
            runs+=("$size/$scene")
        done
    done
    status=0
    for i in "${!pids[@]}"; do
        if ! wait "${pids[$i]}"; then
            status=1
            echo "compare.sh: ${runs[$i]} failed; the end of $out/${runs[$i]}.log:" >&2
            grep -v '^OpenGL texture p' "$out/${runs[$i]}.log" | tail -n 5 | sed 's/^/  /' >&2
        fi
    done
    [ $status -eq 0 ] && echo "recorded ${#runs[@]} runs (${scenes[*]} at ${sizes[*]}) into $out"
    exit $status
    ;;
diff)
    if [ $# -ne 3 ]; then
        sed -n 4p "$0"
        exit 2
    fi
    a=$2
    b=$3
    for folder in "$a" "$b"; do
        if [ ! -d "$folder" ]; then
            echo "compare.sh: $folder is not a folder recorded with compare.sh record" >&2
            exit 2
        fi
    done
    list_a=$(mktemp)
    list_b=$(mktemp)
    trap 'rm -f "$list_a" "$list_b"' EXIT
    (cd "$a" && find . -name '*.hashes' -o -name '*.png' | sort) >"$list_a"
    (cd "$b" && find . -name '*.hashes' -o -name '*.png' | sort) >"$list_b"
    status=0
    if ! cmp -s "$list_a" "$list_b"; then
        echo "the two folders hold different files:"
        diff "$list_a" "$list_b" | grep '^[<>]' | sed "s|^<|  only in $a:|; s|^>|  only in $b:|"
        status=1
    fi
    count=0
    while read -r file; do
        if [ -f "$b/$file" ] && ! cmp -s "$a/$file" "$b/$file"; then
            echo "differs: $file"
            status=1
        fi
        count=$((count + 1))
    done <"$list_a"
    [ $status -eq 0 ] && echo "identical: $count files"
    exit $status
    ;;
*)
    sed -n 2,7p "$0"
    exit 2
    ;;
esac
