#!/bin/sh
# Room servers that share one lobby through Redis, side by side in one run: the knee of one
# server alone with every core against that of three sharing one Redis (the cores shared out
# between them, the load dealt round them), by room_bench.sh; then a churn across three servers
# and a check that every server's lobby equals the rooms the clients are in.
# usage: cluster_bench.sh BUILD_DIR [SECONDS]
#   CLUSTER=3            servers in the cluster row
#   LADDER, RUNS, PER_LOAD as for room_bench.sh
#   CHURN_SECONDS=600    length of the churn (0: none); CHURN_CLIENTS=60
set -eu
build=${1:?build directory}
seconds=${2:-10}
here=$(dirname "$0")
cluster=${CLUSTER:-3}
export KNEE_ONLY=1 OVERLOAD=0
echo "one server, every core:"
SERVERS=1 THREADS=0 "$here/room_bench.sh" "$build" "$seconds"
echo "$cluster servers behind one Redis:"
SERVERS=$cluster THREADS=$(( $(nproc) / cluster )) "$here/room_bench.sh" "$build" "$seconds"

churn=${CHURN_SECONDS:-600}
[ "$churn" -gt 0 ] || exit 0
out=$(mktemp -d)
redis_port=$(( 30000 + $(od -An -N2 -tu2 /dev/urandom) % 10000 ))
redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no --loglevel warning \
  > "$out/redis.log" 2>&1 &
redis=$!
pids=""
ports=""
trap 'kill $pids $redis 2>/dev/null; rm -rf "$out"' EXIT
sleep 0.3
for i in 1 2 3; do
  port=$(( 20000 + $(od -An -N2 -tu2 /dev/urandom) % 10000 ))
  "$build/server/roomd" --port "$port" --cluster "redis://127.0.0.1:$redis_port" \
    --max-rooms-per-address 100000 --log-level error --no-status &
  pids="$pids $!"
  ports="$ports,$port"
done
sleep 0.5
echo "churn across three servers for $churn s:"
"$build/tools/roomchurn/roomchurn" --ports "${ports#,}" --clients "${CHURN_CLIENTS:-60}" \
  --seconds "$churn"
