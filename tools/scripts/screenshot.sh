#!/bin/sh
# Starts qor2 on a virtual 1920 x 1080 X display and saves a screenshot of the screen.
#   tools/scripts/screenshot.sh [path/to/qor2] [out.png]
set -eu
QOR2="$(realpath "${1:-build/bin/qor2}")"
OUT="$(realpath -m "${2:-qor2-screenshot.png}")"
DISPLAY_NUMBER=:97
Xvfb "$DISPLAY_NUMBER" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
work=$(mktemp -d)
cp "$QOR2" "$work/qor2"
if [ -d "$(dirname "$QOR2")/data" ]; then cp -r "$(dirname "$QOR2")/data" "$work/data"; fi
(cd "$work" && DISPLAY="$DISPLAY_NUMBER" ./qor2 >/dev/null 2>&1) &
qor=$!
sleep 3
DISPLAY="$DISPLAY_NUMBER" import -window root "$OUT"
kill -TERM "$qor"
wait "$qor" || true
rm -rf "$work"
echo "screenshot: $OUT"
