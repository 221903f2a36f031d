#!/usr/bin/env bash
# A week planned with the keyboard alone, in the real program under Xvfb with a window manager:
# the calendar window opened by a second start, a new event each day from Enter on an empty half
# hour, Alt+Right to the next day, one event opened with Tab and Enter and renamed, one deleted
# with Delete and brought back with Ctrl+Z; at the end the events file holds the week.
set -euo pipefail

. "$(dirname "$0")/desktop-session.sh"
enter_own_namespaces "$0" "$@"

orlenta=$1
cli=$2

make_private_folders orlenta-keys
mkdir -p "$ORLENTA_DATA_DIR"
start_display
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
# Waits until the window has the keyboard: keys sent while the window manager is still giving it
# the focus go to the window before it.
ready() {  # id
    for _ in $(seq 50); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && break
        xdotool windowactivate --sync "$1" 2>/dev/null || true
        sleep 0.1
    done
    sleep 0.3
}

"$orlenta" >>"$tmp/orlenta.log" 2>&1 &
app_pid=$!
find_window "$app_pid" Clock 20 >/dev/null || fail "no clock window"
# Without a tray the first start tells so once; Enter takes the notice away.
if box=$(find_window "$app_pid" Orlenta 5); then
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    keys Return
fi
# A second start shows the running copy's calendar window.
"$orlenta" >>"$tmp/orlenta.log" 2>&1 || fail "the second start failed"
main=$(find_window "$app_pid" Main 10) || fail "no calendar window"
ready "$main"
sleep 0.5

# The Daily view, tomorrow (the editor asks about a start in the past, which a plan has not),
# the half hour of 09:00.
keys alt+d alt+Right
for _ in $(seq 19); do xdotool key Down; done
sleep 0.3
for day in 1 2 3 4 5 6 7; do
    keys Return
    editor=$(find_window "$app_pid" "New .*" 10) || fail "Enter on an empty half hour opened no editor (day $day)"
    ready "$editor"
    keys ctrl+a
    xdotool type --delay 20 "Plan day $day"
    keys Return
    wait_gone "New .*" 10 || fail "the editor stays open (day $day)"
    ready "$main"
    [ "$day" -lt 7 ] && keys alt+Right
done
echo "seven events made from the keyboard"

# Tab selects the day's event, Enter opens it. The window gives its view the keyboard back a
# moment after it is active again, later on a busy machine.
sleep 1
keys Tab Return
editor=$(find_window "$app_pid" "Modify .*" 10) || fail "Tab and Enter opened no editor"
ready "$editor"
keys ctrl+a
xdotool type --delay 20 "Plan day 7 moved"
keys Return
wait_gone "Modify .*" 10 || fail "the editor stays open"
ready "$main"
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
