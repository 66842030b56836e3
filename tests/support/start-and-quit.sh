#!/usr/bin/env bash
# Starts the program in a fresh home folder, lets it run, asks it to end
# with SIGTERM and expects a normal exit and a seeded data folder.
set -u
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cd "$home"
HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" "$program" &
pid=$!
sleep 5
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "the program ended by itself with code $?"
  exit 1
fi
kill -TERM "$pid"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || { echo "exit code $code after SIGTERM"; exit 1; }
[ -f "$home/.local/share/zorvane/Database.dat" ] || { echo "the data folder was not seeded"; exit 1; }
echo "started, seeded the data folder and quit cleanly"
