#!/bin/sh
# Real key presses on an X display reach the command table of a running Tarko2: the scores (also
# below 0), start and halt, the game choice through its three games, and the team relay (team
# mode in Zelvan, a relay bout ended by its score, the relay dialog, refused in Tarko!).
#   tests/xvfb/tarko2_keys.sh path/to/Tarko2
# Reads the scoreboard back from screenshots: the score labels' pictures, the start button, the
# game button and the team box.
set -u
QOR2=$(realpath "$1")
SCOREBOARD_CAPTION='Tarko!'
. "$(dirname "$0")/xvfb_lib.sh"

start_display
start_qor2

startButton() { region 402 858 300 50; }
resetAllButton() { region 402 909 300 50; }
gameButton() { region 709 864 501 141; }
teamBox() { region 18 882 130 28; }

# The scoreboard takes the keys 50 ms after the start-up is done: a key is pressed again until
# the score moves (a pressed key acts once).
left0=$(settled leftScore)
right0=$(settled rightScore)
tries=0
moved=1
while [ $tries -lt 10 ] && [ $moved -ne 0 ]; do
  key Left
  wait_for leftScore "$left0" "!" && moved=0
  tries=$((tries + 1))
done
[ $moved -eq 0 ]; check "Left raises the left score" $?
left1=$value
key F11
wait_for leftScore "$left0" "="; check "F11 takes the left point back" $?
key F11
wait_for leftScore "$left0" "!"; r=$?
[ "$value" != "$left1" ]; check "F11 lowers the left score below 0" $((r + $?))
key Right
wait_for rightScore "$right0" "!"; check "Right raises the right score" $?
right1=$value
key --delay 400 BackSpace Right
wait_for rightScore "$right0" "="; check "Backspace then Right takes the right point back" $?

# Start and halt: the start button reads "Halt" while the clock runs, "Start" again once halted;
# the scores change while the clock runs.
start0=$(settled startButton)
key Return
wait_for startButton "$start0" "!"; check "Enter starts the clock" $?
key Right
wait_for rightScore "$right1" "="; check "Right raises the right score while the clock runs" $?
key Return
wait_for startButton "$start0" "="; check "Enter halts the clock" $?

# The game choice: W steps Tarko!, Zelvan, Morvex and back to Tarko!.
tarko=$(settled gameButton)
key w
wait_for gameButton "$tarko" "!"; check "W chooses Zelvan" $?
zelvan=$value
key w
wait_for gameButton "$zelvan" "!"; r=$?
[ "$value" != "$tarko" ]; check "W chooses Morvex" $((r + $?))
key w
wait_for gameButton "$tarko" "="; check "W comes back to Tarko!" $?

# Team mode is refused in Tarko!; in Zelvan 0 ticks the team box and Reset All becomes Next Bout.
team0=$(settled teamBox)
reset0=$(settled resetAllButton)
key 0
sleep 1
[ "$(settled teamBox)" = "$team0" ] && [ "$(settled resetAllButton)" = "$reset0" ]
check "0 in Tarko! leaves period mode" $?
key w
wait_for gameButton "$zelvan" "="; check "W chooses Zelvan again" $?
key 0
wait_for teamBox "$team0" "!"; r=$?
wait_for resetAllButton "$reset0" "!"; check "0 in Zelvan switches team mode on" $((r + $?))

# The relay: five points are the end of bout 1; the relay dialog "Team Round" comes up for bout 2
# and its Okay hands the keys back to the scoreboard.
i=0
while [ $i -lt 6 ]; do
  key Left
  i=$((i + 1))
done
until_true '[ -n "$(window_named "Team Round")" ]'; check "a score of 5 ends relay bout 1: the relay dialog" $?
dlg=$(window_named "Team Round")
if [ -n "$dlg" ]; then
  eval "$(xdotool getwindowgeometry --shell "$dlg")"
  xdotool mousemove $((X + 216 + 40)) $((Y + 128 + 26)) click 1
  until_true '[ -z "$(window_named "Team Round")" ]'; check "Okay closes the relay dialog" $?
  xdotool windowfocus --sync "$win"
  before=$(settled rightScore)
  tries=0
  moved=1
  while [ $tries -lt 10 ] && [ $moved -ne 0 ]; do
    key Right
    wait_for rightScore "$before" "!" && moved=0
    tries=$((tries + 1))
  done
  [ $moved -eq 0 ]; check "after Okay the keys reach the scoreboard again" $?
fi

terminate_qor2
[ "$code" -eq 0 ]; check "Tarko2 quits" $?
finish tarko2_keys
