#!/bin/sh
# Runs a test program in a temporary home: inside its own D-Bus session with
# gnome-keyring's Secret Service started unlocked, or, with --no-keyring,
# with no session bus at all.
set -eu
keyring=yes
if [ "${1:-}" = "--no-keyring" ]; then
    keyring=no
    shift
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
if [ "$keyring" = no ]; then
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus"
    "$@"
    exit $?
fi
dbus-run-session -- sh -c '
    printf "kurumi-tests" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    exec "$@"' sh "$@"
