#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lanthory on the demo project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
# The game finds its project through game_path.conf in its working directory.
cd "$root"
exec "$root/scripts/with-display.sh" "$root/build/bin/Lanthory"
