#!/bin/sh
# Room-service load figures on loopback: server CPU per 1,000 operations per second, memory per
# room and per client, and the knee (the most clients, 8 a room writing at 10 Hz, with a p99
# under 50 ms and no errors in every run) for each number of room threads.
# usage: room_bench.sh BUILD_DIR [SECONDS]
#   THREADS="1 2 4 8 0"  room threads in the table (0 is one per core)
#   LADDER="500 1000 ..." client counts the knee search climbs
#   RUNS=3               runs each step must pass
#   PER_LOAD=2000        clients per load process: several processes load one server
#   KNEE_ONLY=1          only the knee table
#   ROOMD_ARGS           more options for the server
set -eu
build=${1:?build directory}
seconds=${2:-10}
roomd=$build/server/roomd
roomload=$build/tools/roomload/roomload
hz=$(getconf CLK_TCK)
threads_list=${THREADS:-1 2 4 8 0}
ladder=${LADDER:-500 1000 2000 3000 4000 6000 8000 12000 16000}
runs=${RUNS:-3}
per_load=${PER_LOAD:-2000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Every client comes from 127.0.0.1, so the per-address budgets are opened up for the bench.
start_server() {
  port=$(( 20000 + $(od -An -N2 -tu2 /dev/urandom) % 30000 ))
  "$roomd" --port "$port" --max-rooms 100000 --max-rooms-per-address 100000 --max-clients 60000 \
    --max-unauthenticated 16000 --max-unauthenticated-per-address 16000 \
    --connections-per-second 100000 --connections-burst 100000 \
    --log-level error --no-status "$@" ${ROOMD_ARGS:-} &
  server=$!
  sleep 0.3
}

stop_server() {
  kill -TERM "$server"
  wait "$server" || true
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kib() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }

# One run of `clients` clients over as many load processes as it takes; prints
# "p50 p99 errors server_cpu_s load_cpu_s" (the worst p99 and the mean p50 of the processes).
load_run() {
  clients=$1
  processes=$(( (clients + per_load - 1) / per_load ))
  before=$(cpu_ticks "$server")
  i=0
  pids=""
  while [ "$i" -lt "$processes" ]; do
    share=$(( clients / processes ))
    rooms=$(( (share + 7) / 8 ))
    "$roomload" --port "$port" --rooms "$rooms" --clients "$share" --rate 10 \
      --seconds "$seconds" --first-room $(( i * rooms )) > "$out/load.$i" 2>/dev/null &
    pids="$pids $!"
    i=$(( i + 1 ))
  done
  for pid in $pids; do wait "$pid" || true; done
  after=$(cpu_ticks "$server")
  cat "$out"/load.* | awk -v ticks=$((after - before)) -v hz="$hz" '
    { p50 += $8; if ($10 > p99) p99 = $10; errors += $12; cpu += $14; n++ }
    END { if (n == 0) { print "0 999999 1 0 0"; exit }
          printf "%.2f %.2f %d %.1f %.1f\n", p50 / n, p99, errors, ticks / hz, cpu }'
  rm -f "$out"/load.*
}

# The knee for one number of room threads: climbs the ladder while every run passes.
knee() {
  threads=$1
  best="-"
  figures="-"
  for clients in $ladder; do
    passed=0
    lines=""
    run=0
    while [ "$run" -lt "$runs" ]; do
      start_server --logic-threads "$threads"
      line=$(load_run "$clients")
      stop_server
      lines="$lines$line
"
      if echo "$line" | awk '{ exit !($2 < 50 && $3 == 0) }'; then passed=$((passed + 1)); fi
      run=$((run + 1))
    done
    [ "$passed" -eq "$runs" ] || break
    best=$clients
    figures=$(printf "%s" "$lines" | awk '
      NR == 1 { lo50 = hi50 = $1; lo99 = hi99 = $2 }
      { if ($1 < lo50) lo50 = $1; if ($1 > hi50) hi50 = $1;
        if ($2 < lo99) lo99 = $2; if ($2 > hi99) hi99 = $2; cpu = $4; load = $5 }
      END { printf "%.1f-%.1f / %.1f-%.1f ms | %.1f s | %.1f s", lo50, hi50, lo99, hi99, cpu, load }')
  done
  label=$threads
  [ "$threads" = 0 ] && label="all ($(nproc))"
  echo "| $label | $best | $figures |"
}

if [ -z "${KNEE_ONLY:-}" ]; then
  # 1. The main figure: 200 rooms of 8 clients at 10 Hz.
  start_server
  before=$(cpu_ticks "$server")
  line=$("$roomload" --port "$port" --rooms 200 --clients 1600 --rate 10 --seconds "$seconds") || true
  after=$(cpu_ticks "$server")
  stop_server
  echo "$line"
  echo "$line" | awk -v ticks=$((after - before)) -v hz="$hz" -v s="$seconds" '{
    cpu = ticks / hz; ops = $6;
    printf "server cpu %.2f s over the run (incl. setup); %.1f%% of a core per 1000 ops/s\n",
           cpu, 100 * cpu / s / (ops / 1000) }'

  # 2. Memory: one room per client against rooms of eight, same client count.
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
fi

# 3. The knee per number of room threads (8 clients a room at 10 Hz, p99 < 50 ms, no errors).
echo "| room threads | knee (clients) | p50 / p99 at knee | server cpu per run | load cpu per run |"
echo "|---|---|---|---|---|"
for threads in $threads_list; do knee "$threads"; done
