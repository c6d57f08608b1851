#!/usr/bin/env bash
# Runs every command the README shows, in its code blocks and in its text, against this build:
#   readme_commands.sh README BUILD_DIR WORK_DIR [REPOSITORY]
# (REPOSITORY, the folder its data/ paths start from: the README's own folder by default).
# "./run.sh ARGS" runs the built game with ARGS (with a frame count added when the command has
# none, since a window would stay open), "build/release/..." runs the build's own program, the
# room server and the load tool use a free port and the games' own room server another,
# netrecord records a short session into the work folder, and ./test.sh is the suite running this.
set -u
readme=$1 build=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
repo=${4:-$(cd "$(dirname "$readme")" && pwd)}
mkdir -p "$work"
cd "$work" || exit 1
export VANTRELL_SETTINGS=$work/readme_settings.db
rm -f "$VANTRELL_SETTINGS"
port=$((20000 + RANDOM % 30000))
# The games' own room server (--host, --join, the menu's hosting) gets a port of its own too: the
# default 5056 may be held by another program on this machine.
game_port=$((port + 1))

commands() {
  awk '/^```/ { inside = !inside; next } inside' "$readme" | sed 's/#.*//'
  grep -o '`\(\./run\.sh\|build/release/\)[^`]*`' "$readme" | tr -d '`'
}

# Each command once, the load tool after the server it loads.
ordered_commands() {
  local all
  all=$(commands | sed 's/^ *//; s/ *$//' | awk 'NF && !seen[$0]++')
  grep -v roomload <<< "$all"
  grep roomload <<< "$all"
}

# README_SHARD=K/N runs the K-th of N runs of neighbouring game commands (neighbours share the
# settings files they name); the first run also takes the server and tool commands.
shard_commands() {
  local shard=${README_SHARD:-1/1}
  awk -v k="${shard%/*}" -v n="${shard#*/}" '
    /^\.\/run\.sh/ { games[++count] = $0; next }
    { if (k == 1) print }
    END {
      per = int((count + n - 1) / n)
      for (i = (k - 1) * per + 1; i <= k * per && i <= count; i++) print games[i]
    }'
}

# The command with the build's paths, the repository's data and the test's port; it runs in
# the work folder, so files it writes stay out of the repository.
local_form() {
  sed -e "s#^build/release/#$build/#" -e "s#--port [0-9]*#--port $port#" \
      -e "s# data/# $repo/data/#g" <<< "$1"
}

failed=0 ran=0 server_pid=
run_game() {  # the arguments of ./run.sh
  local args
  args=$(local_form "$1")
  grep -q -- '--frames\|--help\|--list-settings\|--reset-settings' <<< "$args" || args="$args --frames 60"
  grep -q -- '--server\|--help\|--list-settings' <<< "$args" || args="$args --server 127.0.0.1:$game_port"
  # shellcheck disable=SC2086
  "$here/run_clean.sh" '.' "$build/programs/vantrell" $args || failed=1
}

start_server() {
  # shellcheck disable=SC2086
  $(local_form "$1") > "$work/roomd.log" 2>&1 &
  server_pid=$!
  sleep 1
  kill -0 "$server_pid" 2> /dev/null || { echo "roomd did not start"; cat "$work/roomd.log"; failed=1; }
}

run_load() {
  local cmd
  cmd=$(local_form "$1")
  grep -q -- '--port' <<< "$cmd" || cmd="$cmd --port $port"
  [ -n "$server_pid" ] || { echo "roomload before roomd in the README"; failed=1; return; }
  # shellcheck disable=SC2086
  "$here/run_clean.sh" 'errors 0' $cmd --seconds 1 || failed=1
}

run_hostile() {
  local cmd
  cmd=$(local_form "$1")
  grep -q -- '--port' <<< "$cmd" || cmd="$cmd --port $port"
  [ -n "$server_pid" ] || { echo "roomhostile before roomd in the README"; failed=1; return; }
  # shellcheck disable=SC2086
  "$here/run_clean.sh" 'connections [1-9]' $cmd --seconds 1 || failed=1
}

run_record() {  # a short session; the seeds land in the work folder
  # shellcheck disable=SC2086
  "$here/run_clean.sh" 'netrecord: [1-9][0-9]* files' $(local_form "$1") --frames 100 || failed=1
}

while IFS= read -r line; do
  line=$(sed 's/^ *//; s/ *$//' <<< "$line")
  [ -n "$line" ] || continue
  echo "README: $line"
  ran=$((ran + 1))
  case "$line" in
    ./test.sh*) echo "  (the test suite itself)" ;;
    ./run.sh*) run_game "${line#./run.sh}" ;;
    build/release/server/roomd*) start_server "$line" ;;
    build/release/tools/roomload/roomload*) run_load "$line" ;;
    build/release/tools/roomhostile/roomhostile*) run_hostile "$line" ;;
    build/release/programs/netrecord*) run_record "$line" ;;
    *) echo "  not a command this test knows how to run"; failed=1 ;;
  esac
done < <(ordered_commands | shard_commands)

[ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null && wait "$server_pid" 2> /dev/null
[ $ran -gt 0 ] || { echo "no command found in $readme"; failed=1; }
exit $failed
