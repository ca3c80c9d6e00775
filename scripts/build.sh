#!/usr/bin/env bash
# build.sh <build-dir> [extra cmake arguments...]: configures and builds the whole project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
cmake -S "$root" -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
