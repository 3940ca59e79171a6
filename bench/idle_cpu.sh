#!/bin/sh
# Runs the real qor2 with no scoring box attached, at rest (clock halted, no dialog), for some
# seconds and prints the share of one core it used. At rest the loop sleeps on the event queue
# until the next timer, key chord or box search is due, so an idle scoreboard stays under 1%.
#   bench/idle_cpu.sh [path/to/qor2] [seconds] [offscreen|xvfb]
# offscreen (the default) needs no display; xvfb starts its own Xvfb (-displayfd) and shows the
# scoreboard there, as on a real screen.
set -eu
QOR2=$(realpath "${1:-build/bin/qor2}")
SECONDS_TO_RUN="${2:-10}"
MODE="${3:-offscreen}"
work=$(mktemp -d)
xvfb=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp "$QOR2" "$work/qor2"
cd "$work"

if [ "$MODE" = xvfb ]; then
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  i=0
  while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
  DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb ./qor2 >/dev/null 2>&1 &
else
  QT_QPA_PLATFORM=offscreen ./qor2 >/dev/null 2>&1 &
fi
pid=$!
sleep 3  # let the start-up (and its splash wait) finish
ticks=$(getconf CLK_TCK)
t0=$(awk '{print $14 + $15}' /proc/$pid/stat)
sleep "$SECONDS_TO_RUN"
t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
awk -v a="$t0" -v b="$t1" -v hz="$ticks" -v s="$SECONDS_TO_RUN" -v mode="$MODE" \
  'BEGIN { printf "qor2 idle CPU (%s): %.2f%% of one core over %d s\n", mode, 100 * (b - a) / hz / s, s }'
