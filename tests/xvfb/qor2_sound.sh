#!/bin/sh
# The sound dialog of a real qor2 on an X display: it opens from the scoreboard's sound button, a
# slot's chooser changed with real clicks and keys loads another sound, "Save All as Default"
# writes "sounds.qor" in the sounds folder, and after a quit and a new start the dialog shows the
# same choice.
#   tests/xvfb/qor2_sound.sh path/to/qor2
set -u
QOR2=$(realpath "$1")
. "$(dirname "$0")/xvfb_lib.sh"

start_display
sounds="$work/program/data/sounds"
mkdir -p "$sounds"
# A short WAV file of silence (8 kHz, mono, 8 bits, 100 samples).
wav() {
  {
    printf 'RIFF\210\000\000\000WAVEfmt \020\000\000\000\001\000\001\000\100\037\000\000\100\037\000\000\001\000\010\000'
    printf 'data\144\000\000\000'
    i=0; while [ $i -lt 100 ]; do printf '\200'; i=$((i + 1)); done
  } >"$1"
}
# The choosers list these three, sorted; "Left Hit" (slot 1) starts on its built-in "buzz1.wav".
for name in alpha buzz1 zulu; do wav "$sounds/$name.wav"; done
soundsFile="$sounds/sounds.qor"

dialog() { window_named "Sound Configuration"; }
# The visible windows of qor2 (a chooser's open list is one of its own).
windows() { xdotool search --onlyvisible --class qor2 2>/dev/null | wc -l; }
# Opens the dialog with the control panel's sound button, the pointer then away from every
# control, so that no hover shows in the pictures.
open_sounds() {
  open_dialog $((1218 + 8 + 45)) $((858 + 86 + 29)) "Sound Configuration" || return 1
  xdotool mousemove 0 0
}
# The picture of the "Left Hit" chooser.
chooser() { area $((DX + 148)) $((DY + 70)) 230 24; }
# Item N of the sounds file, without its quotes and line end.
item() { sed -n "${1}p" "$soundsFile" 2>/dev/null | tr -d '\r"'; }

# First run: no sounds file yet.
start_qor2
open_sounds; check "the sound button opens the sound dialog" $?
before=$(settled chooser)

# A click opens the chooser's list; Down moves to the next name, Return takes it.
shown=$(windows)
click_dialog 263 82
until_true '[ "$(windows)" -gt "$shown" ]'; check "a click opens the Left Hit chooser's list" $?
sleep 0.3
xdotool key Down
sleep 0.3
xdotool key Return
until_true '[ "$(windows)" -eq "$shown" ]'; check "Return closes the list" $?
[ -n "$(dialog)" ]; check "the dialog stays open" $?
xdotool mousemove 0 0
wait_for chooser "$before" "!"; check "the chooser shows another sound" $?

[ ! -e "$soundsFile" ]; check "no sounds file before the save" $?
click_dialog 545 445
until_true '[ "$(item 2)" = "zulu.wav" ]'; check "Save All as Default writes zulu.wav as the Left Hit sound" $?
[ "$(item 1)" = "on_saber.wav" ] && [ "$(item 3)" = "buzz1.wav" ] && [ "$(item 14)" = "7" ]
check "the other slots and the volume keep their values" $?
[ "$(wc -l <"$soundsFile")" -eq 21 ] && [ "$(grep -c "$(printf '\r')\$" "$soundsFile")" -eq 21 ]
check "sounds.qor has 21 lines ended by CR LF" $?
saved=$(cat "$soundsFile")
# The chooser as it shows the choice, the focus on "Done" as the save leaves it.
xdotool mousemove 0 0
chosen=$(settled chooser)
[ "$chosen" != "$before" ]; check "the chooser still shows the new sound" $?

terminate_qor2
[ "$code" -eq 0 ]; check "qor2 quits" $?
[ "$(cat "$soundsFile")" = "$saved" ]; check "the quit leaves sounds.qor as saved" $?

# Second run: the dialog shows the saved choice and saves it again.
start_qor2
open_sounds; check "the dialog opens after the new start" $?
wait_for chooser "$chosen" "="; check "the Left Hit chooser shows the saved sound" $?
rm -f "$soundsFile"
click_dialog 545 445
until_true '[ -s "$soundsFile" ] && [ "$(cat "$soundsFile")" = "$saved" ]'
check "saved again, the file is the same" $?
click_dialog 685 445
until_true '[ -z "$(dialog)" ]'; check "Done closes the dialog" $?

terminate_qor2
finish qor2_sound
