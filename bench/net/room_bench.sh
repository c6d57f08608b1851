#!/bin/sh
# Room-service load figures on loopback: server CPU per 1,000 operations per second, round-trip
# percentiles, the largest client count below a 50 ms p99, and memory per room and per client.
# usage: room_bench.sh BUILD_DIR [SECONDS]   (ROOMD_ARGS passes options to the server)
set -eu
build=${1:?build directory}
seconds=${2:-10}
roomd=$build/server/roomd
roomload=$build/tools/roomload/roomload
hz=$(getconf CLK_TCK)
out=$(mktemp)
trap 'rm -f "$out"' EXIT

start_server() {
  port=$(( 20000 + $(od -An -N2 -tu2 /dev/urandom) % 30000 ))
  "$roomd" --port "$port" --max-rooms 5000 --log-level error ${ROOMD_ARGS:-} &
  server=$!
  sleep 0.3
}

stop_server() {
  kill -TERM "$server"
  wait "$server" || true
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kib() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }

# 1. The main figure: 200 rooms of 8 clients at 10 Hz.
start_server
before=$(cpu_ticks "$server")
"$roomload" --port "$port" --rooms 200 --clients 1600 --rate 10 --seconds "$seconds" \
  > "$out" &
load=$!
# The load generator's own CPU, to show that it is not what limits the figures.
sleep "$(( seconds / 2 + 1 ))"
load_ticks=$(cpu_ticks "$load")
wait "$load" || true
after=$(cpu_ticks "$server")
stop_server
line=$(cat "$out")
echo "$line"
echo "$line" | awk -v ticks=$((after - before)) -v hz="$hz" -v s="$seconds" '{
  cpu = ticks / hz; ops = $6;
  printf "server cpu %.2f s over the run (incl. setup); %.1f%% of a core per 1000 ops/s\n",
         cpu, 100 * cpu / s / (ops / 1000) }'
echo "roomload cpu $(( load_ticks / hz )) s in its first $(( seconds / 2 + 1 )) s (setup included)"

# 2. Clients at 8 per room and 10 Hz, to find where p99 passes 50 ms.
for clients in 1000 1600 2000 2400 3200; do
  start_server
  line=$("$roomload" --port "$port" --rooms $((clients / 8)) --clients "$clients" --rate 10 \
         --seconds "$seconds") || true
  stop_server
  echo "$line"
done

# 3. Memory: one room per client against rooms of eight, same client count.
start_server
base=$(peak_kib "$server")
"$roomload" --port "$port" --rooms 125 --clients 1000 --rate 0.5 --seconds 1 > /dev/null || true
crowded=$(peak_kib "$server")
stop_server
start_server
"$roomload" --port "$port" --rooms 1000 --clients 1000 --rate 0.5 --seconds 1 > /dev/null || true
spread=$(peak_kib "$server")
stop_server
echo "memory per connected client $(( (crowded - base) * 1024 / 1000 )) bytes," \
     "per empty room $(( (spread - crowded) * 1024 / 875 )) bytes"
