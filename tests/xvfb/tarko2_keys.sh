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

# The scoreboard takes the keys 50 ms after the start-up is done.
left0=$(settled leftScore)
right0=$(settled rightScore)
key_until_moves Left leftScore "$left0"; check "Left raises the left score" $?
left1=$value
key_check F11 leftScore "$left0" "=" "F11 takes the left point back"
key F11
wait_for leftScore "$left0" "!"; r=$?
[ "$value" != "$left1" ]; check "F11 lowers the left score below 0" $((r + $?))
key_check Right rightScore "$right0" "!" "Right raises the right score"
right1=$value
key --delay 400 BackSpace Right
wait_for rightScore "$right0" "="; check "Backspace then Right takes the right point back" $?

# Start and halt: the start button reads "Halt" while the clock runs, "Start" again once halted;
# the scores change while the clock runs.
start0=$(settled startButton)
key_check Return startButton "$start0" "!" "Enter starts the clock"
key_check Right rightScore "$right1" "=" "Right raises the right score while the clock runs"
key_check Return startButton "$start0" "=" "Enter halts the clock"

# The game choice: W steps Tarko!, Zelvan, Morvex and back to Tarko!.
tarko=$(settled gameButton)
key_check w gameButton "$tarko" "!" "W chooses Zelvan"
zelvan=$value
key w
wait_for gameButton "$zelvan" "!"; r=$?
[ "$value" != "$tarko" ]; check "W chooses Morvex" $((r + $?))
key_check w gameButton "$tarko" "=" "W comes back to Tarko!"

# Team mode is refused in Tarko!; in Zelvan 0 ticks the team box and Reset All becomes Next Bout.
team0=$(settled teamBox)
reset0=$(settled resetAllButton)
key 0
sleep 1
[ "$(settled teamBox)" = "$team0" ] && [ "$(settled resetAllButton)" = "$reset0" ]
check "0 in Tarko! leaves period mode" $?
key_check w gameButton "$zelvan" "=" "W chooses Zelvan again"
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
  key_until_moves Right rightScore "$(settled rightScore)"; check "after Okay the keys reach the scoreboard again" $?
fi

terminate_qor2
[ "$code" -eq 0 ]; check "Tarko2 quits" $?
finish tarko2_keys
