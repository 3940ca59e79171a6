#!/bin/sh
# The sound dialog of a real Tarko2 on an X display: it opens from the scoreboard's sound button
# with the mouse pointer on "Done", "Save as Default Sound Set" writes the fourteen lines of
# "sounds.tkz", a click where the pointer stands closes the dialog, and the keys reach the
# scoreboard again.
#   tests/xvfb/tarko2_sound.sh path/to/Tarko2
set -u
QOR2=$(realpath "$1")
SCOREBOARD_CAPTION='Tarko!'
. "$(dirname "$0")/xvfb_lib.sh"

start_display
mkdir -p "$work/program/data/sounds"
soundsFile="$work/program/data/sounds/sounds.tkz"
start_qor2
left0=$(settled leftScore)

# The control panel's sound button, where qor2's is.
open_dialog $((1218 + 8 + 45)) $((858 + 86 + 29)) "Sound Configuration"; check "the sound button opens the sound dialog" $?
# "Done" sits at the dialog's bottom right; the pointer goes to its centre.
done_at="x:$((DX + 640 + 45)) y:$((DY + 430 + 15))"
until_true '[ "$(xdotool getmouselocation | cut -d" " -f1-2)" = "$done_at" ]'
check "the pointer stands on the centre of Done" $?

# The save button writes the twelve slots, the volume and Auto Mute, nothing else.
click_dialog $((460 + 85)) $((430 + 15))
until_true '[ -s "$soundsFile" ]'; check "Save as Default Sound Set writes sounds.tkz" $?
[ "$(wc -l <"$soundsFile")" -eq 14 ] && [ "$(grep -c "$(printf '\r')\$" "$soundsFile")" -eq 14 ] &&
  [ "$(sed -n 3p "$soundsFile" | tr -d '\r"')" = "buzz2.wav" ] && [ "$(sed -n 13p "$soundsFile" | tr -d '\r"')" = "7" ]
check "sounds.tkz has 14 lines ended by CR LF: Right Hit buzz2.wav, volume 7" $?

xdotool mousemove $((DX + 640 + 45)) $((DY + 430 + 15)) click 1
until_true '[ -z "$(window_named "Sound Configuration")" ]'; check "Done closes the sound dialog" $?

# Shown again, the pointer is on "Done" at once: a click without moving the mouse closes it.
open_dialog $((1218 + 8 + 45)) $((858 + 86 + 29)) "Sound Configuration"; check "the sound dialog opens again" $?
until_true '[ "$(xdotool getmouselocation | cut -d" " -f1-2)" = "$done_at" ]'
xdotool click 1
until_true '[ -z "$(window_named "Sound Configuration")" ]'; check "a click where the pointer stands closes it" $?

# Half a second after "Done" the scoreboard takes the keys again.
key_until_moves Left leftScore "$left0"; check "after Done the keys reach the scoreboard again" $?

terminate_qor2
[ "$code" -eq 0 ]; check "Tarko2 quits" $?
finish tarko2_sound
