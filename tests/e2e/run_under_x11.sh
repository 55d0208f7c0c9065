#!/usr/bin/env bash
# Runs one command inside a private X server (Xvfb) managed by openbox, a
# small EWMH window manager, so that window-manager behaviour (framing,
# _NET_WM_STATE, focus) is real. Everything started here is torn down on exit.
#
#   run_under_x11.sh COMMAND [ARGS...]
#
# The command sees DISPLAY and DBUS_SESSION_BUS_ADDRESS set, to this server
# and to a session bus of its own; its exit status is the script's. The screen is
# 1280 x 1024 at 24 bits unless MIRELTO_X11_SCREEN says otherwise
# (MIRELTO_X11_SCREEN=1920x1080x24).
set -euo pipefail

missing=()
for tool in Xvfb openbox xprop dbus-daemon; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]})); then
    echo "run_under_x11: missing ${missing[*]} (Debian packages: xvfb openbox x11-utils dbus-daemon)" >&2
    exit 1
fi
if (($# == 0)); then
    echo "usage: run_under_x11.sh COMMAND [ARGS...]" >&2
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/mirelto-x11.XXXXXX")
xvfb_pid=
wm_pid=
bus_pid=

teardown() {
    local rc=$?
    [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [[ -n $bus_pid ]] && kill "$bus_pid" 2>/dev/null && wait "$bus_pid" 2>/dev/null
    rm -rf "$work"
    exit "$rc"
}
trap teardown EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source=tests/e2e/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

# Waits until the server NAME, started in the background as PID, has written
# where it listens into FILE; or fails with its LOG.
server_started() { # name pid file log
    has_written() { [[ -s $2 ]] || { kill -0 "$1" 2>/dev/null || return 2; return 1; }; }
    wait_for 15 has_written "$2" "$3" && return 0
    echo "run_under_x11: $1 did not start" >&2
    cat "$4" >&2
    exit 1
}

# -displayfd lets the server take the first free display itself, so parallel
# runs never race for a number.
Xvfb -displayfd 3 -screen 0 "${MIRELTO_X11_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
server_started Xvfb "$xvfb_pid" "$work/display" "$work/xvfb.log"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
# Nor is this the caller's desktop session, when run by hand from one.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION \
    SESSION_MANAGER XAUTHORITY AT_SPI_BUS_ADDRESS

# Without a bus of its own, a program on this display would start the
# machine's standard session bus (X11 autolaunch), and with it whatever
# services the machine has: a desktop portal, the accessibility bus. This one
# can start none of them.
dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/../support/session-bus.conf" \
    --nofork --print-address=4 4>"$work/bus" >"$work/dbus.log" 2>&1 &
bus_pid=$!
server_started dbus-daemon "$bus_pid" "$work/bus" "$work/dbus.log"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

# openbox keeps its own configuration and cache out of the user's home.
mkdir -p "$work/wm-config" "$work/wm-cache"
XDG_CONFIG_HOME="$work/wm-config" XDG_CACHE_HOME="$work/wm-cache" \
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_ready() {
    kill -0 "$wm_pid" 2>/dev/null || return 2
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
if ! wait_for 15 wm_ready; then
    echo "run_under_x11: openbox did not take over $DISPLAY" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

set +e
"$@"
status=$?
set -e
exit "$status"
