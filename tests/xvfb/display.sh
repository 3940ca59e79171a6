# Shared by the real-X tests: sourced after QOR2 and TIMEOUT_TENTHS are set. Makes the work folder
# $work, starts Xvfb on a display number it picks itself, and offers check() and
# focus_scoreboard(); at exit qor2 ($qor) and Xvfb are stopped and the work folder removed.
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
# given up, and a new one started, up to three times.
start_display() {
  tries=0
  while [ $tries -lt 3 ]; do
    tries=$((tries + 1))
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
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
start_display

# The scoreboard: qor2's visible window of full size, given the focus (there is no window
# manager: windowfocus, not windowactivate). Sets win, WX and WY.
focus_scoreboard() {
  win=""
  i=0
  while [ -z "$win" ] && [ $i -lt $TIMEOUT_TENTHS ]; do
    for w in $(xdotool search --onlyvisible --class qor2 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w")"
      if [ "$WIDTH" -gt 1000 ]; then win=$w; WX=$X; WY=$Y; fi
    done
    [ -z "$win" ] && sleep 0.1
    i=$((i + 1))
  done
  if [ -z "$win" ]; then echo "no scoreboard window"; cat "$work/qor2.log"; exit 1; fi
  xdotool windowfocus --sync "$win"
}
