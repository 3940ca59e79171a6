#!/bin/sh
# Runs one bout script through the headless driver and compares its output with the expected one.
#   run_golden.sh DRIVER SCRIPT EXPECTED [DRIVER-OPTION...]
# The options after EXPECTED go to the driver before the script ("--os Win98").
# With UPDATE_GOLDEN=1 in the environment the expected output is written instead. A script whose
# expected output has not been written yet is skipped (exit code 77).
set -u
DRIVER="$1"
SCRIPT="$2"
EXPECTED="$3"
shift 3
if [ "${UPDATE_GOLDEN:-0}" != 1 ] && [ ! -e "$EXPECTED" ]; then
  echo "no expected output $EXPECTED yet: write it with UPDATE_GOLDEN=1 and check it"
  exit 77
fi
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
if ! "$DRIVER" "$@" "$SCRIPT" >"$actual"; then
  echo "the driver failed on $SCRIPT"
  cat "$actual"
  exit 1
fi
if [ "${UPDATE_GOLDEN:-0}" = 1 ]; then
  cp "$actual" "$EXPECTED"
  echo "written $EXPECTED"
  exit 0
fi
if ! diff -u "$EXPECTED" "$actual"; then
  echo "output of $SCRIPT differs from $EXPECTED"
  exit 1
fi
