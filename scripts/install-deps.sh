#!/bin/sh
# Installs the Debian 12 packages the build and the tests need, only those that are missing.
set -e
PACKAGES="build-essential cmake ninja-build pkg-config ccache
qt6-base-dev qt6-serialport-dev libgl1-mesa-dev
libhidapi-dev libftdi1-dev libsdl2-dev libsdl2-mixer-dev libasound2-dev libx11-dev libxss-dev
googletest libgtest-dev libgmock-dev libbenchmark-dev
xvfb xdotool x11-apps imagemagick fonts-dejavu-core fonts-liberation2
clang libclang-rt-14-dev llvm"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "These packages are missing and neither root nor sudo is available:$missing" >&2
  exit 1
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
