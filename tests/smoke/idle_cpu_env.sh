#!/bin/sh
# bench/idle_cpu.sh measures a qor2 and a Tarko2 at rest whatever the environment it is started
# from: on a machine without a sound device, and with the network addresses pointing at the whole
# network, the program it starts plays on SDL's dummy output and stays on the loopback. It prints
# the whole process's share and each thread's apart, the program's own thread as "main".
#   tests/smoke/idle_cpu_env.sh path/to/idle_cpu.sh path/to/qor2 path/to/Tarko2
set -u
IDLE="$1"
QOR2="$2"
TARKO2="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {  # check NAME RESULT(0 good)
  if [ "$2" -eq 0 ]; then echo "ok: $1"; else failed=1; echo "FAILED: $1"; fi
}
hostile() {
  SDL_AUDIODRIVER=no-such-driver QOR_BROADCAST_ADDRESS=255.255.255.255 QOR_LOCAL_ADDRESS=0.0.0.0 "$@"
}

# 1. A stand-in for qor2 that writes down the environment it was started with and then rests. The
# measurement's end may come before it has written: the signal then waits until it has.
cat >"$work/stand-in" <<EOF
#!/bin/sh
trap '' TERM
env >"$work/seen.tmp" && mv "$work/seen.tmp" "$work/seen"
trap - TERM
exec sleep 600
EOF
chmod +x "$work/stand-in"
IDLE_SETTLE_SECONDS=0 hostile sh "$IDLE" "$work/stand-in" 1 >"$work/out" 2>&1
check "idle_cpu.sh measures the stand-in ($(cat "$work/out"))" $?
for want in SDL_AUDIODRIVER=dummy QOR_BROADCAST_ADDRESS=127.0.0.1 QOR_LOCAL_ADDRESS=127.0.0.1 QT_QPA_PLATFORM=offscreen; do
  grep -qx "$want" "$work/seen" 2>/dev/null
  check "qor2 is started with $want" $?
done

# 2. The real programs, started from the same environment, are measured at rest: the whole
# process, then every thread by its name with its own share, the program's own thread first.
share='[0-9][0-9]*\.[0-9][0-9]%'
for program in "$QOR2" "$TARKO2"; do
  name=$(basename "$program")
  IDLE_SETTLE_SECONDS=3 hostile sh "$IDLE" "$program" 1 >"$work/out" 2>&1
  code=$?
  [ "$code" -eq 0 ] &&
    grep -q "^$name idle CPU (offscreen): $share of one core over 1 s; threads: main $share\(, [^,]* $share\)*\$" "$work/out"
  check "the real $name is measured at rest, thread by thread (exit code $code: $(cat "$work/out"))" $?
done
exit $failed
