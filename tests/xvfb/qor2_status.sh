#!/bin/sh
# The last bout survives a restart: a real qor2 on an X display is given scores by real key
# presses and ended by a terminate signal (as a logout ends it); it leaves a "status.qor" holding
# those scores, and the next start with "Use Last Settings" shows them.
#   tests/xvfb/qor2_status.sh path/to/qor2
set -u
QOR2=$(realpath "$1")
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
[ "$code" -eq 0 ]; check "qor2 quits on the terminate signal" $?
status="$work/program/data/status.qor"
[ -f "$status" ]; check "the quit leaves status.qor" $?
# Items 5 and 6 are the two scores, as texts.
[ "$(sed -n 5p "$status" | tr -d '\r')" = '"3"' ] && [ "$(sed -n 6p "$status" | tr -d '\r')" = '"1"' ]
check "status.qor holds the scores 3 and 1" $?
[ "$(wc -l <"$status")" -eq 24 ] && [ "$(grep -c "$(printf '\r')\$" "$status")" -eq 24 ]
check "status.qor has 24 lines ended by CR LF" $?

# "Use Last Settings" as the saved start-up default (items 19 and 20 of the defaults file; the
# empty items keep the dialog's values).
{
  printf '""\r\n""\r\n'
  i=1; while [ $i -le 18 ]; do printf '""\r\n'; i=$((i + 1)); done
  printf '"False"\r\n"True"\r\n'
  i=21; while [ $i -le 25 ]; do printf '""\r\n'; i=$((i + 1)); done
} >"$work/program/data/defaults.qor"

start_qor2
wait_for leftScore "$left3" "="; check "the next start shows the left score" $?
wait_for rightScore "$right1" "="; check "the next start shows the right score" $?
terminate_qor2

finish qor2_status
