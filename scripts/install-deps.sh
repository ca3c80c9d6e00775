#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need, when any is missing.
set -euo pipefail
packages=(
    build-essential cmake pkg-config clang-format
    libglfw3-dev libglew-dev libjsoncpp-dev libeigen3-dev libstb-dev libopenal-dev libsndfile1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libxrandr-dev
    xvfb xauth xdotool x11-utils imagemagick libgl1-mesa-dri libglx-mesa0 mesa-utils
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]}; run this script as root (or with sudo)" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
