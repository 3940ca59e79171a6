#!/bin/sh
# Real key and mouse presses on an X display reach the command table of the running qor2.
#   tests/xvfb/qor2_keys.sh path/to/qor2
# Starts its own Xvfb, starts qor2 on it, gives the scoreboard the focus (there is no window
# manager: windowfocus, not windowactivate), presses keys with xdotool and reads the scoreboard
# back from screenshots: the score labels' pictures, the card frames' colours, the pointer.
set -u
# Sound goes to SDL_AUDIODRIVER's output; without one named, to the dummy output.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
QOR2=$(realpath "$1")
CONVERT=/usr/bin/convert   # ImageMagick's own, whatever else stands first on the PATH
TIMEOUT_TENTHS=100         # each expected change may take up to 10 s to show

. "$(dirname "$0")/display.sh"

# qor2 in a program folder of its own.
mkdir "$work/program"
cp "$QOR2" "$work/program/qor2"
(cd "$work/program" && QT_QPA_PLATFORM=xcb exec ./qor2) >"$work/qor2.log" 2>&1 &
qor=$!

focus_scoreboard

shot="$work/shot.xwd"
screenshot() { xwd -root -silent >"$shot"; }
# A fingerprint of a region of the scoreboard (x y w h in its own pixels).
region() { "$CONVERT" "xwd:$shot" -crop "$3x$4+$((WX + $1))+$((WY + $2))" +repage -depth 8 rgb:- | md5sum | cut -c1-16; }
# The colour of one pixel of the scoreboard, as #RRGGBB.
pixel() { "$CONVERT" "xwd:$shot" -crop "1x1+$((WX + $1))+$((WY + $2))" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]\{6\}'; }
leftScore() { region 16 606 329 237; }
rightScore() { region 1566 606 329 237; }
leftCard() { pixel 10 600; }
rightCard() { pixel 1560 600; }
weaponButton() { region 709 864 501 141; }

# Waits until "$1" prints "$2" (with "!": anything but "$2") in two screenshots in a row, so that
# a picture taken while the window repaints is never taken for the result; the value is in $value.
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
# The settled value of "$1".
settled() {
  wait_for "$1" "" "!"
  echo "$value"
}
# Keys further apart than a chord's 120 ms each act on their own.
key() { sleep 0.3; xdotool key "$@"; }

left0=$(settled leftScore)
right0=$(settled rightScore)
weapon0=$(settled weaponButton)

key Left
wait_for leftScore "$left0" "!"; check "Left raises the left score" $?
left1=$value
key Left
wait_for leftScore "$left1" "!"; r=$?
left2=$value
[ "$left2" != "$left0" ]; check "Left raises it again" $((r + $?))
key --delay 400 BackSpace Left
wait_for leftScore "$left1" "="; check "Backspace then Left takes a point back" $?
key F11
wait_for leftScore "$left0" "="; check "F11 takes the last left point" $?
key Right
wait_for rightScore "$right0" "!"; check "Right raises the right score" $?

key comma
wait_for leftCard "#FFFF00" "="; check "comma gives the left fencer a yellow card" $?
key comma
wait_for leftCard "#FF0000" "="; check "comma again makes it red" $?
key period
wait_for rightCard "#FFFF00" "="; check "full stop gives the right fencer a yellow card" $?
key 5
wait_for leftCard "#FFFF00" "="; r=$?
[ "$(rightCard)" = "#FF0000" ]; check "5 flips the sides" $((r + $?))
key w
wait_for weaponButton "$weapon0" "!"; check "W changes the weapon" $?

# The middle button moves the pointer to the "+" button of the other half.
xdotool mousemove 100 100
sleep 0.3
xdotool click 2
target="x:$((WX + 1488 + 30)) y:$((WY + 598 + 30))"
i=0
while [ $i -lt $TIMEOUT_TENTHS ]; do
  at=$(xdotool getmouselocation | cut -d' ' -f1-2)
  [ "$at" = "$target" ] && break
  sleep 0.1
  i=$((i + 1))
done
[ "$at" = "$target" ]; check "the middle button jumps the pointer to the right +" $?

# The sound button opens the sound dialog centred over the scoreboard; its "Done" hands the keys
# back to the scoreboard.
xdotool mousemove $((WX + 1218 + 8 + 45)) $((WY + 858 + 86 + 29)) click 1
dlg=""
i=0
while [ -z "$dlg" ] && [ $i -lt $TIMEOUT_TENTHS ]; do
  dlg=$(xdotool search --onlyvisible --name "^Sound Configuration$" 2>/dev/null | head -n 1)
  [ -z "$dlg" ] && sleep 0.1
  i=$((i + 1))
done
[ -n "$dlg" ]; check "the sound button opens the sound dialog" $?
if [ -n "$dlg" ]; then
  eval "$(xdotool getwindowgeometry --shell "$dlg" | sed 's/^/D/')"
  [ "$DX" -eq $((WX + (1920 - DWIDTH) / 2)) ] && [ "$DY" -eq $((WY + (1080 - DHEIGHT) / 2)) ]
  check "the sound dialog stands centred over the scoreboard" $?
  # "Done" sits at the dialog's bottom right.
  xdotool mousemove $((DX + 640 + 45)) $((DY + 430 + 15)) click 1
  i=0
  while xdotool search --onlyvisible --name "^Sound Configuration$" >/dev/null 2>&1 && [ $i -lt $TIMEOUT_TENTHS ]; do
    sleep 0.1
    i=$((i + 1))
  done
  ! xdotool search --onlyvisible --name "^Sound Configuration$" >/dev/null 2>&1; check "Done closes the sound dialog" $?
  sleep 0.7
  right1=$(settled rightScore)
  key Right
  wait_for rightScore "$right1" "!"; check "after Done the keys reach the scoreboard again" $?
fi

# A terminate signal is a close request: qor2 quits with exit code 0.
kill -TERM "$qor"
wait "$qor"
code=$?
qor=""
[ "$code" -eq 0 ]; check "qor2 quits cleanly" $?

echo "$passed passed, $failed failed"
if [ "$failed" -ne 0 ]; then
  "$CONVERT" "xwd:$shot" /tmp/qor2_keys_failed.png 2>/dev/null && echo "last screenshot: /tmp/qor2_keys_failed.png"
  cat "$work/qor2.log"
  exit 1
fi
