#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: once in a normal build, once
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh

jobs=$(nproc)
build() {  # dir, extra cmake args...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
  cmake --build "$dir" -j "$jobs"
}

mkdir -p build
build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELL_BENCH=ON
build build/asan -DCMAKE_BUILD_TYPE=Debug -DVANTRELL_SANITIZE=ON -DVANTRELL_BENCH=OFF

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ctest --test-dir build/release -j "$jobs" --output-on-failure --timeout 600 || status=1
ctest --test-dir build/asan -j "$jobs" --output-on-failure --timeout 900 || status=1
exit $status
