#!/usr/bin/env bash
# The real program under Xvfb with a window manager, driven as a user would:
#  1. a calendar with an overdue event: the clock and the reminder popup come up; SIGTERM ends it
#     and the data and settings are saved;
#  2. Exit from the clock's menu, answered No (it keeps running), then Yes (it ends with status 0
#     after saving);
#  3. SIGTERM while the About box opened from the menu is up;
#  4. a second start has the first show its calendar window and ends with status 0, no box; when
#     the first does not answer (stopped), the second shows its "Orlenta is running!" box, and
#     SIGTERM while that box is up ends it, the first runs on;
#  5. the clock put at a place through the settings file comes up there, the coming-events popup
#     opens under it when the mouse rests on it, and the place is saved at exit as it was;
#  6. the same with a tray (trayer): the icon docks and no no-tray notice comes.
set -euo pipefail

. "$(dirname "$0")/desktop-session.sh"
enter_own_namespaces "$0" "$@"

orlenta=$1
cli=$2

make_private_folders orlenta-smoke
ini=$XDG_CONFIG_HOME/Orlenta/orlenta.ini

"$cli" add --name "Smoke Test" --type Birthday --start "$(date -d '-1 hour' '+%Y-%m-%d %H:%M')" >/dev/null
before=$(stat -c %Y "$ORLENTA_DATA_DIR/Evnt.est")

start_display

start_app() {
    "$orlenta" >>"$tmp/orlenta.log" 2>&1 &
    app_pid=$!
}

# Prints the ids of our visible tooltip windows: the coming-events popup is one. Qt names such a
# window only in a property that xdotool's name search does not read.
tooltips() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^orlenta$' 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP && echo "$id"
    done
    return 0
}

# Prints the screen position of a window's top-left corner as "x,y", as the X server has it.
origin() {  # id
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x "," y}'
}

# Sets values of group [Settings] in the settings file, adding what is missing.
set_settings() {  # key=value...
    local pair
    mkdir -p "$(dirname "$ini")"
    touch "$ini"
    for pair in "$@"; do
        awk -v key="${pair%%=*}" -v line="$pair" '
            /^\[/ { if (in_group && !done) { print line; done = 1 } in_group = ($0 == "[Settings]") }
            in_group && index($0, key "=") == 1 { if (!done) print line; done = 1; next }
            { print }
            END { if (!done) { if (!in_group) print "[Settings]"; print line } }' "$ini" >"$ini.new"
        mv "$ini.new" "$ini"
    done
}

# The clock put at 300,200 through the settings file: it must come up there, open the
# coming-events popup right under itself when the mouse rests on it, and save that place at exit.
# With a tray up ($panel), the icon must have docked in it.
check_clock_place() {
    local clock popup at height
    set_settings ClockLeft=300 ClockTop=200 ClockRight=400 ClockBottom=230
    start_app
    clock=$(find_window "$app_pid" Clock 20) || fail "no clock window"
    # Settled: the window manager has placed it and the program has heard of it.
    sleep 1
    at=$(origin "$clock")
    [ "$at" = "300,200" ] || fail "the clock came up at $at, not at 300,200"
    echo "the clock is where it was put"
    if [ -n "${panel:-}" ]; then
        for _ in $(seq 50); do
            xwininfo -tree -id "$panel" | grep -q '("orlenta" "Orlenta")' && break
            sleep 0.1
        done
        xwininfo -tree -id "$panel" | grep -q '("orlenta" "Orlenta")' || fail "the tray icon did not dock"
        echo "the tray icon is docked"
    fi
    # The no-tray notice was told at the first start; with a tray there is none to tell.
    gone Orlenta DIALOG || fail "a box came up at start"
    # A move onto the clock, then the rest the popup waits for.
    xdotool mousemove --window "$clock" 10 5
    sleep 0.2
    xdotool mousemove --window "$clock" 12 6
    popup=
    for _ in $(seq 50); do
        popup=$(tooltips | head -n 1)
        [ -n "$popup" ] && break
        sleep 0.1
    done
    [ -n "$popup" ] || fail "no coming-events popup on the clock"
    height=$(xwininfo -id "$clock" | awk '/Height:/ {print $NF}')
    at=$(origin "$popup")
    [ "$at" = "300,$((200 + height))" ] || fail "the coming-events popup is at $at, not under the clock"
    echo "the coming-events popup is up under the clock"
    xdotool mousemove 5 700
    for _ in $(seq 20); do [ -z "$(tooltips)" ] && break; sleep 0.1; done
    [ -z "$(tooltips)" ] || fail "the coming-events popup stays after the mouse left the clock"
    kill -TERM "$app_pid"
    wait_end "$app_pid" 20
    app_pid=
    [ "$status" -eq 0 ] || fail "orlenta exited with $status"
    grep -qx 'ClockLeft=300' "$ini" && grep -qx 'ClockTop=200' "$ini" ||
        fail "the clock's place saved as $(grep -E '^Clock(Left|Top)=' "$ini" | tr '\n' ' ')"
    echo "its place is saved as it was"
}

# Right-clicks the clock and picks an item of its menu by its underlined letter.
pick_from_clock_menu() {  # letter
    local clock
    clock=$(find_window "$app_pid" Clock 20) || fail "no clock window"
    xdotool mousemove --window "$clock" 10 5 click 3
    sleep 0.5
    xdotool key "$1"
}

# Answers the box of this title with the letter of a button.
answer_box() {  # title letter
    local box
    box=$(find_window "$app_pid" "$1" 10 DIALOG) || fail "no box \"$1\""
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key "$2"
}

echo "1. reminder popup, then SIGTERM"
start_app
find_window "$app_pid" Clock 20 >/dev/null || fail "no clock window"
echo "clock window is up"
# The first checker pass comes about 10 s after start.
find_window "$app_pid" "Birthday - Smoke Test" 40 >/dev/null || fail "no reminder popup"
echo "reminder popup is up"
sleep 1  # the file times below have a one-second grain
kill -TERM "$app_pid"
wait_end "$app_pid" 20
app_pid=
[ "$status" -eq 0 ] || fail "orlenta exited with $status"
after=$(stat -c %Y "$ORLENTA_DATA_DIR/Evnt.est")
[ "$after" -gt "$before" ] || fail "events file not saved at exit"
grep -q '^\[Var\]' "$ini" || fail "settings not saved: $ini"
grep -q '^ClockLeft=' "$ini" || fail "clock position not saved"
echo "events and settings saved"

echo "2. Exit from the clock's menu"
start_app
find_window "$app_pid" Clock 20 >/dev/null || fail "no clock window"
sleep 1
# The first start told that there is no tray; the second does not tell again.
gone Orlenta DIALOG || fail "the no-tray notice came again"
pick_from_clock_menu e
answer_box Orlenta n
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "Exit answered No ended the program"
gone Orlenta DIALOG || fail "the exit question is still up after No"
echo "answered No: still running"
before=$(stat -c %Y "$ORLENTA_DATA_DIR/Evnt.est")
sleep 1
pick_from_clock_menu e
answer_box Orlenta y
wait_end "$app_pid" 20
app_pid=
[ "$status" -eq 0 ] || fail "Exit from the menu ended with status $status"
grep -q 'SIGABRT\|malloc' "$tmp/orlenta.log" && fail "the exit crashed"
after=$(stat -c %Y "$ORLENTA_DATA_DIR/Evnt.est")
[ "$after" -gt "$before" ] || fail "events file not saved by Exit"
grep -q '^TimeFormat=' "$ini" || fail "settings not saved by Exit"
echo "answered Yes: ended with status 0, files saved"

echo "3. SIGTERM while the About box is up"
start_app
pick_from_clock_menu a
find_window "$app_pid" "About Orlenta" 10 DIALOG >/dev/null || fail "no About box"
kill -TERM "$app_pid"
wait_end "$app_pid" 20
app_pid=
[ "$status" -eq 0 ] || fail "SIGTERM with the About box up ended with status $status"
echo "ended with status 0"

echo "4. a second start shows the first's calendar window"
start_app
find_window "$app_pid" Clock 20 >/dev/null || fail "no clock window"
"$orlenta" >>"$tmp/orlenta.log" 2>&1 &
second_pid=$!
wait_end "$second_pid" 5
second_pid=
[ "$status" -eq 0 ] || fail "the handed-over second start ended with status $status"
find_window "$app_pid" Main 10 >/dev/null || fail "the first copy shows no calendar window"
gone Orlenta DIALOG || fail "a box came up for the handed-over second start"
echo "the second start ended with status 0; the calendar window is up"

echo "   SIGTERM while a second copy's start-up box is up (the first does not answer)"
kill -STOP "$app_pid"
"$orlenta" >>"$tmp/orlenta.log" 2>&1 &
second_pid=$!
find_window "$second_pid" Orlenta 20 DIALOG >/dev/null || { kill -CONT "$app_pid"; fail "the second copy shows no box"; }
kill -TERM "$second_pid"
wait_end "$second_pid" 20
second_pid=
kill -CONT "$app_pid"
# Refused as ever (status 1), not killed: the signal was handled, box or no box.
[ "$status" -eq 1 ] || fail "the second copy ended with status $status"
kill -0 "$app_pid" 2>/dev/null || fail "the first copy ended too"
echo "the second copy ended; the first runs on"
kill -TERM "$app_pid"
wait_end "$app_pid" 20
app_pid=
[ "$status" -eq 0 ] || fail "the first copy ended with status $status"

# Qt misreading the clock's place is a race with the window manager taking the window in; on a
# start with an empty calendar the race shows most often, so these cases start with one.
export ORLENTA_DATA_DIR=$tmp/data-empty

echo "5. the clock's place, without a tray"
check_clock_place

# Telling of a tray resets the no-tray notice, which the cases above rely on: this one comes last.
echo "6. the clock's place, with a tray"
trayer --edge bottom --widthtype request >"$tmp/trayer.log" 2>&1 &
tray_pid=$!
panel=
for _ in $(seq 100); do
    panel=$(xdotool search --onlyvisible --classname '^panel$' 2>/dev/null | head -n 1) && [ -n "$panel" ] && break
    sleep 0.1
done
[ -n "$panel" ] || fail "no tray came up"
check_clock_place
echo "all done"
