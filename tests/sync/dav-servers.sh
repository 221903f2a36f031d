#!/usr/bin/env bash
# Starts and stops the CalDAV servers the transport tests talk to, all on free ports of
# 127.0.0.1 with their storage under FOLDER: Radicale over plain http and over https (a
# certificate made here, for localhost, 127.0.0.1 and calendar.example) with a plain htpasswd
# file, and xandikos (which has no accounts) when it is installed, also behind lighttpd asking
# for the same account by Digest. Each server is ended by its process id. Usage: dav-servers.sh start|stop FOLDER
set -euo pipefail

action=$1
dir=$2
user=alice
password='s3cret pass'

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

wait_for_port() {
    local name=$1 port=$2 pid=$3
    for _ in $(seq 100); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then return 0; fi
        if ! kill -0 "$pid" 2>/dev/null; then break; fi
        sleep 0.1
    done
    echo "$name did not start; its log:" >&2
    cat "$dir/$name.log" >&2
    return 1
}

# start NAME COMMAND...: the command gets the port as $PORT in its arguments.
start() {
    local name=$1
    shift
    local port
    port=$(free_port)
    local args=("${@//@PORT@/$port}")
    setsid "${args[@]}" </dev/null >"$dir/$name.log" 2>&1 &
    local pid=$!
    echo "$pid" >"$dir/$name.pid"
    wait_for_port "$name" "$port" "$pid"
    echo "$port" >"$dir/$name.port"
}

radicale_config() {
    local name=$1 ssl=$2
    mkdir -p "$dir/$name"
    cat >"$dir/$name/config" <<CONFIG
[server]
ssl = $ssl
certificate = $dir/cert.pem
key = $dir/key.pem
[auth]
type = htpasswd
htpasswd_filename = $dir/users
htpasswd_encryption = plain
[rights]
type = owner_only
[storage]
filesystem_folder = $dir/$name/collections
[logging]
level = warning
CONFIG
}

# Alive and not a zombie: where ctest is the first process of a PID namespace, nothing reaps
# the ended servers.
running() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

stop_all() {
    for pidfile in "$dir"/*.pid; do
        [ -e "$pidfile" ] || continue
        local pid
        pid=$(cat "$pidfile")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            running "$pid" || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
        rm -f "$pidfile"
    done
}

case $action in
start)
    stop_all 2>/dev/null || true
    rm -rf "$dir"
    mkdir -p "$dir"
    echo "$user" >"$dir/user"
    printf '%s' "$password" >"$dir/password"
    echo "$user:$password" >"$dir/users"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost \
        -addext "subjectAltName=DNS:localhost,IP:127.0.0.1,DNS:calendar.example" \
        -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>/dev/null
    radicale_config radicale False
    start radicale radicale --config "$dir/radicale/config" --server-hosts 127.0.0.1:@PORT@
    radicale_config radicale-tls True
    start radicale-tls radicale --config "$dir/radicale-tls/config" --server-hosts 127.0.0.1:@PORT@
    if command -v xandikos >/dev/null; then
        start xandikos xandikos -d "$dir/xandikos" --defaults -l 127.0.0.1 -p @PORT@
        # xandikos behind lighttpd, which asks for the account by Digest and redirects some paths.
        if command -v lighttpd >/dev/null; then
            mkdir -p "$dir/digest"
            cat >"$dir/digest/lighttpd.conf" <<CONFIG
server.modules = ("mod_redirect", "mod_auth", "mod_authn_file", "mod_proxy")
server.bind = "127.0.0.1"
server.port = env.PORT
server.document-root = "$dir/digest"
server.errorlog = "$dir/digest/error.log"
auth.backend = "plain"
auth.backend.plain.userfile = "$dir/users"
auth.require = ("" => ("method" => "digest", "realm" => "Orlenta tests", "require" => "valid-user"))
proxy.server = ("" => (("host" => "127.0.0.1", "port" => $(cat "$dir/xandikos.port"))))
# Redirects for the HTTP client's tests: on the same server, to another one (Radicale's port,
# which would answer), and round in a circle.
url.redirect = ("^/same/" => "/user/",
                "^/elsewhere/" => "http://127.0.0.1:$(cat "$dir/radicale.port")/",
                "^/circle/" => "/circle/")
url.redirect-code = 307
CONFIG
            start xandikos-digest env PORT=@PORT@ lighttpd -D -f "$dir/digest/lighttpd.conf"
        fi
    fi
    ;;
stop)
    stop_all
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac
