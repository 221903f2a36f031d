#!/usr/bin/env bash
# A week planned with the mouse alone, in the real program under Xvfb with a window manager:
# in each view a new event from a double click on an empty place, kept as the editor offers it
# with a click on OK, then dragged: in Daily by its lower edge to a longer length and by its body
# to a later time, in Week Day to the next day, in Weekly and Monthly to other days; at the end
# the events file holds them where they were dragged.
set -euo pipefail

. "$(dirname "$0")/desktop-session.sh"
enter_own_namespaces "$0" "$@"

orlenta=$1
cli=$2
shots=${3:-}

make_private_folders orlenta-mouse
mkdir -p "$ORLENTA_DATA_DIR"
start_display

"$orlenta" >>"$tmp/orlenta.log" 2>&1 &
app_pid=$!
find_window "$app_pid" Clock 20 >/dev/null || fail "no clock window"
# Without a tray the first start tells so once; Enter takes the notice away.
if box=$(find_window "$app_pid" Orlenta 5); then
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key Return
    sleep 0.3
fi
"$orlenta" >>"$tmp/orlenta.log" 2>&1 || fail "the second start failed"
main=$(find_window "$app_pid" Main 10) || fail "no calendar window"
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 1200 720 2>/dev/null || true
sleep 0.5

# The pointer in the calendar window's coordinates.
to() { xdotool mousemove --window "$main" "$1" "$2"; sleep 0.2; }
click() { to "$1" "$2"; xdotool click 1; sleep 0.5; }
double_click() { to "$1" "$2"; xdotool click --repeat 2 --delay 80 1; sleep 0.5; }
# Presses at the first point, moves to the second in steps and releases there.
drag() {
    to "$1" "$2"
    xdotool mousedown 1
    sleep 0.2
    for i in 1 2 3 4 5 6; do
        xdotool mousemove --window "$main" $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6))
        sleep 0.08
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.6
}
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }
# What the events file says of the newest event: its start in seconds and its duration.
newest() { "$cli" list --json | sed -n 's/^{"id":\([0-9]*\),.*/\1/p' | sort -n | tail -1; }
field() {  # id key
    "$cli" list --json | grep "^{\"id\":$1," | sed -n "s/.*\"$2\":\"\{0,1\}\([^\",]*\)\"\{0,1\}[,}].*/\1/p"
}
start_of() { date -d "$(field "$1" start)" +%s; }
# The event moved by the given seconds from where it started (and lasts as long, if given).
expect_moved() {  # id from seconds what [duration]
    local now
    now=$(start_of "$1")
    [ $((now - $2)) -eq "$3" ] || fail "$4: moved by $((now - $2)) s, not $3 ($(field "$1" start))"
    [ -z "${5:-}" ] || [ "$(field "$1" duration)" -eq "$5" ] || fail "$4: lasts $(field "$1" duration) s, not $5"
}
# The editor a double click opened, closed with its OK button.
keep_new() {  # what
    local editor
    editor=$(find_window "$app_pid" "New .*" 10) || fail "a double click on $1 opened no editor"
    # The editor lays itself out once mapped; on a busy machine that can come late, and a button
    # found by its place in a window still growing is another button.
    local before="" geometry
    for _ in $(seq 50); do
        geometry=$(xdotool getwindowgeometry --shell "$editor")
        [ "$geometry" = "$before" ] && break
        before=$geometry
        sleep 0.2
    done
    eval "$geometry"
    xdotool mousemove --window "$editor" $((WIDTH - 138)) $((HEIGHT - 23))
    sleep 0.2
    xdotool click 1
    wait_gone "New .*" 10 || fail "the editor stays open ($1)"
    sleep 0.5
}

# Daily, tomorrow (a plan has no start in the past): its rows from 09:00, 40 pixels an hour.
click 171 98
double_click 600 164
keep_new "a half hour of the Daily view"
daily=$(newest)
from=$(start_of "$daily")
[ "$(date -d @"$from" +%H:%M)" = 10:00 ] || fail "the Daily event starts at $(field "$daily" start)"
drag 600 172 600 212
expect_moved "$daily" "$from" 0 "the Daily event's lower edge" 3900
drag 600 160 600 240
expect_moved "$daily" "$from" 7200 "the Daily event" 3900
shot daily
echo "Daily: made at 10:00, stretched by an hour, moved two hours on"

# Week Day, the next week: columns of 224 pixels from x = 65, its rows from 09:00.
click 323 34
click 208 98
double_click 625 341
keep_new "a half hour of the Week Day view"
weekday=$(newest)
from=$(start_of "$weekday")
[ "$(date -d @"$from" +%a\ %H:%M)" = "Wed 14:00" ] || fail "the Week Day event starts at $(field "$weekday" start)"
drag 625 336 849 376
expect_moved "$weekday" "$from" $((86400 + 3600)) "the Week Day event"
shot weekday
echo "Week Day: made on Wednesday at 14:00, moved to Thursday at 15:00"

# Weekly, the same week: Monday to Wednesday down the left half, Thursday to Sunday the right,
# each day's label 19 pixels high over its lines.
click 402 34
double_click 300 420
keep_new "a Weekly day"
weekly=$(newest)
from=$(start_of "$weekly")
[ "$(date -d @"$from" +%a)" = Tue ] || fail "the Weekly event starts at $(field "$weekly" start)"
drag 100 335 890 420
expect_moved "$weekly" "$from" $((3 * 86400)) "the Weekly event"
shot weekly
echo "Weekly: made on Tuesday, moved to Friday"

# Monthly: five weeks from the Sunday of that week, columns of 169 pixels, rows of 112 under the
# 17-pixel weekday names, each day's label 18 pixels high.
click 477 34
double_click 550 540
keep_new "a Monthly day"
monthly=$(newest)
from=$(start_of "$monthly")
drag 550 494 880 629
expect_moved "$monthly" "$from" $((9 * 86400)) "the Monthly event"
shot monthly
echo "Monthly: made in the fourth week, moved a week and two days on"

kill -TERM "$app_pid"
wait_end "$app_pid" 20
app_pid=
[ "$status" -eq 0 ] || fail "orlenta ended with status $status"
[ "$("$cli" list --json | grep -c '"name":"Alarm"')" -eq 4 ] || fail "the events file holds: $("$cli" list)"
echo "the events file holds the week"
echo "all done"
