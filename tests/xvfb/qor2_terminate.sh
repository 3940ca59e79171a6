#!/bin/sh
# The terminate signal on a real qor2 (an X display of its own, real clicks):
#   - with the clock running, the bout is saved at once (data/status.qor, the clock's time short of
#     the period) and qor2 keeps running until the clock is halted, then quits with exit code 0;
#   - a second signal while the clock runs quits at once, the bout saved;
#   - with the clock halted, one signal saves and quits.
#   tests/xvfb/qor2_terminate.sh path/to/qor2
set -u
QOR2=$(realpath "$1")
. "$(dirname "$0")/xvfb_lib.sh"

start_display
mkdir -p "$work/program/data"
status="$work/program/data/status.qor"

# Whether qor2 still runs: an ended one stays a zombie until it is waited for, so its state is
# read rather than just its pid.
running() { [ -e "/proc/$qor" ] && ! grep -q '^State:.*Z' "/proc/$qor/status" 2>/dev/null; }
# Sets `code` to the exit code of qor2 once it has ended; one that has not ended in 60 s is
# killed and gives 999.
wait_end() {
  if until_true "! running" 600; then
    wait "$qor"
    code=$?
  else
    kill -KILL "$qor"
    wait "$qor" 2>/dev/null
    code=999
  fi
  qor=""
}
# The seconds of the clock.
seconds() { region 1015 596 360 250; }
# The seconds as the screen shows them now.
seconds_now() { screenshot; seconds; }
# Waits until the seconds differ from "$1" in two screenshots in a row: the clock has run. A
# running clock seldom shows the same picture twice on a loaded machine, where a screenshot can
# take longer than a second, so the two need not agree with each other.
moved() {
  i=0
  differ=0
  while [ $i -lt $TIMEOUT_TENTHS ]; do
    if [ "$(seconds_now)" != "$1" ]; then
      differ=$((differ + 1))
      [ $differ -ge 2 ] && return 0
    else
      differ=0
    fi
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
# The clock's remaining milliseconds as the status file holds them (its 11th item).
saved_remaining() { sed -n '11p' "$status" 2>/dev/null | tr -d '\r"'; }
# Starts qor2 without a status file and starts its clock; returns once it has run. Without a
# scoring box the clock runs only with "Interface Disabled" (parameters dialog) ticked; the
# scoreboard's Start button then starts it.
start_running() {
  rm -f "$status"
  start_qor2
  open_dialog 1367 973 "Weapon Parameters and Startup Defaults" || return 1
  click_dialog 610 574
  click_dialog 200 574
  until_true '[ -z "$(window_named "Weapon Parameters and Startup Defaults")" ]' || return 1
  secs0=$(settled seconds)
  start_stop
  moved "$secs0"
}
start_stop() { sleep 0.3; xdotool mousemove $((WX + 552)) $((WY + 883)) click 1; }

# 1. Clock running: saved at once, still running; halting the clock quits.
start_running; check "the Start button starts the clock" $?
kill -TERM "$qor"
until_true "[ -s '$status' ]"; check "a signal while the clock runs saves the bout at once" $?
remaining=$(saved_remaining)
[ -n "$remaining" ] && [ "$remaining" -lt 180000 ] && [ "$remaining" -gt 0 ]
check "the saved clock has run (remaining $remaining ms)" $?
moved "$(seconds_now)"; check "qor2 keeps running with the clock" $?
running; check "qor2 has not quit" $?
start_stop
wait_end
[ "$code" -eq 0 ]; check "halting the clock quits with exit code 0 (got $code)" $?

# 2. Clock running, two signals: quits at once, the bout saved.
start_running; check "the Start button starts the clock again" $?
kill -TERM "$qor"
until_true "[ -s '$status' ]"; check "the first signal saves the bout" $?
running; check "qor2 runs on after the first signal" $?
kill -TERM "$qor"
wait_end
[ "$code" -eq 0 ]; check "a second signal quits while the clock runs (exit code $code)" $?
remaining=$(saved_remaining)
[ -n "$remaining" ] && [ "$remaining" -lt 180000 ] && [ "$remaining" -gt 0 ]
check "the bout is saved with the time run (remaining $remaining ms)" $?

# 3. Clock halted: one signal saves and quits.
rm -f "$status"
start_qor2
kill -TERM "$qor"
wait_end
[ "$code" -eq 0 ]; check "a signal with the clock halted quits (exit code $code)" $?
[ "$(saved_remaining)" = "180000" ]; check "the bout is saved with its full time" $?
[ "$(wc -l <"$status")" -eq 24 ]; check "status.qor has its 24 lines" $?

finish qor2_terminate
