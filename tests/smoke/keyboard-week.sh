#!/usr/bin/env bash
# A week planned with the keyboard alone, in the real program under Xvfb with a window manager:
# the calendar window opened by a second start, a new event each day from Enter on an empty half
# hour, Alt+Right to the next day, one event opened with Tab and Enter and renamed, one deleted
# with Delete and brought back with Ctrl+Z; at the end the events file holds the week.
set -euo pipefail

# A private PID namespace (and display socket folder) as smoke.sh has, for the same reasons.
if [ -z "${ORLENTA_SMOKE_NS:-}" ]; then
    if unshare --pid --fork --mount-proc --mount true 2>/dev/null; then
        ORLENTA_SMOKE_NS=mount exec unshare --pid --fork --mount-proc --mount "$0" "$@"
    elif unshare --pid --fork --mount-proc true 2>/dev/null; then
        ORLENTA_SMOKE_NS=pid exec unshare --pid --fork --mount-proc "$0" "$@"
    fi
fi
if [ "${ORLENTA_SMOKE_NS:-}" = mount ]; then
    mkdir -p /tmp/.X11-unix
    mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix
fi

orlenta=$1
cli=$2

tmp=$(mktemp -d /tmp/orlenta-keys-XXXXXX)
xvfb_pid=
wm_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    xwininfo -root -tree 2>/dev/null | grep -v '(has no name)' || true
    cat "$tmp/orlenta.log" 2>/dev/null || true
    exit 1
}

export ORLENTA_DATA_DIR=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/xdg
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -p "$XDG_RUNTIME_DIR" "$ORLENTA_DATA_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$tmp/display")
openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# Prints the id of a visible window whose name matches the pattern once there is one.
find_window() {  # pattern seconds
    local id
    for _ in $(seq $(($2 * 10))); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$app_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# Waits until no visible window matches the pattern.
wait_gone() {  # pattern seconds
    for _ in $(seq $(($2 * 10))); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }

"$orlenta" >>"$tmp/orlenta.log" 2>&1 &
app_pid=$!
find_window Clock 20 >/dev/null || fail "no clock window"
# Without a tray the first start tells so once; Enter takes the notice away.
if box=$(find_window Orlenta 5); then
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    keys Return
fi
# A second start shows the running copy's calendar window.
"$orlenta" >>"$tmp/orlenta.log" 2>&1 || fail "the second start failed"
main=$(find_window Main 10) || fail "no calendar window"
xdotool windowactivate --sync "$main" 2>/dev/null || true
sleep 0.5

# The Daily view, tomorrow (the editor asks about a start in the past, which a plan has not),
# the half hour of 09:00.
keys alt+d alt+Right
for _ in $(seq 19); do xdotool key Down; done
sleep 0.3
for day in 1 2 3 4 5 6 7; do
    keys Return
    editor=$(find_window "New .*" 10) || fail "Enter on an empty half hour opened no editor (day $day)"
    keys ctrl+a
    xdotool type --delay 20 "Plan day $day"
    keys Return
    wait_gone "New .*" 10 || fail "the editor stays open (day $day)"
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    [ "$day" -lt 7 ] && keys alt+Right
done
echo "seven events made from the keyboard"

# Tab selects the day's event, Enter opens it.
keys Tab Return
find_window "Modify .*" 10 >/dev/null || fail "Tab and Enter opened no editor"
keys ctrl+a
xdotool type --delay 20 "Plan day 7 moved"
keys Return
wait_gone "Modify .*" 10 || fail "the editor stays open"
xdotool windowactivate --sync "$main" 2>/dev/null || true
echo "the day's event opened and renamed"

# Back a day, its event deleted with Delete and brought back with Ctrl+Z.
keys alt+Left Tab Delete
keys ctrl+z
echo "an event deleted and undone"

kill -TERM "$app_pid"
for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "orlenta ended with status $status"

names=$("$cli" list | sed -n 's/.*\(Plan day [0-9][a-z ]*\).*/\1/p' | sed 's/ *$//' | sort)
expected=$(printf 'Plan day %s\n' 1 2 3 4 5 6 "7 moved")
[ "$names" = "$expected" ] || fail "the events file holds: $names"
echo "the events file holds the week"
echo "all done"
