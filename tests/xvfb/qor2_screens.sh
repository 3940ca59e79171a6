#!/bin/sh
# The layout a real qor2 shows on screens of four sizes, and the quit key with its confirmation.
#   tests/xvfb/qor2_screens.sh path/to/qor2 [folder for screenshots]
# For each size it starts its own Xvfb, starts qor2 on it, finds the scoreboard window and checks
# its size (the layout's window; on a screen larger than any layout, scaled up to fill it), then
# presses X and confirms with X: qor2 must end with exit code 0.
set -u
QOR2=$(realpath "$1")
SHOTS=${2:-}
. "$(dirname "$0")/xvfb_lib.sh"
TIMEOUT_TENTHS=150

# One screen size: SIZE EXPECTED_WINDOW_WIDTH EXPECTED_WINDOW_HEIGHT
run_size() {
  size=$1
  want_w=$2
  want_h=$3
  start_display "$size"

  rm -rf "$work/program"
  mkdir "$work/program"
  cp "$QOR2" "$work/program/qor2"
  [ -d "$(dirname "$QOR2")/data" ] && cp -r "$(dirname "$QOR2")/data" "$work/program/data"
  # A qor2 that cannot reach its display (another X server going down took its socket) is started
  # again on a new display of the same size; one that shows no scoreboard ends the test.
  start_qor2 600
  if [ -z "$win" ]; then
    check "$size: a scoreboard window" 1
    cat "$work/qor2.log"
  else
    [ "$WW" -eq "$want_w" ] && [ "$WH" -eq "$want_h" ]
    check "$size: the scoreboard is ${want_w}x${want_h} (${WW}x${WH})" $?
    if [ -n "$SHOTS" ]; then
      sleep 4  # the splash shrinks for 3 s
      xwd -root -silent | "$CONVERT" xwd:- "$SHOTS/qor2-$size.png"
    fi
    # X asks for the confirmation; X again confirms the quit.
    xdotool windowfocus --sync "$win"
    sleep 0.3
    xdotool key x
    confirm=""
    i=0
    while [ -z "$confirm" ] && [ $i -lt $TIMEOUT_TENTHS ]; do
      confirm=$(xdotool search --onlyvisible --name "^Confirm$" 2>/dev/null | head -n 1)
      [ -z "$confirm" ] && sleep 0.1
      i=$((i + 1))
    done
    [ -n "$confirm" ]; check "$size: X opens the confirm dialog" $?
    if [ -n "$confirm" ]; then
      [ -n "$SHOTS" ] && xwd -root -silent | "$CONVERT" xwd:- "$SHOTS/qor2-$size-confirm.png"
      xdotool windowfocus --sync "$confirm"
      sleep 0.3
      xdotool key x
    fi
  fi

  # qor2 ends by itself within a minute.
  i=0
  while kill -0 "$qor" 2>/dev/null && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
  if kill -0 "$qor" 2>/dev/null; then
    check "$size: qor2 ends after the confirmed quit" 1
    kill -TERM "$qor" 2>/dev/null
    wait "$qor" 2>/dev/null
  else
    wait "$qor"
    code=$?
    [ "$code" -eq 0 ]; check "$size: qor2 quits with exit code 0 (got $code)" $?
  fi
  qor=""
  stop_display
  [ "$failed" -ne 0 ] && tail -n 20 "$work/qor2.log"
}

run_size 3840x2160 3822 2036
run_size 1920x1080 1911 1018
run_size 1366x768 1351 706
run_size 1024x768 1015 706

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
