#!/usr/bin/env bash
# The running program's steady-state cost with a 10,000-event calendar under Xvfb: the time from
# start to the clock window shown, then CPU time and resident memory over 60 idle seconds.
set -euo pipefail
orlenta=$1
make_calendar=$2
events=${3:-10000}
idle=${4:-60}

tmp=$(mktemp -d /tmp/orlenta-idle-XXXXXX)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill -TERM "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
export ORLENTA_DATA_DIR=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/xdg XDG_RUNTIME_DIR=$tmp/rt
mkdir -p "$ORLENTA_DATA_DIR" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
"$make_calendar" "$ORLENTA_DATA_DIR" "$events"

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$tmp/display")
tick=$(getconf CLK_TCK)

start=$(date +%s%N)
"$orlenta" >"$tmp/log" 2>&1 &
app_pid=$!
# Mapped means shown: the clock is the window titled "Clock".
until xwininfo -name Clock 2>/dev/null | grep -q 'IsViewable'; do
    kill -0 "$app_pid" 2>/dev/null || { echo "orlenta ended"; cat "$tmp/log"; exit 1; }
done
shown=$(date +%s%N)
echo "start to clock window shown: $(( (shown - start) / 1000000 )) ms ($events events)"

sleep 5  # past start-up and the first checker pass
cpu() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
before=$(cpu)
sleep "$idle"
after=$(cpu)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$app_pid/status")
echo "idle ${idle} s: CPU $(awk -v t=$(( after - before )) -v hz="$tick" 'BEGIN {printf "%.2f", t / hz}') s," \
     "resident memory $(( rss / 1024 )) MB"
