#!/bin/sh
# What honest players feel while hostile clients attack the room server, side by side with a
# quiet run: roomload's p99 and errors, and the server's memory during and after each attack.
# usage: hostile_bench.sh BUILD_DIR [SECONDS]
#   FROM=127.0.0.2  address the attackers send from (empty: the honest clients' own)
#   ATTACKS="flood idle reconnect"
set -eu
build=${1:?build directory}
seconds=${2:-10}
from=${FROM-127.0.0.2}
attacks=${ATTACKS:-flood idle reconnect}
roomd=$build/server/roomd
roomload=$build/tools/roomload/roomload
roomhostile=$build/tools/roomhostile/roomhostile
out=$(mktemp)
samples=$(mktemp)
stop=$samples.stop
trap 'rm -f "$out" "$samples" "$stop"' EXIT

rss_kib() { awk '/VmRSS/ { print $2 }' "/proc/$1/status"; }

start_server() {
  port=$(( 20000 + $(od -An -N2 -tu2 /dev/urandom) % 30000 ))
  "$roomd" --port "$port" --log-level off --no-status &
  server=$!
  sleep 0.3
}

stop_server() {
  kill -TERM "$server"
  wait "$server" || true
}

# The server's resident size every 0.2 s, one line each, until the file $stop appears.
sample_rss() {
  while [ ! -e "$stop" ]; do rss_kib "$server"; sleep 0.2; done > "$samples"
}

attacker_clients() {
  case $1 in
    idle) echo 4000 ;;
    reconnect) echo 64 ;;
    *) echo 4 ;;
  esac
}

# One run: roomload alone (attack "quiet") or beside roomhostile; memory after is read 3 s
# after everything has stopped.
run() {
  attack=$1
  start_server
  hostile=
  if [ "$attack" != quiet ]; then
    "$roomhostile" --port "$port" ${from:+--from "$from"} --attack "$attack" \
      --clients "$(attacker_clients "$attack")" --seconds "$((seconds + 2))" > /dev/null &
    hostile=$!
    sleep 1
  fi
  "$roomload" --port "$port" --rooms 20 --clients 160 --rate 10 --seconds "$seconds" \
    > "$out" 2>&1 &
  load=$!
  rm -f "$stop"
  sample_rss &
  sampler=$!
  wait "$load" || true
  [ -n "$hostile" ] && wait "$hostile"
  touch "$stop"
  wait "$sampler"
  peak=$(sort -n "$samples" | tail -1)
  sleep 3
  after=$(rss_kib "$server")
  stop_server
  awk -v a="$attack" -v peak="$peak" -v after="$after" '/p99_ms/ {
    printf "%-10s p99_ms %8.2f errors %6d  roomd_peak_mb %6.1f  after_mb %6.1f\n",
           a, $10, $12, peak / 1024, after / 1024 }' "$out"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
run quiet
for attack in $attacks; do run "$attack"; done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
