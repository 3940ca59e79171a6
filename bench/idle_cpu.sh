#!/bin/sh
# Runs the real qor2 with no scoring box attached, at rest (clock halted, no dialog), for some
# seconds and prints the share of one core it used. At rest the loop sleeps on the event queue
# until the next timer, key chord or box search is due, so an idle scoreboard stays under 1%.
#   bench/idle_cpu.sh [path/to/qor2] [seconds] [offscreen|xvfb]
# offscreen (the default) needs no display; xvfb starts its own Xvfb (-displayfd) and shows the
# scoreboard there, as on a real screen. The measurement starts IDLE_SETTLE_SECONDS (10 unless set)
# after qor2 started, once its start-up (with the splash's 3 s) is over. Besides the whole
# process's share it gives the share of the program's own thread, the polling loop; the rest is
# the sound output's thread (SDL's mixing) and the window system's.
# Whatever the environment, qor2 plays its sounds on SDL's dummy output (a machine without a sound
# device would otherwise measure the message that says so) and its network stays on the loopback.
set -eu
QOR2=$(realpath "${1:-build/bin/qor2}")
SECONDS_TO_RUN="${2:-10}"
MODE="${3:-offscreen}"
SETTLE="${IDLE_SETTLE_SECONDS:-10}"
work=$(mktemp -d)
xvfb=""
pid=""
# Ends a process of ours: a terminate signal, then (after 30 s) a kill.
stop() {
  kill "$1" 2>/dev/null || return 0
  i=0
  while kill -0 "$1" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null && [ $i -lt 300 ]; do
    sleep 0.1
    i=$((i + 1))
  done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  if [ -n "$pid" ]; then stop "$pid"; fi
  if [ -n "$xvfb" ]; then stop "$xvfb"; fi
  rm -rf "$work"
}
trap cleanup EXIT
cp "$QOR2" "$work/qor2"
cd "$work"

export SDL_AUDIODRIVER=dummy QOR_BROADCAST_ADDRESS=127.0.0.1 QOR_LOCAL_ADDRESS=127.0.0.1
if [ "$MODE" = xvfb ]; then
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  i=0
  while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
  DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb ./qor2 >"$work/qor2.log" 2>&1 &
else
  QT_QPA_PLATFORM=offscreen ./qor2 >"$work/qor2.log" 2>&1 &
fi
pid=$!
# The measurement is of a scoreboard at rest: a qor2 that has ended, or that stopped at a message
# of its start-up, measures nothing.
at_rest() {
  if ! kill -0 "$pid" 2>/dev/null || grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; then
    echo "qor2 ended during the measurement:"
    cat "$work/qor2.log"
    exit 1
  fi
  if grep -q "Unable to initialize DirectSound" "$work/qor2.log"; then
    echo "qor2 found no sound device: nothing measured"
    exit 1
  fi
}
sleep "$SETTLE"
at_rest
ticks=$(getconf CLK_TCK)
t0=$(awk '{print $14 + $15}' /proc/$pid/stat)
m0=$(awk '{print $14 + $15}' /proc/$pid/task/$pid/stat)
sleep "$SECONDS_TO_RUN"
t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
m1=$(awk '{print $14 + $15}' /proc/$pid/task/$pid/stat)
at_rest
awk -v a="$t0" -v b="$t1" -v ma="$m0" -v mb="$m1" -v hz="$ticks" -v s="$SECONDS_TO_RUN" -v mode="$MODE" \
  'BEGIN { printf "qor2 idle CPU (%s): %.2f%% of one core over %d s, its polling loop %.2f%%\n", mode,
           100 * (b - a) / hz / s, s, 100 * (mb - ma) / hz / s }'
