#!/bin/sh
# A real Tarko2 on screens of five sizes: its scoreboard fits the screen and fills it (the layout's
# window; on a screen larger than any layout, scaled up), the confirm dialog lies inside the
# screen (and at 3840x2160 is twice as large as at 1920x1080), X then X quits with exit code 0;
# and F9 then X starts qor2 from Tarko2's own folder, after which Tarko2 ends with exit code 0.
#   tests/xvfb/tarko2_screens.sh path/to/Tarko2 path/to/qor2
set -u
QOR2=$(realpath "$1")
OTHER=$(realpath "$2")
PROGRAM_NAME=Tarko2
SCOREBOARD_CAPTION='Tarko!'
. "$(dirname "$0")/xvfb_lib.sh"
TIMEOUT_TENTHS=150
other=""
# The confirm dialog's size at 1920x1080 (measured before the larger screen).
designedW=99999
designedH=99999
cleanup_other() {
  [ -n "$other" ] && kill -KILL "$other" 2>/dev/null
  cleanup
}
trap cleanup_other EXIT

# Presses a key on the scoreboard and waits for the confirm dialog; sets confirm, CX, CY, CW, CH.
confirm_after() {
  xdotool windowfocus --sync "$win"
  sleep 0.3
  xdotool key "$1"
  confirm=""
  until_true '[ -n "$(window_named Confirm)" ]' && confirm=$(window_named Confirm)
  [ -n "$confirm" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$confirm")"
  CX=$X; CY=$Y; CW=$WIDTH; CH=$HEIGHT
}

# Waits up to a minute for Tarko2 to end; its exit code in $code (999 when it did not end).
wait_end() {
  i=0
  while kill -0 "$qor" 2>/dev/null && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
  if kill -0 "$qor" 2>/dev/null; then
    code=999
    kill -TERM "$qor" 2>/dev/null
    wait "$qor" 2>/dev/null
  else
    wait "$qor"
    code=$?
  fi
  qor=""
}

# One screen size: SIZE EXPECTED_WINDOW_WIDTH EXPECTED_WINDOW_HEIGHT [switch]
run_size() {
  size=$1
  start_display "$size"
  sw=${size%x*}
  sh=${size#*x}
  rm -rf "$work/program"
  mkdir "$work/program"
  cp "$QOR2" "$work/program/Tarko2"
  [ -d "$(dirname "$QOR2")/data" ] && cp -r "$(dirname "$QOR2")/data" "$work/program/data"
  [ "${4:-}" = switch ] && cp "$OTHER" "$work/program/qor2"
  start_qor2 600
  [ "$WW" -eq "$2" ] && [ "$WH" -eq "$3" ]
  check "$size: the scoreboard is $2x$3 (${WW}x${WH})" $?
  [ "$WX" -ge 0 ] && [ "$WY" -ge 0 ] && [ $((WX + WW)) -le "$sw" ] && [ $((WY + WH)) -le "$sh" ]
  check "$size: the scoreboard lies inside the screen (at $WX,$WY)" $?

  if [ "${4:-}" = switch ]; then
    confirm_after F9; check "$size: F9 opens the confirm dialog" $?
    xdotool windowfocus --sync "$confirm"
    key x
    # qor2 shows its scoreboard; it is the program of Tarko2's folder.
    otherWin=""
    until_true '[ -n "$(xdotool search --onlyvisible --name "Strip # " 2>/dev/null | head -n 1)" ]' 300 &&
      otherWin=$(xdotool search --onlyvisible --name "Strip # " | head -n 1)
    [ -n "$otherWin" ]; check "$size: F9 then X starts qor2" $?
    [ -n "$otherWin" ] && other=$(xdotool getwindowpid "$otherWin")
    [ -n "$other" ] && [ "$(readlink "/proc/$other/exe")" = "$work/program/qor2" ]
    check "$size: the qor2 started is the one in Tarko2's folder" $?
    wait_end
    [ "$code" -eq 0 ]; check "$size: Tarko2 ends with exit code 0 after the switch (got $code)" $?
    if [ -n "$other" ]; then
      kill -TERM "$other" 2>/dev/null
      until_true '! kill -0 "$other" 2>/dev/null' 300
      kill -KILL "$other" 2>/dev/null
      other=""
    fi
  else
    confirm_after x; check "$size: X opens the confirm dialog" $?
    [ "$CX" -ge 0 ] && [ "$CY" -ge 0 ] && [ $((CX + CW)) -le "$sw" ] && [ $((CY + CH)) -le "$sh" ]
    check "$size: the confirm dialog lies inside the screen (${CW}x${CH} at $CX,$CY)" $?
    # On the screen twice 1920x1080 it is shown twice as large, with the scoreboard.
    [ "$size" = 1920x1080 ] && designedW=$CW && designedH=$CH
    if [ "$size" = 3840x2160 ]; then
      [ "$CW" -ge $((2 * designedW - 2)) ] && [ "$CH" -ge $((2 * designedH - 2)) ]
      check "$size: the confirm dialog is twice its size at 1920x1080 (${CW}x${CH} against ${designedW}x${designedH})" $?
    fi
    # The pointer rests on "Go: Back", inside the dialog.
    eval "$(xdotool getmouselocation --shell)"
    [ "$X" -ge "$CX" ] && [ "$X" -lt $((CX + CW)) ] && [ "$Y" -ge "$CY" ] && [ "$Y" -lt $((CY + CH)) ]
    check "$size: the pointer stands on the confirm dialog" $?
    xdotool windowfocus --sync "$confirm"
    key x
    wait_end
    [ "$code" -eq 0 ]; check "$size: X then X quits with exit code 0 (got $code)" $?
  fi
  stop_display
  [ "$failed" -ne 0 ] && tail -n 20 "$work/qor2.log"
}

run_size 1366x768 1351 706
run_size 1024x768 1015 706
run_size 1280x1024 1271 962
run_size 1920x1080 1911 1018
run_size 3840x2160 3822 2036
run_size 1920x1080 1911 1018 switch

finish tarko2_screens
