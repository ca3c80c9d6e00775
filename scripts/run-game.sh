#!/usr/bin/env bash
# Installs what is missing, builds the game alone (the release preset, build-release/), and starts Lanthory on
# the demo project. Arguments are handed to the game (Lanthory --help lists them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target Lanthory -j "${VELMORA_JOBS:-$(nproc)}"
game="$root/build-release/bin/Lanthory"
# The game finds its project through game_path.conf in its working directory.
exec "$root/scripts/run-on-screen.sh" "$game" "$@"
