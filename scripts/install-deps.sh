#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game, the tests and the fuzzers need, when any is missing.
#   install-deps.sh --list   prints the package names, one a line, and installs nothing
set -euo pipefail
packages=(
    build-essential cmake pkg-config clang-format
    libglfw3-dev libglew-dev libjsoncpp-dev libeigen3-dev libstb-dev libopenal-dev libsndfile1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libxrandr-dev
    clang libclang-rt-dev
    xvfb xauth xdotool x11-utils libgl1-mesa-dri libglx-mesa0 mesa-utils
    fonts-dejavu-core
)
if [ "${1:-}" = --list ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi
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
