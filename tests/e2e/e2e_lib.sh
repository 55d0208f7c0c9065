# shellcheck shell=bash
# What the end-to-end scripts share: a private settings and runtime folder,
# starting and ending the built program, waiting for conditions and reading
# the clipboard, the settings and the window as another program would.
# Sourced, after `program` is set, inside run_under_x11.sh.
#
#   source e2e_lib.sh NAME      (NAME prefixes messages and the temp folder)

e2e_name=$1

missing=()
for tool in xdotool xclip xprop xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]})); then
    echo "$e2e_name: missing ${missing[*]} (Debian packages: xdotool xclip x11-utils)" >&2
    exit 1
fi
[[ -n ${DISPLAY:-} ]] || { echo "$e2e_name: no DISPLAY; run through run_under_x11.sh" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/$e2e_name.XXXXXX")
mkdir -p "$work/config/Cromalux" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
# The library of palettes, each run's own.
export XDG_DATA_HOME="$work/data"
export QT_QPA_PLATFORM=xcb
# A private X server is no Wayland session, whatever the caller's is: the
# capture would ask the desktop portal.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
settings="$XDG_CONFIG_HOME/Cromalux/Mirelto.conf"
library="$XDG_DATA_HOME/Cromalux/Mirelto/paletas"

pid=
window=
run=0

e2e_cleanup() {
    local rc=$?
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        # A program that no longer answers SIGTERM must not hold the run up.
        wait_for 5 has_ended || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$rc"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -s $work/program-$run.log ]]; then
        echo "--- program output (run $run)" >&2
        cat "$work/program-$run.log" >&2
    fi
    if [[ -f $settings ]]; then
        echo "--- $settings" >&2
        cat "$settings" >&2
    fi
    exit 1
}
pass() { echo "ok: $*"; }

# shellcheck source=tests/e2e/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

clipboard() { timeout 2 xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is() { [[ $(clipboard) == "$1" ]]; }
has_setting() { [[ -f $settings ]] && grep -qx "$1" "$settings"; }
has_ended() { ! kill -0 "$pid" 2>/dev/null; }
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]]; }

find_window() {
    window=$(xdotool search --onlyvisible --pid "$pid" --name '^Mirelto\.\.\.$' 2>/dev/null | head -n 1)
    [[ -n $window ]]
}

# start_program [ENV=VALUE...] [-- ARGS...]: the program in the background,
# until its window is shown and has the focus.
start_program() {
    local env=()
    while (($#)) && [[ $1 != -- ]]; do env+=("$1"); shift; done
    (($#)) && shift
    run=$((run + 1))
    env "${env[@]}" "$program" "$@" >"$work/program-$run.log" 2>&1 &
    pid=$!
    wait_for 15 find_window || fail "run $run: no visible window titled \"Mirelto...\""
    pass "run $run: window \"Mirelto...\" is shown"
    wait_for 5 is_active || fail "run $run: the new window did not get the focus"
}

# Waits for the program to go after WHAT, and for its status to be 0.
expect_ended() { # what
    wait_for 10 has_ended || fail "run $run: still running after $1"
    local status=0
    wait "$pid" || status=$?
    pid=
    ((status == 0)) || fail "run $run: ended with status $status after $1"
}

# Ends the program with the given keys.
close_with() {
    xdotool key --clearmodifiers "$1"
    expect_ended "$1"
    pass "run $run: $1 closed the program"
}

# Types a value over the decimal box, which has the focus at start.
type_decimal() {
    xdotool key --delay 30 ctrl+a
    xdotool type --delay 30 "$1"
}

geometry_value() { # field
    xwininfo -id "$window" | sed -n "s/^ *$1: *\([-0-9]*\).*/\1/p"
}

# Another visible window of the program: a chooser, a menu, a message box.
other_window_of_program() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [[ $w != "$window" ]] && { echo "$w"; return 0; }
    done
    return 1
}
