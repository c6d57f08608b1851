#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: once in a normal build, once
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh

jobs=$(nproc)
build() {  # dir, cmake args..., [--target names...]
  local dir=$1
  shift
  local args=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = "--target" ]; then
      shift
      targets=("$@")
      break
    fi
    args+=("$1")
    shift
  done
  cmake -S . -B "$dir" -G Ninja "${args[@]}" > "$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; exit 1; }
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
  else
    cmake --build "$dir" -j "$jobs"
  fi
}

mkdir -p build
build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELL_BENCH=ON
build build/asan -DCMAKE_BUILD_TYPE=Debug -DVANTRELL_SANITIZE=ON -DVANTRELL_BENCH=OFF

# Fuzz targets: built with clang, each run briefly from an empty corpus.
CC=clang CXX=clang++ build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELL_FUZZ=ON \
  -DVANTRELL_BENCH=OFF --target room_protocol_fuzz scene_fuzz settings_fuzz serialize_stream_fuzz wav_fuzz \
  navmesh_fuzz

# Leak checking is on by default; a binary may turn it off for a driver's own allocations.
export ASAN_OPTIONS=abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ctest --test-dir build/release -j "$jobs" --output-on-failure --timeout 600 || status=1
ctest --test-dir build/asan -j "$jobs" --output-on-failure --timeout 900 || status=1
for fuzzer in room_protocol_fuzz scene_fuzz settings_fuzz serialize_stream_fuzz wav_fuzz navmesh_fuzz; do
  corpus=build/fuzz/corpus/$fuzzer
  mkdir -p "$corpus"
  if ! build/fuzz/fuzz/$fuzzer -max_total_time=15 -rss_limit_mb=2048 "$corpus" \
      > "build/fuzz/$fuzzer.log" 2>&1; then
    echo "fuzz target $fuzzer failed:"
    tail -50 "build/fuzz/$fuzzer.log"
    status=1
  fi
done
exit $status
