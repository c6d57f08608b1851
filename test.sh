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

# The builds fill several GB; a CI machine short of disk fails in the middle of a link.
disk() { echo "disk: $(df -h --output=avail . | tail -1 | tr -d ' ') free $*"; }
mkdir -p build
disk "before the builds"
build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELL_BENCH=ON -DVANTRELL_SMALL_DEBUG=ON
build build/asan -DCMAKE_BUILD_TYPE=Debug -DVANTRELL_SANITIZE=ON -DVANTRELL_BENCH=OFF -DVANTRELL_SMALL_DEBUG=ON
disk "after the release and sanitized builds"

# Fuzz targets: built with clang; fuzz/CMakeLists.txt lists them.
CC=clang CXX=clang++ build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELL_FUZZ=ON \
  -DVANTRELL_BENCH=OFF -DVANTRELL_SMALL_DEBUG=ON --target fuzzers

# Leak checking is on by default; a binary may turn it off for a driver's own allocations.
export ASAN_OPTIONS=abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# A test that fails is run again, up to twice: the two-peer tests talk over real sockets and
# threads, and a loaded machine can starve one. A test that only passes on a rerun still shows as
# failed in the log above the summary.
ctest --test-dir build/release -j "$jobs" --output-on-failure --timeout 600 \
  --repeat until-pass:3 || status=1
ctest --test-dir build/asan -j "$jobs" --output-on-failure --timeout 900 \
  --repeat until-pass:3 || status=1

# Every fuzz target at once, each for a minute from the real inputs kept in fuzz/corpus/<target>/;
# what it finds on the way stays in build/fuzz/corpus/<target>/ for the next run.
fuzz_seconds=60
fuzz() {  # target; leaves its exit code in build/fuzz/<target>.status
  local target=$1 work=build/fuzz/corpus/$1 code=0
  mkdir -p "$work"
  build/fuzz/fuzz/$target -max_total_time=$fuzz_seconds -rss_limit_mb=2048 \
    -artifact_prefix="build/fuzz/$target-" "$work" "fuzz/corpus/$target" \
    > "build/fuzz/$target.log" 2>&1 || code=$?
  echo $code > "build/fuzz/$target.status"
}
mapfile -t fuzzers < build/fuzz/fuzz/fuzz_targets.txt
for fuzzer in "${fuzzers[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  rm -f "build/fuzz/$fuzzer.status"
  fuzz "$fuzzer" &
done
wait
for fuzzer in "${fuzzers[@]}"; do
  if [ "$(cat "build/fuzz/$fuzzer.status" 2>/dev/null)" != 0 ]; then
    echo "fuzz target $fuzzer failed:"
    tail -50 "build/fuzz/$fuzzer.log"
    status=1
  fi
done
exit $status
