#!/bin/sh
# The weapon parameters dialog of a real qor2 on an X display: it opens from the scoreboard's
# settings button, a contact time changed in it ("Reset to FIE" after a non-standard one) takes
# effect at "Done", which changes the window caption, and "Save as Defaults" writes "defaults.qor".
#   tests/xvfb/qor2_parameters.sh path/to/qor2
set -u
QOR2=$(realpath "$1")
. "$(dirname "$0")/xvfb_lib.sh"

start_display
mkdir -p "$work/program/data"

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

# The program starts with a foil contact time of 20 ms from its defaults file: non-standard rules.
defaults="$work/program/data/defaults.qor"
{
  printf '"20"\r\n""\r\n'
  i=1; while [ $i -le 25 ]; do printf '""\r\n'; i=$((i + 1)); done
} >"$defaults"
start_qor2
until_true 'caption | grep -q "Non-Standard Timing Rules"'; check "a 20 ms contact time gives non-standard rules" $?

open_dialog; check "the settings button opens the parameters dialog" $?
# "Reset to FIE" puts 14 ms into the contact time; "Done" applies it.
click_dialog 107 299
click_dialog 200 574
until_true '[ -z "$(dialog)" ]'; check "Done closes the dialog" $?
until_true 'caption | grep -q "T2016 FIE Timing Rules"'; check "Done applies it: the caption names the FIE rules" $?
caption | grep -q "Strip # 1\$"; check "the caption ends with the strip" $?

open_dialog; check "the dialog opens again" $?
# "Save as Defaults" of the weapon timing.
click_dialog 292 299
until_true '[ "$(head -n 1 "$defaults" | tr -d "\r")" = "\"14\"" ]'; check "Save as Defaults writes the contact time into defaults.qor" $?
[ "$(wc -l <"$defaults")" -eq 27 ]; check "defaults.qor has its 27 lines" $?
click_dialog 200 574
until_true '[ -z "$(dialog)" ]'; check "Done closes it again" $?

terminate_qor2
finish qor2_parameters
