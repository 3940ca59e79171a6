#!/bin/sh
# Runs a real scoreboard program (qor2 or Tarko2) with no scoring box attached, at rest (clock
# halted, no dialog), for some seconds and prints the share of one core it used. At rest the loop
# sleeps on the event queue until the next timer, key chord or box search is due, so an idle
# scoreboard stays under 1%.
#   bench/idle_cpu.sh [path/to/qor2-or-Tarko2] [seconds] [offscreen|xvfb]
# offscreen (the default) needs no display; xvfb starts its own Xvfb (-displayfd) and shows the
# scoreboard there, as on a real screen. The measurement starts IDLE_SETTLE_SECONDS (10 unless set)
# after the program started, once its start-up (with the splash's 3 s) is over. Besides the whole
# process's share it gives each thread's share apart, by the thread's name: "main" is the program's
# own thread, the polling loop; the others are the sound output's (SDL's mixing) and the window
# system's.
# Whatever the environment, the program plays its sounds on SDL's dummy output (a machine without
# a sound device would otherwise measure the message that says so) and its network (qor2's) stays
# on the loopback.
set -eu
PROGRAM=$(realpath "${1:-build/bin/qor2}")
NAME=$(basename "$PROGRAM")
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
cp "$PROGRAM" "$work/$NAME"
cd "$work"

export SDL_AUDIODRIVER=dummy QOR_BROADCAST_ADDRESS=127.0.0.1 QOR_LOCAL_ADDRESS=127.0.0.1
if [ "$MODE" = xvfb ]; then
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  i=0
  while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
  DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb "./$NAME" >"$work/program.log" 2>&1 &
else
  QT_QPA_PLATFORM=offscreen "./$NAME" >"$work/program.log" 2>&1 &
fi
pid=$!
# The measurement is of a scoreboard at rest: a program that has ended, or that stopped at a
# message of its start-up, measures nothing.
at_rest() {
  if ! kill -0 "$pid" 2>/dev/null || grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; then
    echo "$NAME ended during the measurement:"
    cat "$work/program.log"
    exit 1
  fi
  if grep -q "Unable to initialize DirectSound" "$work/program.log"; then
    echo "$NAME found no sound device: nothing measured"
    exit 1
  fi
}
# The CPU time (user and system, in clock ticks) of the whole process, and of each thread as
# "TID TICKS NAME" lines. A name may hold blanks: it is the part of the stat line in parentheses.
process_ticks() {
  sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'
}
thread_ticks() {
  for task in /proc/$pid/task/*; do
    tid=${task##*/}
    line=$(cat "$task/stat" 2>/dev/null) || continue
    name=${line#*(}
    name=${name%)*}
    [ "$tid" = "$pid" ] && name=main
    echo "$line" | sed 's/.*) //' | awk -v tid="$tid" -v name="$name" '{ print tid, $12 + $13, name }'
  done
}
sleep "$SETTLE"
at_rest
ticks=$(getconf CLK_TCK)
t0=$(process_ticks)
thread_ticks >"$work/threads0"
sleep "$SECONDS_TO_RUN"
t1=$(process_ticks)
thread_ticks >"$work/threads1"
at_rest
# One line: the whole process, then each thread's share apart, the program's own first (a thread
# that started during the measurement counts from 0; one that ended is in the whole only).
awk -v a="$t0" -v b="$t1" -v hz="$ticks" -v s="$SECONDS_TO_RUN" -v mode="$MODE" -v name="$NAME" '
  FNR == NR { before[$1] = $2; next }
  {
    tid = $1; used = $2 - (tid in before ? before[tid] : 0)
    $1 = ""; $2 = ""; sub(/^ +/, "")
    share = sprintf("%s %.2f%%", $0, 100 * used / hz / s)
    if ($0 == "main") main = share
    else others = others ", " share
  }
  END { printf "%s idle CPU (%s): %.2f%% of one core over %d s; threads: %s%s\n", name, mode,
        100 * (b - a) / hz / s, s, main, others }' "$work/threads0" "$work/threads1"
