#!/bin/sh
# Room servers that share one lobby through Redis: the knee (the most clients, 8 a room writing
# at 10 Hz, with a p99 under 50 ms and no errors in every run) of N servers together against one
# alone, the load spread over them; then a churn across three servers and a check that every
# server's lobby equals the rooms the clients are in.
# usage: cluster_bench.sh BUILD_DIR [SECONDS]
#   SERVERS="1 3"        server counts in the table
#   LADDER="1000 2000 ..." client counts the knee search climbs
#   RUNS=3               runs each step must pass
#   PER_LOAD=2000        clients per load process
#   CHURN_SECONDS=600    length of the churn (0: none); CHURN_CLIENTS=60
set -eu
build=${1:?build directory}
seconds=${2:-10}
roomd=$build/server/roomd
roomload=$build/tools/roomload/roomload
roomchurn=$build/tools/roomchurn/roomchurn
servers_list=${SERVERS:-1 3}
ladder=${LADDER:-1000 2000 4000 6000 8000 10000 12000 16000 20000}
runs=${RUNS:-3}
per_load=${PER_LOAD:-2000}
cores=$(nproc)
out=$(mktemp -d)
redis_port=$(( 20000 + $(od -An -N2 -tu2 /dev/urandom) % 30000 ))
redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no --loglevel warning \
  > "$out/redis.log" 2>&1 &
redis=$!
trap 'kill $redis 2>/dev/null; rm -rf "$out"' EXIT
sleep 0.3

# Every client comes from 127.0.0.1, so the per-address budgets are opened up for the bench; the
# machine's cores are shared out between the servers.
start_servers() {
  count=$1
  ports=""
  pids=""
  threads=$(( cores / count ))
  [ "$threads" -ge 1 ] || threads=1
  i=0
  while [ "$i" -lt "$count" ]; do
    port=$(( 20000 + $(od -An -N2 -tu2 /dev/urandom) % 30000 ))
    "$roomd" --port "$port" --cluster "redis://127.0.0.1:$redis_port" --logic-threads "$threads" \
      --max-rooms 100000 --max-rooms-per-address 100000 --max-clients 60000 \
      --max-unauthenticated 16000 --max-unauthenticated-per-address 16000 \
      --connections-per-second 100000 --connections-burst 100000 \
      --log-level error --no-status &
    pids="$pids $!"
    ports="$ports $port"
    i=$(( i + 1 ))
  done
  sleep 0.5
}

stop_servers() {
  for pid in $pids; do kill -TERM "$pid"; done
  for pid in $pids; do wait "$pid" || true; done
}

# One run of `clients` clients over as many load processes as it takes, dealt round the
# servers; prints "p50 p99 errors" (the mean p50 and the worst p99 of the processes).
load_run() {
  clients=$1
  processes=$(( (clients + per_load - 1) / per_load ))
  count=$(echo $ports | wc -w)
  [ "$processes" -ge "$count" ] || processes=$count
  share=$(( clients / processes ))
  rooms=$(( (share + 7) / 8 ))
  i=0
  loads=""
  for unused in $(seq "$processes"); do
    port=$(echo $ports | cut -d' ' -f$(( i % count + 1 )))
    "$roomload" --port "$port" --rooms "$rooms" --clients "$share" --rate 10 \
      --seconds "$seconds" --first-room $(( i * rooms )) > "$out/load.$i" 2>/dev/null &
    loads="$loads $!"
    i=$(( i + 1 ))
  done
  for pid in $loads; do wait "$pid" || true; done
  cat "$out"/load.* | awk '
    { p50 += $8; if ($10 > p99) p99 = $10; errors += $12; n++ }
    END { if (n == 0) { print "0 999999 1"; exit }
          printf "%.2f %.2f %d\n", p50 / n, p99, errors }'
  rm -f "$out"/load.*
}

knee() {
  count=$1
  best="-"
  figures="-"
  for clients in $ladder; do
    passed=0
    lines=""
    run=0
    while [ "$run" -lt "$runs" ]; do
      start_servers "$count"
      line=$(load_run "$clients")
      stop_servers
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
        if ($2 < lo99) lo99 = $2; if ($2 > hi99) hi99 = $2 }
      END { printf "%.1f-%.1f / %.1f-%.1f ms", lo50, hi50, lo99, hi99 }')
  done
  echo "| $count | $(( cores / count )) | $best | $figures |"
}

echo "| servers | room threads each | knee (clients) | p50 / p99 at knee |"
echo "|---|---|---|---|"
for count in $servers_list; do knee "$count"; done

churn=${CHURN_SECONDS:-600}
if [ "$churn" -gt 0 ]; then
  start_servers 3
  "$roomchurn" --ports "$(echo $ports | tr ' ' ',')" --clients "${CHURN_CLIENTS:-60}" --seconds "$churn" || true
  stop_servers
fi
