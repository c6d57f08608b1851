#!/bin/sh
# Room-service load figures on loopback: latency at 1,000 clients, server CPU per 1,000
# operations per second, memory per room and per client, the knee (the most clients, 8 a room
# writing at 10 Hz, with a p99 under 50 ms, no errors and no refusals in every run) for each
# number of room threads, and the server at twice its knee.
# usage: room_bench.sh BUILD_DIR [SECONDS]
#   THREADS="1 2 4 8 0"  room threads in the table (0 is one per core)
#   LADDER="500 1000 ..." client counts the knee search climbs
#   RUNS=3               runs the knee must pass
#   PER_LOAD=2000        clients per load process: several processes load one server
#   KNEE_ONLY=1          only the knee table (and the overload run)
#   CPU_CLIENTS=4000     clients of the run that gives the CPU per 1000 clients
#   CPU_ONLY=1           only that run
#   OVERLOAD=0           no run at twice the knee (that of the row with every room thread)
#   ROOMD_ARGS           more options for the server
#   ACK_HOLD=33          ms a load client's acknowledgements may wait for its next write, a game
#                        frame at 30 fps (0: ENet's own, one datagram per datagram read)
#   SERVERS=1            servers that share one lobby through a Redis on loopback (started here
#                        when more than one): the load is dealt round them, THREADS is each one's
set -eu
build=${1:?build directory}
seconds=${2:-10}
roomd=$build/server/roomd
roomload=$build/tools/roomload/roomload
hz=$(getconf CLK_TCK)
threads_list=${THREADS:-1 2 4 8 0}
# Twice the top step must fit the machine's ephemeral ports (28,000 on Linux by default).
ladder=${LADDER:-500 1000 2000 3000 4000 6000 8000 10000 12000 14000}
runs=${RUNS:-3}
per_load=${PER_LOAD:-2000}
servers=${SERVERS:-1}
out=$(mktemp -d)
redis=""
trap '[ -z "$redis" ] || kill "$redis"; rm -rf "$out"' EXIT
cluster_args=""
if [ "$servers" -gt 1 ]; then
  redis_port=$(( 30000 + $(od -An -N2 -tu2 /dev/urandom) % 10000 ))
  redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no \
    --loglevel warning > "$out/redis.log" 2>&1 &
  redis=$!
  cluster_args="--cluster redis://127.0.0.1:$redis_port"
  sleep 0.3
fi

# Every client comes from 127.0.0.1, so the per-address budgets are opened up for the bench.
# $port is the first server's, $ports all of them.
start_server() {
  ports=""
  server_pids=""
  i=0
  while [ "$i" -lt "$servers" ]; do
    port=$(( 20000 + $(od -An -N2 -tu2 /dev/urandom) % 10000 ))
    "$roomd" --port "$port" --max-rooms 100000 --max-rooms-per-address 100000 --max-clients 40000 \
      --max-unauthenticated 16000 --max-unauthenticated-per-address 16000 \
      --connections-per-second 100000 --connections-burst 100000 \
      --log-level error --no-status $cluster_args "$@" ${ROOMD_ARGS:-} &
    server_pids="$server_pids $!"
    ports="$ports $port"
    i=$(( i + 1 ))
  done
  server=${server_pids# }
  server=${server%% *}
  port=${ports# }
  port=${port%% *}
  sleep 0.3
}

stop_server() {
  for pid in $server_pids; do kill -TERM "$pid"; done
  for pid in $server_pids; do wait "$pid" || true; done
}

# The CPU ticks of a process; "servers" sums those of every server.
cpu_ticks() {
  if [ "$1" = servers ]; then
    for pid in $server_pids; do cpu_ticks "$pid"; done | awk '{ t += $1 } END { print t + 0 }'
    return
  fi
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# The server load process `i` talks to: the servers in turn.
port_of() { echo $ports | awk -v i="$1" '{ print $(i % NF + 1) }'; }
peak_kib() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }

# Starts `clients` clients over as many load processes as it takes, their rooms numbered from
# `first`, in the background; each writes $out/TAG.N when done and $out/TAG.N.ready once
# seated, and starts its timed run once $out/TAG.go exists.
start_load() {
  tag=$1 clients=$2 first=$3 run_seconds=$4
  processes=$(( (clients + per_load - 1) / per_load ))
  share=$(( clients / processes ))
  rooms=$(( (share + 7) / 8 ))
  i=0
  while [ "$i" -lt "$processes" ]; do
    "$roomload" --port "$(port_of "$i")" --rooms "$rooms" --clients "$share" --rate 10 \
      --seconds "$run_seconds" --first-room $(( first + i * rooms )) --ack-hold "${ACK_HOLD:-33}" \
      --ready-file "$out/$tag.$i.ready" --start-file "$out/$tag.go" > "$out/$tag.$i" 2>/dev/null &
    load_pids="$load_pids $!"
    i=$(( i + 1 ))
  done
}

wait_load() {
  for pid in $load_pids; do wait "$pid" || true; done
  load_pids=""
}

# Waits up to a minute until every process of `tag` has seated its clients, then starts their
# timed runs together.
start_together() {
  tag=$1 processes=$2 waited=0
  while [ "$(ls "$out" | grep -c "^$tag\..*\.ready$" || true)" -lt "$processes" ] &&
        [ "$waited" -lt 600 ]; do
    sleep 0.1
    waited=$(( waited + 1 ))
  done
  : > "$out/$tag.go"
}

# "p50 p99 errors refused server_cpu_s load_cpu_s" of the processes of `tag` (the mean p50 and
# the worst p99), then removes their output.
summary() {
  tag=$1 ticks=$2
  cat "$out/$tag".[0-9]* 2>/dev/null | grep -h '^rooms' | awk -v ticks="$ticks" -v hz="$hz" '
    { p50 += $8; if ($10 > p99) p99 = $10; errors += $12; cpu += $14; refused += $16; n++ }
    END { if (n == 0) { print "0 999999 1 0 0 0"; exit }
          printf "%.2f %.2f %d %d %.1f %.1f\n", p50 / n, p99, errors, refused, ticks / hz, cpu }'
  rm -f "$out/$tag".*
}

# One run of `clients` clients: "p50 p99 errors refused server_cpu_s load_cpu_s".
load_run() {
  before=$(cpu_ticks servers)
  load_pids=""
  start_load run "$1" 0 "$seconds"
  start_together run $(( ($1 + per_load - 1) / per_load ))
  wait_load
  summary run $(( $(cpu_ticks servers) - before ))
}

# The cores the servers and the load processes use per 1000 clients over a timed run of
# `clients`, setup left out: "server_cores load_cores".
steady_cpu() {
  clients=$1
  window=$(( seconds > 3 ? seconds - 2 : 1 ))
  start_server
  load_pids=""
  start_load cpu "$clients" 0 "$seconds"
  start_together cpu $(( (clients + per_load - 1) / per_load ))
  sleep 0.5
  server0=$(cpu_ticks servers)
  load0=$(load_ticks)
  sleep "$window"
  server1=$(cpu_ticks servers)
  load1=$(load_ticks)
  wait_load
  stop_server
  rm -f "$out"/cpu.*
  echo "$(( server1 - server0 )) $(( load1 - load0 ))" |
    awk -v hz="$hz" -v w="$window" -v c="$clients" '
      { printf "%.2f %.2f\n", $1 / hz / w * 1000 / c, $2 / hz / w * 1000 / c }'
}

load_ticks() {
  for pid in $load_pids; do cpu_ticks "$pid"; done | awk '{ t += $1 } END { print t + 0 }'
}

cpu_line() {
  clients=${CPU_CLIENTS:-4000}
  set -- $(steady_cpu "$clients")
  echo "cpu per 1000 clients at $clients clients (timed run only): server $1 cores," \
       "load generator $2 cores"
}

passes() { echo "$1" | awk '{ exit !($2 < 50 && $3 == 0 && $4 == 0) }'; }

# A run of `clients` on a fresh server with `threads` room threads; its line goes to $out/lines.
try() {
  start_server --logic-threads "$1"
  line=$(load_run "$2")
  stop_server
  echo "$line" >> "$out/lines"
  passes "$line"
}

# The knee for one number of room threads: climbs the ladder one run a step, then the last
# step that passed must pass RUNS runs in all, else the one below it.
knee() {
  threads=$1
  passed=""
  stopped="-"
  for clients in $ladder; do
    : > "$out/lines"
    if ! try "$threads" "$clients"; then
      stopped=$(awk -v c="$clients" '{ printf "%d: p99 %.1f ms, %d errors, %d refused", c, $2, $3, $4 }' \
        "$out/lines")
      break
    fi
    passed="$clients $passed"
    mv "$out/lines" "$out/lines.$clients"
  done
  best="-"
  figures="- | - | -"
  for clients in $passed; do
    run=1
    ok=1
    while [ "$run" -lt "$runs" ] && [ "$ok" = 1 ]; do
      mv "$out/lines.$clients" "$out/lines"
      try "$threads" "$clients" || ok=0
      mv "$out/lines" "$out/lines.$clients"
      run=$(( run + 1 ))
    done
    [ "$ok" = 1 ] || continue
    best=$clients
    figures=$(awk '
      NR == 1 { lo50 = hi50 = $1; lo99 = hi99 = $2 }
      { if ($1 < lo50) lo50 = $1; if ($1 > hi50) hi50 = $1;
        if ($2 < lo99) lo99 = $2; if ($2 > hi99) hi99 = $2; cpu = $5; load = $6 }
      END { printf "%.1f-%.1f / %.1f-%.1f ms | %.1f s | %.1f s", lo50, hi50, lo99, hi99, cpu, load }' \
      "$out/lines.$clients")
    break
  done
  rm -f "$out"/lines*
  label=$threads
  [ "$threads" = 0 ] && label="all ($(nproc))"
  [ "$servers" = 1 ] || label="$servers servers x $label"
  echo "| $label | $best | $figures | $stopped |"
  # The overload run takes the knee with every room thread, else the last row's.
  if [ "$threads" = 0 ] || [ -z "$all_knee" ]; then knee_clients=$best; fi
  if [ "$threads" = 0 ]; then all_knee=$best; fi
}

# Twice the knee: the knee's clients are seated first, as many again arrive once they have
# played for a few seconds.
overload() {
  clients=$1
  start_server
  processes=$(( (clients + per_load - 1) / per_load ))
  load_pids=""
  start_load seated "$clients" 0 $(( seconds * 3 ))
  start_together seated "$processes"
  sleep 3
  before=$(cpu_ticks servers)
  start_load late "$clients" 100000 "$seconds"
  : > "$out/late.go"
  wait_load
  ticks=$(( $(cpu_ticks servers) - before ))
  stop_server
  set -- $(summary seated "$ticks")
  echo "at twice the knee ($(( clients * 2 )) clients): the $clients seated see p50 $1 ms," \
       "p99 $2 ms, $3 errors"
  set -- $(summary late 0)
  echo "  the $clients arriving: $4 refused with a clear code (busy or full), $3 errors"
}

if [ -n "${CPU_ONLY:-}" ]; then
  cpu_line
  exit 0
fi

if [ -z "${KNEE_ONLY:-}" ]; then
  # 1. The main figure: 125 rooms of 8 clients at 10 Hz.
  start_server
  line=$(load_run 1000)
  stop_server
  echo "1000 clients: p50 / p99 / errors / refused / server cpu s / load cpu s: $line"
  echo "$line" | awk -v s="$seconds" '{
    printf "server cpu %.1f%% of a core per 1000 ops/s (incl. setup)\n", 100 * $5 / s / 10 }'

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
  cpu_line
fi

# 3. The knee per number of room threads (8 clients a room at 10 Hz, p99 < 50 ms, no errors).
echo "| room threads | knee (clients) | p50 / p99 at knee | server cpu per run | load cpu per run |" \
     "first step that failed |"
echo "|---|---|---|---|---|---|"
knee_clients="-"
all_knee=""
for threads in $threads_list; do knee "$threads"; done

# 4. Twice the knee with every room thread (or the last row's).
if [ "${OVERLOAD:-1}" != 0 ] && [ "$knee_clients" != "-" ]; then overload "$knee_clients"; fi
