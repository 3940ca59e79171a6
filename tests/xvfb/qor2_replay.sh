#!/bin/sh
# Instant replay in a real qor2 on an X display, driven by real keys.
#   tests/xvfb/qor2_replay.sh path/to/qor2
# Scores a point, opens replay with R, checks that the replay bar shows over the bottom of the
# scoreboard with the last event, steps with Left and Home, leaves with R and checks that the bar
# is gone, the live score is back and the scoreboard takes keys again. The scoreboard is read
# from screenshots. (Without a box every change replaces the previous record, so the log holds a
# single event; stepping between records is driven through the bout driver's fake box.)
set -u
QOR2=$(realpath "$1")
. "$(dirname "$0")/xvfb_lib.sh"

start_display
start_qor2

# qor2's visible windows whose height lies between $1 and $2: "id x y w h" per line.
windows() {
  for w in $(xdotool search --onlyvisible --class qor2 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
    [ "$HEIGHT" -ge "$1" ] && [ "$HEIGHT" -le "$2" ] && echo "$w $X $Y $WIDTH $HEIGHT"
  done
}
# Waits until `windows $1 $2` lists a window ($3 = yes) or none ($3 = no).
wait_windows() {
  i=0
  while [ $i -lt $TIMEOUT_TENTHS ]; do
    found=$(windows "$1" "$2")
    if [ "$3" = yes ]; then [ -n "$found" ] && return 0; else [ -z "$found" ] && return 0; fi
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

left0=$(settled leftScore)
key Left
wait_for leftScore "$left0" "!"; check "Left raises the left score" $?
left1=$value

key r
wait_windows 60 400 yes; check "R opens replay with its bar" $?
set -- $(windows 60 400 | head -n 1) 0 0 0 0 0
[ "$(($3 + $5))" -eq "$((WY + WH))" ] && [ "$4" -le "$WW" ]
check "the bar sits over the bottom of the scoreboard" $?
wait_for leftScore "$left1" "="; check "replay shows the last event" $?

# Without a scoring box the sample clock stands still, so each change replaced the one before:
# the log holds a single event, and stepping back or to the first event keeps showing it.
key Left
sleep 0.5
wait_for leftScore "$left1" "="; check "Left at the only event keeps showing it" $?
key Home
sleep 0.5
wait_for leftScore "$left1" "="; check "Home keeps showing it" $?

key r
wait_windows 60 400 no; check "R leaves replay and hides the bar" $?
wait_for leftScore "$left1" "="; check "the live score is back" $?

# The scoreboard takes commands again once the focus has come back to it.
sleep 1
key Left
wait_for leftScore "$left1" "!"; check "the scoreboard scores again after replay" $?

terminate_qor2
[ "$code" -eq 0 ]; check "qor2 quits cleanly" $?

finish qor2_replay
