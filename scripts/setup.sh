#!/usr/bin/env bash
# Installs every Debian package slidemaze needs to build, test and run. Quick when all are present.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libopenal-dev
  nlohmann-json3-dev libfmt-dev libcli11-dev libtweeny-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libx11-dev
  clang libclang-rt-14-dev
  clang-format git
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
