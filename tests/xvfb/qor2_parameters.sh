#!/bin/sh
# The weapon parameters dialog of a real qor2 on an X display: it opens from the scoreboard's
# settings button, a contact time changed in it (typed with real keys, or by "Reset to FIE") takes
# effect at "Done", which changes the window caption, and "Save as Defaults" writes "defaults.qor".
#   tests/xvfb/qor2_parameters.sh path/to/qor2
set -u
QOR2=$(realpath "$1")
. "$(dirname "$0")/xvfb_lib.sh"

start_display
mkdir -p "$work/program/data"

caption() { xdotool getwindowname "$win"; }
dialog() { window_named "Weapon Parameters and Startup Defaults"; }
# Opens the dialog with the control panel's settings button.
open_parameters() { open_dialog 1367 973 "Weapon Parameters and Startup Defaults"; }
# Types a foil contact time into its editable list with real keys: a click into its text, all of
# it selected, the new digits typed.
type_contact_time() {
  click_dialog 320 70
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 100 "$1"
}
done_button() {
  click_dialog 200 574
  until_true '[ -z "$(dialog)" ]'
}

# The program starts with a foil contact time of 20 ms from its defaults file: non-standard rules.
defaults="$work/program/data/defaults.qor"
{
  printf '"20"\r\n""\r\n'
  i=1; while [ $i -le 25 ]; do printf '""\r\n'; i=$((i + 1)); done
} >"$defaults"
start_qor2
until_true 'caption | grep -q "Non-Standard Timing Rules"'; check "a 20 ms contact time gives non-standard rules" $?

open_parameters; check "the settings button opens the parameters dialog" $?
# A typed contact time takes effect at "Done": 14 ms are the FIE rules, 17 ms are not.
type_contact_time 14
done_button; check "Done closes the dialog" $?
until_true 'caption | grep -q "T2016 FIE Timing Rules"'; check "a typed 14 ms and Done give the FIE rules" $?
open_parameters; check "the dialog opens again" $?
type_contact_time 17
done_button; check "Done closes it" $?
until_true 'caption | grep -q "Non-Standard Timing Rules"'; check "a typed 17 ms and Done give non-standard rules" $?

open_parameters; check "the dialog opens a third time" $?
# "Reset to FIE" puts 14 ms into the contact time; "Done" applies it.
click_dialog 107 299
done_button; check "Done closes the dialog after Reset to FIE" $?
until_true 'caption | grep -q "T2016 FIE Timing Rules"'; check "Done applies it: the caption names the FIE rules" $?
caption | grep -q "Strip # 1\$"; check "the caption ends with the strip" $?

open_parameters; check "the dialog opens again" $?
# "Save as Defaults" of the weapon timing.
click_dialog 292 299
until_true '[ "$(head -n 1 "$defaults" | tr -d "\r")" = "\"14\"" ]'; check "Save as Defaults writes the contact time into defaults.qor" $?
[ "$(wc -l <"$defaults")" -eq 27 ]; check "defaults.qor has its 27 lines" $?
# A typed contact time is saved as it stands.
type_contact_time 16
click_dialog 292 299
until_true '[ "$(head -n 1 "$defaults" | tr -d "\r")" = "\"16\"" ]'; check "Save as Defaults writes a typed contact time" $?
done_button; check "Done closes it again" $?
until_true 'caption | grep -q "Non-Standard Timing Rules"'; check "the typed 16 ms and Done give non-standard rules" $?

terminate_qor2
finish qor2_parameters
