#!/usr/bin/env bash
# End to end on the built program: a colour given on the command line opens
# the real X11 window on it, in place of the stored one, and is stored once
# the window shows it; the next run without one comes back on it. The first run also has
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

# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh" mirelto-cor-e2e
# The platform is the program's own choice here.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
printf '[General]\nCor=255\nCopia=1\nSempreVisivel=0\n' >"$settings"

# A Wayland display that is not there, beside the X one: the program must
# choose X11 itself, or Qt would try Wayland on a Wayland session.
start_program WAYLAND_DISPLAY=mirelto-e2e-absent XDG_SESSION_TYPE=wayland -- '#FF8000'
# Qt would say so when it tried Wayland first (and, here, found no plugin).
grep -qi 'wayland' "$work/program-$run.log" && fail "Qt tried Wayland before X11"
pass "with a Wayland display named too, the window opened on X11 first"
wait_for 5 clipboard_is 33023 || fail "the window did not open on #FF8000 (clipboard: not 33023)"
pass "'#FF8000' on the command line: the window shows 33023"
wait_for 5 has_setting "Cor=33023" || fail "the colour given was not stored once the window showed it"
close_with alt+r
has_setting "Cor=33023" || fail "closing did not leave Cor=33023"
pass "the colour given was stored, and closing left Cor=33023"

start_program
wait_for 5 clipboard_is 33023 || fail "the next run did not come back on 33023"
close_with alt+r
pass "the next run, without a colour, came back on 33023"

status=0
timeout 20 "$program" '#12' >"$work/no-colour.log" 2>&1 || status=$?
((status == 2)) || fail "'#12' ended with status $status, not 2"
grep -q 'não é uma cor' "$work/no-colour.log" || fail "'#12' gave no message"
pass "'#12' opened no window: status 2 and a message"

echo "mirelto_cor_e2e: all checks passed"
