#!/bin/sh
# The built qor2 on a machine without a sound device: it says "Unable to initialize DirectSound."
# at start-up and waits for the message's OK. A terminate signal then (as a logout sends it), and
# two signals in a row, end it with the message's exit code 1 and leave the last bout's status
# file as it was.
#   tests/smoke/qor2_no_sound.sh path/to/qor2
set -u
QOR2="$1"
work=$(mktemp -d)
pid=""
cleanup() {
  # A qor2 that a failed check left running is killed outright.
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/program/data"
cp "$QOR2" "$work/program/qor2"
status="$work/program/data/status.qor"
printf 'the last bout, kept\r\n' >"$status"
cp "$status" "$work/status.before"

failed=0
check() {  # check NAME RESULT(0 good)
  if [ "$2" -eq 0 ]; then echo "ok: $1"; else failed=1; echo "FAILED: $1"; fi
}
# Waits until the shell test "$1" holds, for up to a minute (a loaded machine starts slowly).
until_true() {
  i=0
  while [ $i -lt 600 ]; do
    eval "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
# Whether qor2 still runs (an ended one stays a zombie until it is waited for).
running() { [ -e "/proc/$pid" ] && ! grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; }

for signals in 1 2; do
  (cd "$work/program" && SDL_AUDIODRIVER=no-such-driver QT_QPA_PLATFORM=offscreen exec ./qor2) \
    >"$work/out.txt" 2>&1 &
  pid=$!
  until_true 'grep -q "Unable to initialize DirectSound\." "$work/out.txt"'
  check "without a sound device qor2 says so ($signals signal(s) to come)" $?
  n=0
  while [ $n -lt "$signals" ]; do
    kill -TERM "$pid"
    n=$((n + 1))
  done
  if until_true '! running'; then
    wait "$pid"
    code=$?
  else
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    code=999
  fi
  pid=""
  [ "$code" -eq 1 ]; check "$signals signal(s) at the message end qor2 with exit code 1 (got $code)" $?
  cmp -s "$status" "$work/status.before"; check "the status file is as it was" $?
  [ "$failed" -ne 0 ] && cat "$work/out.txt"
done
exit $failed
