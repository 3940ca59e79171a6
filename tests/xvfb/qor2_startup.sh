#!/bin/sh
# The start-up of a real qor2 on an X display:
#   - the splash shows in its own colours, in front of the scoreboard, while it shrinks; then the
#     scoreboard comes up over the backdrop;
#   - a Shift held down on the keyboard before qor2 starts (no window of it has ever had the
#     keyboard) brings up "Manual Resolution", and the size chosen there is the layout shown.
#   tests/xvfb/qor2_startup.sh path/to/qor2 [folder for screenshots]
set -u
QOR2=$(realpath "$1")
SHOTS=${2:-}
. "$(dirname "$0")/xvfb_lib.sh"
TIMEOUT_TENTHS=150

# The colour of one pixel of the screen, as R G B in decimal.
screen_rgb() {
  "$CONVERT" "xwd:$shot" -crop "1x1+$1+$2" -depth 8 rgb:- | od -An -tu1 | tr -s ' ' | sed 's/^ //'
}
# The splash's sky: blue well above red and green. Its greyed (disabled) look has them alike, the
# scoreboard and the bare backdrop are black there.
splash_blue() {
  set -- $(screen_rgb 960 540)
  [ "$#" -eq 3 ] && [ "$3" -gt $(($1 + 30)) ] && [ "$3" -gt $(($2 + 15)) ]
}

# A qor2 whose start-up came to its end quits on a terminate signal; one stuck in it (a failed
# check) is killed.
end_program() {
  [ -z "$qor" ] && return
  if [ -n "$win" ]; then
    terminate_qor2
    [ "$code" -eq 0 ]; check "$1: qor2 ends on the terminate signal (exit code $code)" $?
  else
    kill -KILL "$qor" 2>/dev/null
    wait "$qor" 2>/dev/null
    qor=""
  fi
}

# ---- the splash -----------------------------------------------------------------------------
start_display 1920x1080
launch_qor2
# From the start until the start-up is done (the scoreboard takes its caption then), the middle
# of the screen is watched: the splash, shrinking there for 3 s, must be seen in its colours.
seen=""
i=0
while [ $i -lt 600 ]; do
  screenshot
  if splash_blue; then
    seen=yes
    [ -n "$SHOTS" ] && "$CONVERT" "xwd:$shot" "$SHOTS/qor2-splash.png"
    break
  fi
  [ -n "$(xdotool search --onlyvisible --name 'Strip # ' 2>/dev/null)" ] && break
  kill -0 "$qor" 2>/dev/null || break
  sleep 0.1
  i=$((i + 1))
done
[ -n "$seen" ]; check "the splash shows in its colours in front while it shrinks ($(screen_rgb 960 540))" $?
find_scoreboard 1000
[ -n "$win" ]; check "the scoreboard comes up" $?
if [ -n "$win" ]; then
  # Once the splash is over the scoreboard stands over the backdrop: its left light (not the
  # backdrop's black) shows where the two overlap.
  wait_for "pixel 100 100" "#000000" "!"
  check "the scoreboard is in front of the backdrop after the splash (left light $value)" $?
  screenshot
  ! splash_blue; check "the splash is gone once the start-up is done" $?
  [ -n "$SHOTS" ] && "$CONVERT" "xwd:$shot" "$SHOTS/qor2-after-splash.png"
fi
end_program "splash"
stop_display

# ---- Shift held at start-up -----------------------------------------------------------------
win=""
start_display 1920x1080
# The key goes down before qor2 exists: only the X server knows of it. The server lets go of the
# keys of a client that leaves, so the client that pressed it stays connected (running a child
# that says when the key is down) until the child is ended here.
xdotool keydown shift exec --sync sh -c "echo \$\$ >'$work/holder'; exec sleep 600" &
until_true '[ -s "$work/holder" ]'
holder=$(cat "$work/holder")
launch_qor2
until_true '[ -n "$(window_named "Manual Resolution")" ] || ! kill -0 "$qor" 2>/dev/null' 600
dlg=$(window_named "Manual Resolution")
[ -n "$dlg" ]; check "a Shift held at start-up shows Manual Resolution" $?
kill "$holder" 2>/dev/null
if [ -n "$dlg" ]; then
  eval "$(xdotool getwindowgeometry --shell "$dlg")"
  # "1024x768", the third button of the left column: in twips 240 + 1095 / 2 across and
  # 1020 + 2 x 405 + 345 / 2 down, of a dialog 5490 x 4950 twips.
  bx=$((WIDTH * 787 / 5490))
  by=$((HEIGHT * 2002 / 4950))
  sleep 0.3
  xdotool mousemove $((X + bx)) $((Y + by)) click 1
  find_scoreboard 600
  [ -n "$win" ] && [ "$WW" -eq 1015 ] && [ "$WH" -eq 706 ]
  check "the size chosen there is the layout shown (${WW:-none}x${WH:-none})" $?
  [ ! -e "$work/program/RezDefault.qor" ]; check "without the box ticked the choice is not stored" $?
fi
end_program "Shift"
stop_display

finish qor2_startup
