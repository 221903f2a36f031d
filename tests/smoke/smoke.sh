#!/usr/bin/env bash
# Starts the real program under Xvfb on a calendar with an overdue event, waits for the clock and
# the reminder popup, ends it with SIGTERM and checks that the data and settings were saved.
set -euo pipefail
orlenta=$1
cli=$2

tmp=$(mktemp -d /tmp/orlenta-smoke-XXXXXX)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

export ORLENTA_DATA_DIR=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/xdg
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$cli" add --name "Smoke Test" --type Birthday --start "$(date -d '-1 hour' '+%Y-%m-%d %H:%M')" >/dev/null
before=$(stat -c %Y "$ORLENTA_DATA_DIR/Evnt.est")

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$tmp/display")

"$orlenta" >"$tmp/orlenta.log" 2>&1 &
app_pid=$!

wait_for_window() {  # title, seconds
    for _ in $(seq $(($2 * 10))); do
        if xwininfo -root -tree 2>/dev/null | grep -q "\"$1\""; then return 0; fi
        kill -0 "$app_pid" 2>/dev/null || { echo "orlenta ended early"; cat "$tmp/orlenta.log"; exit 1; }
        sleep 0.1
    done
    echo "no window \"$1\" after $2 s"; xwininfo -root -tree; cat "$tmp/orlenta.log"; exit 1
}

wait_for_window "Clock" 20
echo "clock window is up"
# The first checker pass comes about 10 s after start.
wait_for_window "Birthday - Smoke Test" 40
echo "reminder popup is up"

sleep 1  # the file times below have a one-second grain
kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || { echo "orlenta exited with $status"; cat "$tmp/orlenta.log"; exit 1; }

after=$(stat -c %Y "$ORLENTA_DATA_DIR/Evnt.est")
[ "$after" -gt "$before" ] || { echo "events file not saved at exit"; exit 1; }
ini=$XDG_CONFIG_HOME/Orlenta/orlenta.ini
grep -q '^\[Var\]' "$ini" || { echo "settings not saved: $ini"; exit 1; }
grep -q '^ClockLeft=' "$ini" || { echo "clock position not saved"; exit 1; }
echo "events and settings saved"
