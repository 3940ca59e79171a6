#!/bin/sh
# The settings dialog of a real Tarko2 on an X display: it opens from the scoreboard's settings
# button with the mouse pointer on the centre of "Done" and the keyboard on it, so that Enter
# closes it; "Done" applies a typed contact time (the window caption names the rules) and keeps
# the game in play; "Reset Defaults" and "Save as Defaults" write "defaults.tkz"; a rest-timer
# button closes it and opens its rest dialog; after each the keys reach the scoreboard again.
#   tests/xvfb/tarko2_settings.sh path/to/Tarko2
set -u
QOR2=$(realpath "$1")
SCOREBOARD_CAPTION='Tarko!'
. "$(dirname "$0")/xvfb_lib.sh"

defaults="$work/program/data/defaults.tkz"
start_display
mkdir -p "$work/program/data/sounds"

caption() { xdotool getwindowname "$win"; }
dialog() { window_named "Weapon Parameters and Startup Defaults"; }
gameButton() { region 709 864 501 141; }
# The pointer away from the game button, which shows itself lighter under it.
pointer_away() { xdotool mousemove $((WX + 960)) $((WY + 100)); }
# The control panel's settings button, where qor2's is.
open_settings() { open_dialog $((1218 + 104 + 45)) $((858 + 86 + 29)) "Weapon Parameters and Startup Defaults"; }
# "Done" fills the left column's foot; the pointer goes to its centre.
pointer_on_done() {
  done_at="x:$((DX + 10 + 190)) y:$((DY + 588 + 20))"
  until_true '[ "$(xdotool getmouselocation | cut -d" " -f1-2)" = "$done_at" ]'
}
closed() { until_true '[ -z "$(dialog)" ]'; }
# Half a second after a dialog closes the scoreboard takes the keys again; a key pressed before
# that is not acted on, so the key is pressed again until the score moves (a pressed key acts
# once). "$1" is the key, "$2" the score's region.
keys_reach_scoreboard() {
  before=$(settled "$2")
  tries=0
  while [ $tries -lt 10 ]; do
    key "$1"
    TIMEOUT_TENTHS=20 wait_for "$2" "$before" "!" && return 0
    tries=$((tries + 1))
  done
  return 1
}
# A step the rest depends on: when it fails, the test ends there.
must() { check "$1" "$2"; [ "$2" -eq 0 ] || { terminate_qor2; finish tarko2_settings; }; }

start_qor2
until_true 'caption | grep -q "T2016 FIE Timing Rules"'; check "Tarko2 starts on the standard rules" $?
pointer_away
tarko=$(settled gameButton)
# The game button: Tarko! gives way to Zelvan.
xdotool mousemove $((WX + 709 + 250)) $((WY + 864 + 70)) click 1
pointer_away
wait_for gameButton "$tarko" "!"; check "the game button changes the game" $?
zelvan=$value
xdotool windowfocus --sync "$win"

open_settings ; must "the settings button opens the settings dialog" $?
pointer_on_done; check "the pointer stands on the centre of Done" $?
# The keyboard is on "Done": Enter closes the dialog.
key Return
closed ; must "Enter closes the dialog" $?
keys_reach_scoreboard Left leftScore; check "after Done the keys reach the scoreboard again" $?

open_settings ; must "the dialog opens again" $?
pointer_on_done; check "the pointer is on Done again" $?
# A foil contact time of 17 ms, typed with real keys into its list, is not standard.
click_dialog $((20 + 360 - 45)) $((58 + 12))
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 100 17
click_dialog 200 608
closed ; must "Done closes the dialog" $?
until_true 'caption | grep -q "Non-Standard Timing Rules"'; check "Done applies the typed 17 ms: non-standard rules" $?
pointer_away
wait_for gameButton "$zelvan" "="; check "Done keeps Zelvan in play" $?
keys_reach_scoreboard Right rightScore; check "the keys reach the scoreboard again" $?

open_settings ; must "the dialog opens a third time" $?
# "Reset Defaults", then the game parameters' "Save as Defaults".
click_dialog 107 413
until_true 'caption | grep -q "T2016 FIE Timing Rules"'; check "Reset Defaults gives the standard rules" $?
click_dialog 292 413
until_true '[ "$(head -n 1 "$defaults" | tr -d "\r")" = "\"14\"" ]'
check "Save as Defaults writes the contact time into defaults.tkz" $?
[ "$(wc -l <"$defaults")" -eq 22 ] && [ "$(grep -c "$(printf '\r')\$" "$defaults")" -eq 22 ]
check "defaults.tkz has its 22 lines ended by CR LF" $?
pointer_on_done
click_dialog 200 608
closed ; must "Done closes it" $?
caption | grep -q "T2016 FIE Timing Rules"; check "the standard rules stay after Done" $?
pointer_away
wait_for gameButton "$zelvan" "="; check "Zelvan is still in play" $?

# "3 Min Timer" closes the dialog and opens the three-minute timer; the space bar cancels it.
open_settings ; must "the dialog opens a fourth time" $?
click_dialog $((495 + 45)) $((414 + 14))
until_true '[ -n "$(window_named "3 Minute Timer")" ]'; check "3 Min Timer opens the three-minute timer" $?
[ -z "$(dialog)" ]; check "the settings dialog is closed" $?
xdotool windowfocus --sync "$(window_named "3 Minute Timer")"
key space
until_true '[ -z "$(window_named "3 Minute Timer")" ]'; check "the space bar cancels the timer" $?
xdotool windowfocus --sync "$win"
keys_reach_scoreboard Left leftScore; check "after the timer the keys reach the scoreboard again" $?

terminate_qor2
[ "$code" -eq 0 ]; check "Tarko2 quits" $?
finish tarko2_settings
