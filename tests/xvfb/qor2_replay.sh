#!/bin/sh
# Instant replay in a real qor2 on an X display, driven by real keys.
#   tests/xvfb/qor2_replay.sh path/to/qor2
# Scores a point, opens replay with R, checks that the replay bar shows over the bottom of the
# scoreboard with the last event, steps with Left and Home, leaves with R and checks that the bar
# is gone, the live score is back and the scoreboard takes keys again. The scoreboard is read
# from screenshots. (Without a box every change replaces the previous record, so the log holds a
# single event; stepping between records is driven through the bout driver's fake box.)
set -u
# Sound goes to SDL_AUDIODRIVER's output; without one named, to the dummy output.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
QOR2=$(realpath "$1")
CONVERT=/usr/bin/convert   # ImageMagick's own, whatever else stands first on the PATH
TIMEOUT_TENTHS=100         # each expected change may take up to 10 s to show

work=$(mktemp -d)
xvfb=""
qor=""
cleanup() {
  [ -n "$qor" ] && kill "$qor" 2>/dev/null && wait "$qor" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
check() {  # check NAME RESULT(0 good)
  if [ "$2" -eq 0 ]; then passed=$((passed + 1)); echo "ok: $1"; else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

# The display: Xvfb picks a free number and writes it to fd 3. A display whose number came back but
# that takes no client (its socket removed by another X server going down at that moment) is
# given up, and a new one started, up to three times.
start_display() {
  tries=0
  while [ $tries -lt 3 ]; do
    tries=$((tries + 1))
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    i=0
    while [ ! -s "$work/display" ] && [ $i -lt $TIMEOUT_TENTHS ]; do sleep 0.1; i=$((i + 1)); done
    if [ -s "$work/display" ]; then
      DISPLAY=":$(head -n 1 "$work/display")"
      export DISPLAY
      i=0
      while [ $i -lt 50 ]; do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
        i=$((i + 1))
      done
    fi
    kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    xvfb=""
  done
  echo "Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
}
start_display

mkdir "$work/program"
cp "$QOR2" "$work/program/qor2"
(cd "$work/program" && QT_QPA_PLATFORM=xcb exec ./qor2) >"$work/qor2.log" 2>&1 &
qor=$!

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

if ! wait_windows 700 2000 yes; then echo "no scoreboard window"; cat "$work/qor2.log"; exit 1; fi
set -- $(windows 700 2000 | head -n 1)
win=$1 WX=$2 WY=$3 WW=$4 WH=$5
xdotool windowfocus --sync "$win"

shot="$work/shot.xwd"
screenshot() { xwd -root -silent >"$shot"; }
region() { "$CONVERT" "xwd:$shot" -crop "$3x$4+$((WX + $1))+$((WY + $2))" +repage -depth 8 rgb:- | md5sum | cut -c1-16; }
leftScore() { region 16 606 329 237; }
# Waits until "$1" prints "$2" (with "!": anything but "$2") in two screenshots in a row.
wait_for() {
  i=0
  last=""
  while [ $i -lt $TIMEOUT_TENTHS ]; do
    screenshot
    value=$($1)
    if [ "$value" = "$last" ]; then
      if [ "$3" = "!" ]; then [ "$value" != "$2" ] && return 0; else [ "$value" = "$2" ] && return 0; fi
    fi
    last=$value
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
settled() {
  wait_for "$1" "" "!"
  echo "$value"
}
# Keys further apart than a chord's 120 ms each act on their own.
key() { sleep 0.3; xdotool key "$@"; }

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

kill -TERM "$qor"
wait "$qor"
code=$?
qor=""
[ "$code" -eq 0 ]; check "qor2 quits cleanly" $?

echo "$passed passed, $failed failed"
if [ "$failed" -ne 0 ]; then
  "$CONVERT" "xwd:$shot" /tmp/qor2_replay_failed.png 2>/dev/null && echo "last screenshot: /tmp/qor2_replay_failed.png"
  cat "$work/qor2.log"
  exit 1
fi
