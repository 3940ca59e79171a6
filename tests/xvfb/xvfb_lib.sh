# Shared by the Xvfb tests: a display of its own, qor2 started on it in a program folder of its
# own, the scoreboard window found and focused, screenshots and checks. Source it after setting
# QOR2 (the built program); it sets DISPLAY, and WX, WY for the scoreboard's place.
# Sound goes to SDL_AUDIODRIVER's output; without one named, to the dummy output.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
CONVERT=/usr/bin/convert   # ImageMagick's own, whatever else stands first on the PATH
TIMEOUT_TENTHS=100         # each expected change may take up to 10 s to show

work=$(mktemp -d)
xvfb=""
qor=""
cleanup() {
  # A qor2 left running by a failed check is killed outright: a terminate signal may not end it.
  [ -n "$qor" ] && kill -KILL "$qor" 2>/dev/null && wait "$qor" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
check() {  # check NAME RESULT(0 good)
  if [ "$2" -eq 0 ]; then passed=$((passed + 1)); echo "ok: $1"; else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

# The display: Xvfb picks a free number and writes it to fd 3. A display whose number came back but
# that takes no client (its socket removed by another X server going down at that moment) is
# given up, and a new one started, up to three times. The screen is 1920x1080 unless "$1" names
# another size (WxH).
start_display() {
  displaySize=${1:-1920x1080}
  tries=0
  while [ $tries -lt 3 ]; do
    tries=$((tries + 1))
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${displaySize}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    i=0
    while [ ! -s "$work/display" ] && [ $i -lt $TIMEOUT_TENTHS ]; do sleep 0.1; i=$((i + 1)); done
    if [ -s "$work/display" ]; then
      DISPLAY=":$(head -n 1 "$work/display")"
      export DISPLAY
      i=0
      while [ $i -lt 50 ]; do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
        i=$((i + 1))
      done
    fi
    kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    xvfb=""
  done
  echo "Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
}

# Stops the display started last.
stop_display() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  xvfb=""
}

# Waits for the scoreboard of the running qor2: the visible window, at least "$1" pixels wide, whose
# caption names the strip (the start-up sets that caption once it is done; the backdrop, as large as
# the screen, has none); SCOREBOARD_CAPTION names another part of the caption (Tarko2's names no
# strip). A slow start (a loaded machine, a sanitizer build) is waited for up to a
# minute. Sets win, its place WX, WY and its size WW, WH; win stays empty when none came.
find_scoreboard() {
  win=""
  i=0
  while [ -z "$win" ] && [ $i -lt 600 ]; do
    for w in $(xdotool search --onlyvisible --name "${SCOREBOARD_CAPTION:-Strip # }" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
      if [ "$WIDTH" -ge "$1" ]; then win=$w; WX=$X; WY=$Y; WW=$WIDTH; WH=$HEIGHT; fi
    done
    [ -z "$win" ] && sleep 0.1
    # A qor2 that has ended shows no window any more.
    [ -z "$win" ] && [ -n "$qor" ] && ! kill -0 "$qor" 2>/dev/null && return
    # Nor does a display that no client reaches any more (checked once a second).
    [ -z "$win" ] && [ $((i % 10)) -eq 9 ] && ! xdotool getdisplaygeometry >/dev/null 2>&1 && return
    i=$((i + 1))
  done
}

# Starts qor2 in a fresh program folder $work/program, with the data folder beside the built
# program when there is one, without waiting for anything; its process is $qor.
launch_qor2() {
  rm -rf "$work/program"
  mkdir "$work/program"
  cp "$QOR2" "$work/program/qor2"
  [ -d "$(dirname "$QOR2")/data" ] && cp -r "$(dirname "$QOR2")/data" "$work/program/data"
  (cd "$work/program" && QT_QPA_PLATFORM=xcb exec ./qor2) >"$work/qor2.log" 2>&1 &
  qor=$!
}

# The name the program under test has in its folder (Tarko2 for Tarko2, which finds qor2 beside it).
PROGRAM_NAME=${PROGRAM_NAME:-qor2}

# Starts qor2 (or the program PROGRAM_NAME names) from the program folder $work/program (made on first use) and waits for the
# scoreboard (at least "$1" pixels wide, 1000 when not given), which then gets the keyboard focus
# (there is no window manager: windowfocus, not windowactivate).
# A qor2 that could not reach the display, or a display that no client reaches any more (its
# socket removed by an X server of someone else's going down), is started once more on a new
# display.
start_qor2() {
  mkdir -p "$work/program"
  [ -x "$work/program/$PROGRAM_NAME" ] || cp "$QOR2" "$work/program/$PROGRAM_NAME"
  attempt=0
  while :; do
    attempt=$((attempt + 1))
    (cd "$work/program" && QT_QPA_PLATFORM=xcb exec "./$PROGRAM_NAME") >"$work/qor2.log" 2>&1 &
    qor=$!
    find_scoreboard "${1:-1000}"
    [ -n "$win" ] && break
    if [ $attempt -lt 2 ] && { grep -q "could not connect to display" "$work/qor2.log" ||
                               ! xdotool getdisplaygeometry >/dev/null 2>&1; }; then
      echo "qor2 could not reach $DISPLAY; a new display"
      kill -KILL "$qor" 2>/dev/null; wait "$qor" 2>/dev/null; qor=""
      stop_display
      start_display "$displaySize"
      continue
    fi
    echo "no scoreboard window"; cat "$work/qor2.log"; cat "$work/xvfb.log"; exit 1
  done
  xdotool windowfocus --sync "$win"
}

# A terminate signal (as a logout sends it) is a close request: qor2 quits; its exit code is in $code.
terminate_qor2() {
  kill -TERM "$qor"
  wait "$qor"
  code=$?
  qor=""
}

shot="$work/shot.xwd"
screenshot() { xwd -root -silent >"$shot"; }
# A fingerprint of a region of the scoreboard (x y w h in its own pixels).
region() { area $((WX + $1)) $((WY + $2)) "$3" "$4"; }
# The same of a region of the screen.
area() { "$CONVERT" "xwd:$shot" -crop "$3x$4+$1+$2" +repage -depth 8 rgb:- | md5sum | cut -c1-16; }
# The colour of one pixel of the scoreboard, as #RRGGBB.
pixel() { "$CONVERT" "xwd:$shot" -crop "1x1+$((WX + $1))+$((WY + $2))" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]\{6\}'; }
leftScore() { region 16 606 329 237; }
rightScore() { region 1566 606 329 237; }

# Waits until "$1" prints "$2" (with "!": anything but "$2") in two screenshots in a row, so that
# a picture taken while the window repaints is never taken for the result; the value is in $value.
wait_for() {
  i=0
  last=""
  while [ $i -lt $TIMEOUT_TENTHS ]; do
    screenshot
    value=$($1)
    if [ "$value" = "$last" ]; then
      if [ "$3" = "!" ]; then [ "$value" != "$2" ] && return 0; else [ "$value" = "$2" ] && return 0; fi
    fi
    last=$value
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
# The settled value of "$1".
settled() {
  wait_for "$1" "" "!"
  echo "$value"
}
# Waits until the shell test "$1" holds, for "$2" tenths of a second (10 s when not given).
until_true() {
  i=0
  while [ $i -lt "${2:-$TIMEOUT_TENTHS}" ]; do
    eval "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
# The visible window of qor2 captioned exactly "$1" (a dialog), if there is one.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
# Clicks the scoreboard at x y (its own pixels) and waits for the dialog captioned "$3"; gives it
# the keyboard and leaves its place in DX, DY.
open_dialog() {
  dialogName=$3
  sleep 0.3
  xdotool mousemove $((WX + $1)) $((WY + $2)) click 1
  until_true '[ -n "$(window_named "$dialogName")" ]' || return 1
  dlg=$(window_named "$dialogName")
  eval "$(xdotool getwindowgeometry --shell "$dlg")"
  DX=$X
  DY=$Y
  xdotool windowfocus --sync "$dlg"
}
# A click at a place of the open dialog (its own pixels).
click_dialog() { xdotool mousemove $((DX + $1)) $((DY + $2)) click 1; }
# Keys further apart than a chord's 120 ms each act on their own.
key() { sleep 0.3; xdotool key "$@"; }
# Presses key "$1" (xdotool's name), waits until "$2" prints "$3" (with "$4" "!": anything but "$3")
# and checks that as "$5".
key_check() {
  key "$1"
  wait_for "$2" "$3" "$4"
  check "$5" $?
}
# Presses key "$1" until "$2" no longer prints "$3", ten times at the most: the scoreboard takes the
# keys again only a moment after a dialog closes (or the start-up ends), and a key pressed before
# that is not acted on, while a pressed key acts once. Fails when "$2" never moved; the new value
# is in $value.
key_until_moves() {
  tries=0
  while [ $tries -lt 10 ]; do
    key "$1"
    wait_for "$2" "$3" "!" && return 0
    tries=$((tries + 1))
  done
  return 1
}

# The summary; on failure the last screenshot and qor2's output.
finish() {
  echo "$passed passed, $failed failed"
  if [ "$failed" -ne 0 ]; then
    "$CONVERT" "xwd:$shot" "/tmp/$1_failed.png" 2>/dev/null && echo "last screenshot: /tmp/$1_failed.png"
    cat "$work/qor2.log"
    exit 1
  fi
}
