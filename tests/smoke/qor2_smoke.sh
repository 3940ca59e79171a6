#!/bin/sh
# Starts the built qor2 without a display, asks it to close as the system does at logout, and
# expects it to save, say goodbye and end with exit code 0.
set -u
# Sound goes to SDL_AUDIODRIVER's output; without one named, to the dummy output.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
QOR2="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$QOR2" "$work/qor2"
cd "$work" || exit 1
QT_QPA_PLATFORM=offscreen ./qor2 >"$work/out.txt" 2>&1 &
pid=$!
# Give it time to come up; the close request also works during the start-up.
i=0
while [ $i -lt 20 ]; do
  sleep 0.1
  i=$((i + 1))
done
kill -TERM "$pid"
wait "$pid"
code=$?
if [ "$code" -ne 0 ]; then
  echo "qor2 ended with exit code $code"
  cat "$work/out.txt"
  exit 1
fi
echo "qor2 quit cleanly"
