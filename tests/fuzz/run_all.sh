#!/bin/sh
# Runs every libFuzzer harness of a fuzz build for a while, one after the other.
#   tests/fuzz/run_all.sh BUILD_FOLDER SECONDS
# Each harness starts from its seed corpus (tests/fuzz/corpus/NAME) and keeps what it finds in
# BUILD_FOLDER/fuzz-corpus/NAME; a crashing input lands in BUILD_FOLDER/fuzz-findings/. Prints the
# executions of each harness and how many a second (each should run at least 100 a second; one
# that does not is named), and fails when any harness found something.
set -u
build=$(cd "$1" && pwd)
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/fuzz-findings"
summary=""
failed=0
for seed in "$here"/corpus/*/; do
  name=$(basename "$seed")
  harness="$build/bin/fuzz_$name"
  if [ ! -x "$harness" ]; then
    echo "no harness for $name"
    failed=1
    continue
  fi
  corpus="$build/fuzz-corpus/$name"
  log="$build/fuzz-findings/$name.log"
  mkdir -p "$corpus"
  echo "== $name: $seconds s"
  "$harness" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$build/fuzz-findings/$name-" "$corpus" "$seed" >"$log" 2>&1
  code=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  speed="${rate:-?} a second"
  [ -n "$rate" ] && [ "$rate" -lt 100 ] && speed="$speed, BELOW 100 A SECOND"
  if [ "$code" -ne 0 ]; then
    failed=1
    tail -n 40 "$log"
    summary="$summary$name: FOUND A FAILURE after ${runs:-?} executions ($speed; see $log)\n"
  else
    summary="$summary$name: ${runs:-?} executions ($speed), nothing found\n"
  fi
done
printf "\n%b" "$summary"
exit $failed
