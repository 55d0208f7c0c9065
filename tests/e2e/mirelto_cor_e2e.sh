#!/usr/bin/env bash
# End to end on the built program: a colour given on the command line opens
# the real X11 window on it, in place of the stored one, and is stored at
# closing; the next run without one comes back on it. The first run also has
# a Wayland display named beside the X one and no platform, which must start
# on X11. A colour that is none opens no window.
#
#   mirelto_cor_e2e.sh MIRELTO        (inside run_under_x11.sh)
set -euo pipefail

if (($# != 1)); then
    echo "usage: mirelto_cor_e2e.sh MIRELTO" >&2
    exit 2
fi
program=$1

for tool in xdotool xclip; do
    command -v "$tool" >/dev/null 2>&1 || { echo "mirelto_cor_e2e: missing $tool" >&2; exit 1; }
done
[[ -n ${DISPLAY:-} ]] || { echo "mirelto_cor_e2e: no DISPLAY; run through run_under_x11.sh" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/mirelto-cor-e2e.XXXXXX")
mkdir -p "$work/config/Cromalux" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
settings="$XDG_CONFIG_HOME/Cromalux/Mirelto.conf"
printf '[General]\nCor=255\nCopia=1\nSempreVisivel=0\n' >"$settings"

pid=
cleanup() {
    local rc=$?
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$rc"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -s $work/program.log ]] && { echo "--- program output" >&2; cat "$work/program.log" >&2; }
    [[ -f $settings ]] && { echo "--- $settings" >&2; cat "$settings" >&2; }
    exit 1
}
pass() { echo "ok: $*"; }

wait_for() {
    local limit=$1; shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}
clipboard_is() { [[ $(timeout 2 xclip -o -selection clipboard 2>/dev/null || true) == "$1" ]]; }
has_setting() { grep -qx "$1" "$settings"; }
has_ended() { ! kill -0 "$pid" 2>/dev/null; }
find_window() { [[ -n $(xdotool search --onlyvisible --pid "$pid" --name '^Mirelto\.\.\.$' 2>/dev/null | head -n 1) ]]; }

# start ENV... -- ARGS...: the program in the background with that environment.
start() {
    local env=()
    while [[ $1 != -- ]]; do env+=("$1"); shift; done
    shift
    env "${env[@]}" "$program" "$@" >"$work/program.log" 2>&1 &
    pid=$!
    wait_for 15 find_window || fail "no window for: $*"
}

close() {
    xdotool key --clearmodifiers alt+r
    wait_for 10 has_ended || fail "still running after Alt+R"
    local status=0
    wait "$pid" || status=$?
    pid=
    ((status == 0)) || fail "ended with status $status"
}

# A Wayland display that is not there, beside the X one: the program must
# choose X11 itself, or Qt would try Wayland on a Wayland session.
start WAYLAND_DISPLAY=mirelto-e2e-absent XDG_SESSION_TYPE=wayland -- '#FF8000'
# Qt would say so when it tried Wayland first (and, here, found no plugin).
grep -qi 'wayland' "$work/program.log" && fail "Qt tried Wayland before X11"
pass "with a Wayland display named too, the window opened on X11 first"
wait_for 5 clipboard_is 33023 || fail "the window did not open on #FF8000 (clipboard: not 33023)"
pass "'#FF8000' on the command line: the window shows 33023"
has_setting "Cor=255" || fail "the stored colour changed before closing"
close
has_setting "Cor=33023" || fail "the colour given was not stored at closing"
pass "closing stored Cor=33023"

start -- 
wait_for 5 clipboard_is 33023 || fail "the next run did not come back on 33023"
close
pass "the next run, without a colour, came back on 33023"

status=0
timeout 20 "$program" '#12' >"$work/program.log" 2>&1 || status=$?
((status == 2)) || fail "'#12' ended with status $status, not 2"
grep -q 'não é uma cor' "$work/program.log" || fail "'#12' gave no message"
pass "'#12' opened no window: status 2 and a message"

echo "mirelto_cor_e2e: all checks passed"
