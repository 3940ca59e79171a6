#!/bin/sh
# The last bout survives a restart of a real Tarko2: given scores by real key presses on an X display
# and ended by a terminate signal (as a logout ends it), it leaves a "status.tkz" of 22 lines
# holding those scores, and the next start with "Use Last Settings" shows them.
#   tests/xvfb/tarko2_status.sh path/to/Tarko2
set -u
QOR2=$(realpath "$1")
SCOREBOARD_CAPTION='Tarko!'
. "$(dirname "$0")/xvfb_lib.sh"

start_display
mkdir -p "$work/program/data"
start_qor2

left0=$(settled leftScore)
right0=$(settled rightScore)
for k in Left Left Left Right; do key "$k"; done
wait_for rightScore "$right0" "!"; check "the keys raise the scores" $?
left3=$(settled leftScore)
right1=$(settled rightScore)
[ "$left3" != "$left0" ]; check "the left score moved" $?

terminate_qor2
[ "$code" -eq 0 ]; check "Tarko2 quits on the terminate signal" $?
status="$work/program/data/status.tkz"
[ -f "$status" ]; check "the quit leaves status.tkz" $?
# Items 5 and 6 are the two scores, as texts; item 13 the game (Tarko! is 4); item 14 always 1.
[ "$(sed -n 5p "$status" | tr -d '\r')" = '"3"' ] && [ "$(sed -n 6p "$status" | tr -d '\r')" = '"1"' ]
check "status.tkz holds the scores 3 and 1" $?
[ "$(sed -n 13p "$status" | tr -d '\r')" = 4 ] && [ "$(sed -n 14p "$status" | tr -d '\r')" = 1 ]
check "status.tkz holds the game Tarko! and the event index 1" $?
[ "$(wc -l <"$status")" -eq 22 ] && [ "$(grep -c "$(printf '\r')\$" "$status")" -eq 22 ]
check "status.tkz has 22 lines ended by CR LF" $?
[ -z "$(find "$work/program/data" -name '.status.tkz*')" ]; check "no temporary file is left beside it" $?

# "Use Last Settings" as the saved start-up option: the built-in values of "defaults.tkz", whose
# last two items are the start-up options.
for item in 14 14 301 100 1500 10 46 1500 1500 10 -10 5 3 180 0 1 'Tarko!' 1 Big On False True; do
  printf '"%s"\r\n' "$item"
done >"$work/program/data/defaults.tkz"

start_qor2
wait_for leftScore "$left3" "="; check "the next start shows the left score" $?
wait_for rightScore "$right1" "="; check "the next start shows the right score" $?
terminate_qor2
[ "$code" -eq 0 ]; check "Tarko2 quits again" $?
[ "$(sed -n 5p "$status" | tr -d '\r')" = '"3"' ]; check "the restored bout is kept again" $?

finish tarko2_status
