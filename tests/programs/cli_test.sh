#!/usr/bin/env bash
# The program's command line: checked settings, --list-settings, --reset-settings, --help,
# scene name errors, --server and --host, --input-script and a read-only settings file.
#   cli_test.sh VANTRELL WORK_DIR
set -u
game=$1 work=$2
mkdir -p "$work"
db=$work/cli_settings.db
rm -f "$db"
failed=0

# expect NAME CODE PATTERN COMMAND...: exit code CODE and output matching PATTERN.
expect() {
  local name=$1 code=$2 pattern=$3
  shift 3
  local out rc
  out=$("$@" 2>&1)
  rc=$?
  if [ "$rc" -ne "$code" ] || ! grep -qE -- "$pattern" <<< "$out"; then
    echo "FAIL $name: exit $rc (want $code), output:"
    echo "$out" | tail -20
    failed=1
  fi
}

run() { "$game" --settings "$db" "$@"; }

# Values --set refuses are not saved: later runs are not spoilt.
expect "far clip too near" 2 'camera_distance: "5" is not a whole number from 50 to 5000' \
  run --set camera_distance=5 --headless --scene Empty --frames 1
expect "mode not a name" 2 'mod: "abc" is not .*Standart=0' run --set mod=abc --headless --frames 1
expect "negative bots" 2 'bot_count: "-1"' run --set bot_count=-1 --headless --frames 1
expect "huge bots" 2 'bot_count: "1e30"' run --set bot_count=1e30 --headless --frames 1
expect "unknown key" 2 'unknown setting "Mod" \(did you mean "mod"\?\)' run --set Mod=1
expect "one bad value saves none" 2 'bot_count' run --set mod=1 --set bot_count=99
expect "nothing saved" 0 '^camera_distance +- ' run --list-settings
expect "mod unsaved" 0 '^mod +- ' run --list-settings

# Good values are saved with their type; a mode may be named.
expect "good values" 0 '^frames 1 ' run --set mod=Bomb --set bot_count=3 --headless --scene Empty --frames 1
expect "listed" 0 '^bot_count +3 +\(default 12\)' run --list-settings
expect "named mode saved" 0 '^mod +1 ' run --list-settings
expect "reset" 0 'saved settings reset' run --reset-settings
expect "reset cleared" 0 '^bot_count +- ' run --list-settings

# Help names the scenes, the settings and the environment.
expect "help scenes" 0 '^  City$' run --help
expect "help settings" 0 '^  camera_distance: a whole number from 50 to 5000' run --help
expect "help environment" 0 'VANTRELL_DATA' run --help
expect "help server" 0 '--join NAME +joins room NAME' run --help

# Scene names.
expect "scene case" 2 'no scene "city"; did you mean "City"\?' run --headless --scene city --frames 1
expect "scene list" 2 'no scene "Nope"; the scenes are: Menu, City, .*GuiTest' run --headless --scene Nope --frames 1
expect "empty scene" 2 '--scene needs a scene name' run --headless --scene "" --frames 1

# A --server address that is not host:port is refused with a warning; --host and --join need a
# room name.
expect "server" 0 "ignored server address 'nowhere'" run --headless --scene Empty --frames 1 --server nowhere
expect "host name" 2 '--host needs a value' run --headless --frames 1 --host

# --input-script: a missing or bad file stops the program before it starts.
expect "missing script" 2 'input-script: cannot read' run --headless --scene Empty --frames 1 \
  --input-script "$work/no_such_script.txt"
printf '0 key_down w\n5 fly away\n' > "$work/bad_script.txt"
expect "bad script" 2 'line 2: cannot read "5 fly away"' run --headless --scene Empty --frames 1 \
  --input-script "$work/bad_script.txt"

# A read-only settings file is read, and left as it was.
run --set bot_count=5 --headless --scene Empty --frames 1 > /dev/null 2>&1
chmod a-w "$db"
before=$(cksum < "$db")
expect "read-only warned" 0 'read-only: its values are used, changes will not be kept' \
  run --set bot_count=6 --headless --scene Empty --frames 1
expect "read-only read" 0 '^bot_count +5 ' run --list-settings
[ "$(cksum < "$db")" = "$before" ] || { echo "FAIL read-only file changed"; failed=1; }
chmod u+w "$db"

[ $failed -eq 0 ] && echo "cli: all checks passed"
exit $failed
