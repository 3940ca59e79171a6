#!/bin/sh
# Runs every benchmark of a build, one line for each: the benchmarks of each benchmark program
# (BUILD_FOLDER/bench/qor_bench*) and the CPU share of an idle scoreboard of each program
# (idle_cpu.sh, qor2 and Tarko2).
#   bench/run_all.sh BUILD_FOLDER
# Everything stays on the loopback: each benchmark program sets its own addresses whatever the
# environment, and the loopback guard of the build ends any program whose socket would reach
# further. Fails when a benchmark program fails or a benchmark reports an error.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
guard="$build/tests/libloopback_guard.so"
if [ ! -f "$guard" ]; then
  echo "no loopback guard in $build (build the target loopback_guard)"
  exit 1
fi
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

failed=0
count=0
for program in "$build"/bench/qor_bench*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name=$(basename "$program")
  # The console table: its heading between lines of dashes, then one line per benchmark. The
  # machine's description goes to standard error.
  LD_PRELOAD="$guard" "$program" --benchmark_color=false >"$logs/$name.out" 2>"$logs/$name.err"
  code=$?
  awk '!/^-+$/ && !/^Benchmark /' "$logs/$name.out" >"$logs/$name.lines"
  awk -v name="$name" '{ printf "%-22s %s\n", name, $0 }' "$logs/$name.lines"
  count=$((count + $(wc -l <"$logs/$name.lines")))
  if [ "$code" -ne 0 ] || grep -q "ERROR OCCURRED" "$logs/$name.out"; then
    failed=1
    echo "$name FAILED (exit code $code):"
    cat "$logs/$name.err"
  fi
done

for program in qor2 Tarko2; do
  line=$(LD_PRELOAD="$guard" sh "$here/idle_cpu.sh" "$build/bin/$program" 10 2>&1)
  code=$?
  printf "%-22s %s\n" idle_cpu.sh "$line"
  count=$((count + 1))
  [ "$code" -ne 0 ] && failed=1
done

echo
if [ "$failed" -eq 0 ]; then
  echo "$count benchmarks, all on the loopback"
else
  echo "$count benchmarks, SOME FAILED"
fi
exit $failed
