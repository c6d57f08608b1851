#!/usr/bin/env bash
# Sets up the machine, builds the game, the room server and its load tool, and starts the game.
# Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
mkdir -p build
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > build/release.configure.log 2>&1 \
  || { cat build/release.configure.log; exit 1; }
cmake --build build/release -j "$(nproc)" --target vantrell roomd roomload
exec build/release/programs/vantrell "$@"
