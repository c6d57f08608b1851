#!/usr/bin/env bash
# Runs a program and passes only when it exits 0, prints no error line (a log error, a
# sanitizer report) and prints a line matching PATTERN.
#   run_clean.sh PATTERN COMMAND [ARGS...]
set -u
pattern=$1
shift
out=$("$@" 2>&1)
rc=$?
status=0
if [ $rc -ne 0 ]; then
  echo "exit code $rc"
  status=1
fi
if grep -E '^\[error\]|^vantrell: |ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:' \
    <<< "$out" > /dev/null; then
  echo "error lines:"
  status=1
fi
if ! grep -E "$pattern" <<< "$out" > /dev/null; then
  echo "no line matches: $pattern"
  status=1
fi
if [ $status -ne 0 ]; then
  echo "command: $*"
  echo "$out" | tail -40
fi
exit $status
