#!/usr/bin/env bash
# The desktop program's start as its user sees it: a whole process started on a generated calendar
# under Xvfb, the time from exec until the clock window is mapped, and its resident memory once
# start-up is over. Each size gets one start to write the settings file (later starts are the
# common case, at every login), then RUNS measured starts; the medians are printed.
#
#   desktop_start.sh ORLENTA MAKE_CALENDAR WAIT_FOR_WINDOW [RUNS] [SIZES...]
#
# Runs itself in a PID and mount namespace of its own, so that the one-copy check sees no other
# copy of the program on the machine and none of its processes can outlive it.
set -euo pipefail
orlenta=$(realpath "$1")
make_calendar=$(realpath "$2")
wait_for_window=$(realpath "$3")
runs=${4:-5}
shift $(( $# < 4 ? $# : 4 ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 1000000)

if [ "${ORLENTA_START_BENCH_INSIDE:-}" != 1 ]; then
    export ORLENTA_START_BENCH_INSIDE=1
    exec unshare --pid --fork --mount-proc "$0" "$orlenta" "$make_calendar" "$wait_for_window" "$runs" "${sizes[@]}"
fi

tmp=$(mktemp -d /tmp/orlenta-start-XXXXXX)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill -TERM "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
unset QT_QPA_PLATFORM WAYLAND_DISPLAY SESSION_MANAGER
export XDG_RUNTIME_DIR=$tmp/rt HOME=$tmp/home
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$tmp/display")

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

# One start: prints "<ms to the clock shown> <resident KB after start>".
start_once() {
    local start shown rss
    coproc watch { "$wait_for_window" Clock; }
    read -r _ <&"${watch[0]}"  # watching the X server's maps
    start=$(date +%s%3N)
    "$orlenta" >"$tmp/log" 2>&1 &
    app_pid=$!
    # Mapped means shown: the clock is the window titled "Clock" (drawn on the expose that follows,
    # before the program goes on with its start).
    read -r -t 60 shown <&"${watch[0]}" || { echo "no clock shown" >&2; cat "$tmp/log" >&2; exit 1; }
    wait "$watch_PID" 2>/dev/null || true
    sleep 3  # past the rest of start-up and the checker's first pass
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$app_pid/status")
    kill -TERM "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    echo "$(( shown - start )) $rss"
}

printf '%-9s %14s %14s %16s %14s\n' events "clock shown" "resident" "goal memory" "per event"
for events in "${sizes[@]}"; do
    export ORLENTA_DATA_DIR=$tmp/data-$events XDG_CONFIG_HOME=$tmp/config-$events XDG_DATA_HOME=$tmp/xdg-$events
    mkdir -p "$ORLENTA_DATA_DIR"
    "$make_calendar" "$ORLENTA_DATA_DIR" "$events" >/dev/null
    start_once >/dev/null
    : >"$tmp/times"
    : >"$tmp/rss"
    for _ in $(seq "$runs"); do
        read -r ms kb < <(start_once)
        echo "$ms" >>"$tmp/times"
        echo "$kb" >>"$tmp/rss"
    done
    ms=$(median <"$tmp/times")
    kb=$(median <"$tmp/rss")
    goal_kb=$(( 40 * 1024 + events * 150 / 1024 ))
    printf '%-9s %11s ms %11s MB %13s MB %10s B\n' "$events" "$ms" "$(( kb / 1024 ))" "$(( goal_kb / 1024 ))" \
        "$(( kb > 40 * 1024 ? (kb - 40 * 1024) * 1024 / events : 0 ))"
    rm -rf "$ORLENTA_DATA_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
done
