#!/bin/sh
# The weapon parameters dialog of a real qor2 on an X display: it opens from the scoreboard's
# settings button, a contact time typed into it takes effect at "Done" (the window caption turns
# from the FIE rules to the non-standard ones), and "Save as Defaults" writes "defaults.qor".
#   tests/xvfb/qor2_parameters.sh path/to/qor2
set -u
QOR2=$(realpath "$1")
. "$(dirname "$0")/xvfb_lib.sh"

start_display
mkdir -p "$work/program/data"
start_qor2

caption() { xdotool getwindowname "$win"; }
dialog() { xdotool search --onlyvisible --name '^Weapon Parameters and Startup Defaults$' 2>/dev/null | head -n 1; }
# Waits until the shell test "$1" holds, 10 s at the most.
until_true() {
  i=0
  while [ $i -lt $TIMEOUT_TENTHS ]; do
    eval "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
# A click at a place of the dialog (its own pixels).
click_dialog() { xdotool mousemove $((DX + $1)) $((DY + $2)) click 1; }
# Opens the dialog with the control panel's settings button; its place is in DX, DY.
open_dialog() {
  sleep 0.3
  xdotool mousemove $((WX + 1367)) $((WY + 973)) click 1
  until_true '[ -n "$(dialog)" ]' || return 1
  dlg=$(dialog)
  eval "$(xdotool getwindowgeometry --shell "$dlg")"
  DX=$X
  DY=$Y
  xdotool windowfocus --sync "$dlg"
}

until_true 'caption | grep -q "T2016 FIE Timing Rules"'; check "the caption names the FIE timing rules" $?

open_dialog; check "the settings button opens the parameters dialog" $?
# The foil contact time: its text replaced by 20, taken only at "Done".
click_dialog 335 70
xdotool key ctrl+a
xdotool type --delay 100 20
sleep 0.3
caption | grep -q "T2016 FIE Timing Rules"; check "a typed time does not apply before Done" $?
click_dialog 200 574
until_true '[ -z "$(dialog)" ]'; check "Done closes the dialog" $?
until_true 'caption | grep -q "Non-Standard Timing Rules"'; check "Done applies it: the caption names non-standard rules" $?
caption | grep -q "Strip # 1\$"; check "the caption ends with the strip" $?

defaults="$work/program/data/defaults.qor"
[ ! -f "$defaults" ]; check "no defaults file before a save" $?
open_dialog; check "the dialog opens again" $?
click_dialog 292 299
until_true '[ -f "$defaults" ]'; check "Save as Defaults writes defaults.qor" $?
[ "$(head -n 1 "$defaults" | tr -d '\r')" = '"20"' ]; check "defaults.qor holds the contact time first" $?
[ "$(wc -l <"$defaults")" -eq 27 ]; check "defaults.qor has its 27 lines" $?
click_dialog 200 574
until_true '[ -z "$(dialog)" ]'; check "Done closes it again" $?

terminate_qor2
finish qor2_parameters
