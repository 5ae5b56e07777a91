#!/usr/bin/env bash
# Installs the Debian packages the saver needs to build, run and test, where they are missing.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev libxcb-shm0-dev libxcb-xfixes0-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils x11-xserver-utils imagemagick openbox xfishtank
          fonts-ipafont-gothic fonts-ipafont-mincho clang libclang-rt-14-dev llvm)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
