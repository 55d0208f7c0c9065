#!/usr/bin/env bash
# End to end on the built program: auto-copy writes one clipboard entry per
# settled colour. A clipboard watcher (clipwatch, XFixes) counts the
# clipboard's owner changes during a slider drag across the track and during
# 30 quick arrow presses: at most two each, and the clipboard ends on what
# the decimal box shows.
#
#   mirelto_clipboard_e2e.sh MIRELTO CLIPWATCH        (inside run_under_x11.sh)
set -euo pipefail

if (($# != 2)); then
    echo "usage: mirelto_clipboard_e2e.sh MIRELTO CLIPWATCH" >&2
    exit 2
fi
program=$1
clipwatch=$2

# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh" mirelto-clipboard-e2e
printf '[General]\nCor=0\nCopia=1\nSempreVisivel=0\n' >"$settings"

watcher=
watch_start() {
    "$clipwatch" >"$work/clipwatch.out" 2>"$work/clipwatch.err" </dev/null &
    watcher=$!
    wait_for 10 grep -qx ready "$work/clipwatch.out" || fail "clipwatch did not start: $(cat "$work/clipwatch.err")"
}
# After WHAT, the owner changes counted since watch_start are at most two
# and the clipboard holds DECIMAL, the decimal box's text.
expect_entries() { # what decimal
    # The settled colour's copy ends the count.
    wait_for 5 clipboard_is "$2" || fail "after $1 the clipboard holds '$(clipboard)', not $2"
    kill -TERM "$watcher"
    wait "$watcher" || fail "clipwatch failed: $(cat "$work/clipwatch.err")"
    watcher=
    local changes
    changes=$(tail -n 1 "$work/clipwatch.out")
    ((changes <= 2)) || fail "$1 changed the clipboard's owner $changes times"
    pass "$1: $changes clipboard owner changes, ending on $2"
}

start_program
wait_for 5 clipboard_is 0 || fail "start: the clipboard holds '$(clipboard)', not 0"

# The red slider, where the window draws it (its twips place inside the
# "RGB" frame): the thumb starts at the left end, at 0.
x=$(geometry_value "Absolute upper-left X")
y=$(geometry_value "Absolute upper-left Y")
left=$((x + 8 + 96)) top=$((y + 104 + 16)) width=169
xdotool mousemove $((left + 5)) $((top + 10))
sleep 0.2

watch_start
xdotool mousedown 1
for ((step = 1; step <= 80; ++step)); do
    xdotool mousemove $((left + 5 + step * (width + 20) / 80)) $((top + 10))
    sleep 0.01
done
xdotool mouseup 1
expect_entries "a drag across the track" 255

# The slider has the focus from the drag; 30 quick presses.
watch_start
for ((i = 0; i < 30; ++i)); do xdotool key Left; done
expect_entries "30 arrow presses" 225

close_with alt+r
echo "mirelto_clipboard_e2e: all checks passed"
