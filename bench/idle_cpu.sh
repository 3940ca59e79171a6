#!/bin/sh
# Runs qor2 without a display for 10 s (no scoring box attached) and prints the share of one core
# it used. An idle scoreboard must stay well under 3%.
#   bench/idle_cpu.sh [path/to/qor2] [seconds]
set -eu
QOR2="${1:-build/bin/qor2}"
SECONDS_TO_RUN="${2:-10}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$QOR2" "$work/qor2"
cd "$work"
QT_QPA_PLATFORM=offscreen ./qor2 >/dev/null 2>&1 &
pid=$!
sleep 2  # let the start-up finish
ticks=$(getconf CLK_TCK)
t0=$(awk '{print $14 + $15}' /proc/$pid/stat)
sleep "$SECONDS_TO_RUN"
t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
kill -TERM "$pid"
wait "$pid" || true
awk -v a="$t0" -v b="$t1" -v hz="$ticks" -v s="$SECONDS_TO_RUN" \
  'BEGIN { printf "qor2 idle CPU: %.2f%% of one core over %d s\n", 100 * (b - a) / hz / s, s }'
