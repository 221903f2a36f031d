#!/bin/sh
# Runs a test program on a session bus of its own with a real Secret Service on it: gnome-keyring,
# its keyrings in a temporary home, unlocked with a throwaway password on its standard input.
# When the daemon cannot start, the program still runs and is told why in ORLENTA_KEYRING_FAILED,
# so that its tests skip saying so.
set -u
program=$1
shift
if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
  ORLENTA_KEYRING_FAILED="dbus-run-session or gnome-keyring-daemon is not installed (scripts/install-deps.sh)" \
    "$program" "$@"
  exit $?
fi
home=$(mktemp -d "${TMPDIR:-/tmp}/orlenta-keyring-XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c '
  program=$1
  shift
  printf "throwaway\n" | gnome-keyring-daemon --foreground --unlock --components=secrets >"$HOME/keyring.log" 2>&1 &
  daemon=$!
  owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"
  }
  tries=0
  until owned || [ $tries -ge 100 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  if ! owned; then
    export ORLENTA_KEYRING_FAILED="gnome-keyring-daemon did not take the Secret Service name: $(cat "$HOME/keyring.log")"
  fi
  "$program" "$@"
  status=$?
  kill "$daemon" 2>/dev/null
  wait "$daemon" 2>/dev/null
  exit $status
' keyring-session "$program" "$@"
