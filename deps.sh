#!/usr/bin/env bash
# Installs the Debian packages the build, the demo content and the tests need. Safe to run again.
set -euo pipefail
pkgs=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
      libpng-dev libjpeg-dev libpugixml-dev libsqlitecpp-dev libsqlite3-dev libbox2d-dev nlohmann-json3-dev libzip-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      fonts-dejavu-core fonts-noto-color-emoji espeak-ng lame vorbis-tools ffmpeg xvfb xauth locales zenity)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
