#!/usr/bin/env bash
# Runs one command inside a private, headless sway (a wlroots compositor),
# on a session bus of its own, over a background of known pixels. Everything
# started here is torn down on exit.
#
#   run_under_sway.sh VIRTUALPOINTER WAYLANDPROBE COMMAND [ARGS...]
#
# sway refuses to run as root: it runs as an unprivileged user (nobody, or
# MIRELTO_SWAY_USER), in a runtime folder of that user's own; a command run
# as root reaches it by the socket's full path. The command sees
#   WAYLAND_DISPLAY           the compositor's socket, as a full path
#   SWAYSOCK                  its IPC socket, for swaymsg
#   MIRELTO_XWAYLAND_DISPLAY  the X display of its XWayland
#   DBUS_SESSION_BUS_ADDRESS  the private bus (no service can be started on it)
#   MIRELTO_SWAY_BACKGROUND   the background, the pattern of rootpattern.h
#   MIRELTO_POINTER           a fifo to the virtual pointer (virtualpointer's
#                             commands; MIRELTO_POINTER_SAID is its output)
# The output is 1280 x 720 at a scale of 1.
set -euo pipefail

missing=()
for tool in sway swaymsg grim wtype Xwayland xhost dbus-daemon setpriv; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]})); then
    echo "run_under_sway: missing ${missing[*]} (Debian packages: sway grim wtype xwayland x11-xserver-utils dbus-daemon)" >&2
    exit 1
fi
if (($# < 3)); then
    echo "usage: run_under_sway.sh VIRTUALPOINTER WAYLANDPROBE COMMAND [ARGS...]" >&2
    exit 2
fi
pointer_tool=$1
probe=$2
shift 2

user=${MIRELTO_SWAY_USER:-nobody}
group=$(id -gn "$user")
work=$(mktemp -d "${TMPDIR:-/tmp}/mirelto-sway.XXXXXX")
sway_pid=
bus_pid=
pointer_pid=
keyboard_pid=

teardown() {
    local rc=$? child
    set +e
    exec 8>&- 2>/dev/null
    for child in "$keyboard_pid" "$pointer_pid" "$sway_pid" "$bus_pid"; do
        [[ -n $child ]] && kill "$child" 2>/dev/null && wait "$child" 2>/dev/null
    done
    rm -rf "$work"
    exit "$rc"
}
trap teardown EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source=tests/e2e/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

# The compositor's user reads the folder, and owns its runtime folder alone.
chmod 755 "$work"
mkdir -m 700 "$work/runtime"
chown "$user:$group" "$work/runtime"
"$probe" pattern "$work/background.png" 1280 720
chmod 644 "$work/background.png"
cat >"$work/config" <<CONFIG
output HEADLESS-1 resolution 1280x720 position 0 0 scale 1 bg $work/background.png stretch
default_border none
default_floating_border none
focus_follows_mouse no
xwayland force
exec sh -c 'echo "\$DISPLAY" >$work/runtime/xdisplay'
CONFIG
chmod 644 "$work/config"

unset DISPLAY WAYLAND_DISPLAY SWAYSOCK XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION \
    SESSION_MANAGER XAUTHORITY AT_SPI_BUS_ADDRESS I3SOCK
env -i PATH="$PATH" HOME="$work/runtime" XDG_RUNTIME_DIR="$work/runtime" WLR_BACKENDS=headless \
    WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1 \
    setpriv --reuid="$user" --regid="$group" --clear-groups sway --config "$work/config" \
    >"$work/sway.log" 2>&1 &
sway_pid=$!

started() {
    kill -0 "$sway_pid" 2>/dev/null || return 2
    compgen -G "$work/runtime/wayland-*.lock" >/dev/null && compgen -G "$work/runtime/sway-ipc.*" >/dev/null &&
        [[ -s $work/runtime/xdisplay ]]
}
if ! wait_for 20 started; then
    echo "run_under_sway: sway did not start" >&2
    cat "$work/sway.log" >&2
    exit 1
fi
lock=$(compgen -G "$work/runtime/wayland-*.lock" | head -n 1)
export WAYLAND_DISPLAY=${lock%.lock}
SWAYSOCK=$(compgen -G "$work/runtime/sway-ipc.*" | head -n 1)
# XWayland lets in its own user alone; the command runs as root.
MIRELTO_XWAYLAND_DISPLAY=$(cat "$work/runtime/xdisplay")
xwayland_ready() {
    env -i PATH="$PATH" DISPLAY="$MIRELTO_XWAYLAND_DISPLAY" \
        setpriv --reuid="$user" --regid="$group" --clear-groups xhost +si:localuser:root >"$work/xhost.log" 2>&1
}
if ! wait_for 20 xwayland_ready; then
    echo "run_under_sway: XWayland does not answer on $MIRELTO_XWAYLAND_DISPLAY" >&2
    cat "$work/xhost.log" "$work/sway.log" >&2
    exit 1
fi
MIRELTO_SWAY_BACKGROUND=$work/background.png
export SWAYSOCK MIRELTO_XWAYLAND_DISPLAY MIRELTO_SWAY_BACKGROUND

# The background drawn: what grim takes is the pattern.
shows_background() {
    grim "$work/first.png" 2>/dev/null &&
        [[ $("$probe" pixel "$work/first.png" 1279 719) == $("$probe" pixel "$work/background.png" 1279 719) ]]
}
if ! wait_for 20 shows_background; then
    echo "run_under_sway: the background is not shown" >&2
    cat "$work/sway.log" >&2
    exit 1
fi

# No device: the seat has a pointer only while virtualpointer runs.
mkfifo "$work/pointer"
export MIRELTO_POINTER=$work/pointer MIRELTO_POINTER_SAID=$work/pointer.out
"$pointer_tool" 1280 720 <"$work/pointer" >"$MIRELTO_POINTER_SAID" 2>&1 &
pointer_pid=$!
exec 8>"$work/pointer"
pointer_ready() { grep -qx pronto "$MIRELTO_POINTER_SAID" || { kill -0 "$pointer_pid" 2>/dev/null || return 2; return 1; }; }
if ! wait_for 10 pointer_ready; then
    echo "run_under_sway: no virtual pointer" >&2
    cat "$MIRELTO_POINTER_SAID" >&2
    exit 1
fi

# Nor a keyboard: one that is there all along, or a key that wtype sends
# as its keyboard appears may come to the program before it has bound it.
wtype -s 86400000 &
keyboard_pid=$!
seat_ready() { swaymsg -t get_seats 2>/dev/null | grep -q '"capabilities": 3'; }
if ! wait_for 10 seat_ready; then
    echo "run_under_sway: the seat has no pointer and keyboard" >&2
    swaymsg -t get_seats >&2
    exit 1
fi

dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/../support/session-bus.conf" \
    --nofork --print-address=4 4>"$work/bus" >"$work/dbus.log" 2>&1 &
bus_pid=$!
bus_ready() { [[ -s $work/bus ]] || { kill -0 "$bus_pid" 2>/dev/null || return 2; return 1; }; }
wait_for 15 bus_ready || { echo "run_under_sway: dbus-daemon did not start" >&2; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

set +e
"$@"
status=$?
set -e
if ((status != 0)); then
    echo "--- sway's log" >&2
    tail -n 30 "$work/sway.log" >&2
fi
exit "$status"
