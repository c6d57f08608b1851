#!/usr/bin/env bash
# Installs the Debian packages the project needs, when they are missing.
# Safe to run again: it does nothing when everything is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang lld libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libegl-mesa0 libegl-dev libgl1-mesa-dri xvfb
  libopenal-dev
  libharfbuzz-dev libfribidi-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-noto-cjk
  libtinygltf-dev libstb-dev
  libenet-dev
  libcpp-httplib-dev libcurl4-openssl-dev
  redis-server libhiredis-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
# The downloaded packages are not needed once installed; CI machines can be short of disk.
"${sudo_cmd[@]}" apt-get clean
