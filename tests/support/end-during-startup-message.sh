#!/usr/bin/env bash
# Starts the program with a start-up message pending (a program file the
# user changed is kept and its new version put beside it), asks it to end
# with SIGTERM while the message is open and expects a prompt, normal exit
# without settings written back (the main window would write them when it
# closes).
set -u
program=$1
factory=$2
home=$(mktemp -d)
user="$home/.local/share/zorvane"
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$home"' EXIT
fail() { echo "$1"; exit 1; }

mkdir -p "$user"
printf 'my own notes\r\n' > "$user/SOURCES.md"
cd "$home"
HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" "$program" &
pid=$!

# The new version is put beside the changed file while the data folder is
# seeded; the message follows once the main window has read its settings.
for _ in $(seq 600); do
  [ -f "$user/SOURCES.md.new" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -f "$user/SOURCES.md.new" ] || fail "the changed file's new version was not put beside it"

# The message is open once the program waits for the user: its CPU time stops growing. A fixed
# sleep would be too short on a loaded machine, and the signal would then come mid-start.
cpu_time() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null; }
idle=0
last=$(cpu_time)
for _ in $(seq 1200); do
  sleep 0.1
  kill -0 "$pid" 2>/dev/null || fail "the program ended before it was asked to"
  now=$(cpu_time)
  if [ "$now" = "$last" ]; then idle=$((idle + 1)); else idle=0; fi
  last=$now
  [ "$idle" -ge 10 ] && break
done
[ "$idle" -ge 10 ] || fail "the program never came to wait for the user"

kill -TERM "$pid"
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 60 s after SIGTERM"
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || fail "exit code $code after SIGTERM"
cmp -s "$user/Settings/Main.dat" "$factory/Settings/Main.dat" || fail "the settings were written back"
[ "$(cat "$user/SOURCES.md")" = "$(printf 'my own notes\r')" ] || fail "the changed file was not kept"
echo "ended during the start-up message without opening the main window"
