# What the desktop scripts share, sourced by them: a private PID namespace (and display socket
# folder), a private X server with a window manager, private data, settings and runtime folders,
# and the helpers that wait for the program's windows.
#
# A copy of the program running anywhere else on the machine (a developer's own session) would
# make ours the second copy: run in a PID namespace of our own where the system allows one, and
# in a mount namespace too, where our display's socket folder is ours alone.
enter_own_namespaces() {  # script args...
    if [ -z "${ORLENTA_SMOKE_NS:-}" ]; then
        if unshare --pid --fork --mount-proc --mount true 2>/dev/null; then
            ORLENTA_SMOKE_NS=mount exec unshare --pid --fork --mount-proc --mount "$@"
        elif unshare --pid --fork --mount-proc true 2>/dev/null; then
            ORLENTA_SMOKE_NS=pid exec unshare --pid --fork --mount-proc "$@"
        fi
    fi
    if [ "${ORLENTA_SMOKE_NS:-}" = mount ]; then
        mkdir -p /tmp/.X11-unix
        mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix
    fi
}

# The processes a script starts; cleanup ends those still set.
xvfb_pid=
wm_pid=
tray_pid=
app_pid=
second_pid=
cleanup() {
    for pid in "$app_pid" "$second_pid"; do [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true; done
    [ -n "$tray_pid" ] && kill "$tray_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}

fail() {
    echo "FAIL: $*"
    xwininfo -root -tree 2>/dev/null | grep -v '(has no name)' || true
    cat "$tmp/orlenta.log" 2>/dev/null || true
    exit 1
}

# Makes the private folders (in $tmp, named after the prefix) and points the program at them.
make_private_folders() {  # prefix
    tmp=$(mktemp -d "/tmp/$1-XXXXXX")
    trap cleanup EXIT
    export ORLENTA_DATA_DIR=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/xdg
    export XDG_RUNTIME_DIR=$tmp/runtime
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# A private X server and, as on a desktop, a window manager: it gives the boxes the keyboard.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
    export DISPLAY=:$(cat "$tmp/display")
    openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
}

# Prints the id of a visible window whose name matches the pattern (and of this window type, if
# given) once there is one; fails after the given seconds or when the process ends first.
find_window() {  # pid pattern seconds [type]
    local id
    for _ in $(seq $(($3 * 10))); do
        for id in $(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null); do
            if [ -z "${4:-}" ] || xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "_NET_WM_WINDOW_TYPE_$4"; then
                echo "$id"
                return 0
            fi
        done
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# True when no visible window whose name matches the pattern (and of this type) is up.
gone() {  # pattern [type]
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        if [ -z "${2:-}" ] || xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "_NET_WM_WINDOW_TYPE_$2"; then
            return 1
        fi
    done
    return 0
}

# Waits up to the given seconds until no visible window matches the pattern.
wait_gone() {  # pattern seconds
    for _ in $(seq $(($2 * 10))); do
        gone "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to the given seconds for the process to end and sets status to its exit status.
wait_end() {  # pid seconds
    for _ in $(seq $(($2 * 10))); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$1" 2>/dev/null && fail "process $1 still runs after $2 s"
    status=0
    wait "$1" || status=$?
}
