#!/usr/bin/env bash
# End to end on the built program: the standard streams and the signals it
# was started with. Under nohup a hangup leaves the window open, and in a
# background job (which a script starts with SIGINT ignored) so does
# SIGINT, where at their defaults both close it; `mirelto --capturar` with
# standard output closed, or on a full device, still picks and then ends
# with status 1 and its message, rather than writing into the X connection
# that took the closed descriptor's number.
#
#   mirelto_fluxos_e2e.sh MIRELTO X11PROBE        (inside run_under_x11.sh)
set -euo pipefail

if (($# != 2)); then
    echo "usage: mirelto_fluxos_e2e.sh MIRELTO X11PROBE" >&2
    exit 2
fi
program=$1
probe=$2

# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh" mirelto-fluxos-e2e
command -v nohup >/dev/null 2>&1 || fail "nohup is missing (Debian: coreutils)"
printf '[General]\nCor=0\nCopia=1\nSempreVisivel=0\n' >"$settings"

pointer_held() { ! "$probe" grab >/dev/null; }

# Whether the program ignores SIGNAL, or catches it, as the kernel says.
signal_mask() { # ignored|caught signal
    local field=SigIgn number
    [[ $1 == caught ]] && field=SigCgt
    number=$(kill -l "$2")
    local mask
    mask=$(sed -n "s/^$field:[[:space:]]*//p" "/proc/$pid/status")
    (((0x$mask >> (number - 1)) & 1))
}

# A colour typed and copied: the program went through its event loop after
# what came before.
value=2000
answers() {
    value=$((value + 1))
    type_decimal "$value"
    wait_for 5 clipboard_is "$value" || fail "run $run: typing $value left the clipboard on '$(clipboard)'"
}

# stays_open SIGNAL WHY: the program, which ignores SIGNAL, gets it and
# keeps its window; then Alt+R closes it.
stays_open() {
    if ! signal_mask ignored "$1" || signal_mask caught "$1"; then
        fail "run $run: $2: SIG$1 is not left ignored"
    fi
    kill -s "$1" "$pid"
    answers
    has_ended && fail "run $run: $2: SIG$1 ended the program"
    find_window || fail "run $run: $2: SIG$1 closed the window"
    pass "run $run: $2: SIG$1 is ignored and the window stays open"
    close_with alt+r
}

# At its default the hangup closes the window, as a logout's does.
start_program
signal_mask caught HUP || fail "run $run: SIGHUP is not caught"
kill -s HUP "$pid"
expect_ended "SIGHUP"
pass "run $run: SIGHUP at its default closes the window, status 0"

# Under nohup.
run=$((run + 1))
nohup "$program" >"$work/program-$run.log" 2>&1 &
pid=$!
wait_for 15 find_window || fail "run $run: nohup mirelto shows no window"
wait_for 5 is_active || fail "run $run: the window under nohup did not get the focus"
stays_open HUP "under nohup"

# A background job of this script, with SIGINT ignored from its start.
start_program
stays_open INT "in a background job"

# --capturar with standard output closed: the click takes the pixel, and
# the colour cannot be written.
capture_to() { # how: "closed" or a file; then the keys or clicks
    local how=$1
    shift
    run=$((run + 1))
    if [[ $how == closed ]]; then
        "$program" --capturar --formato hex >&- 2>"$work/program-$run.log" &
    else
        "$program" --capturar --formato hex >"$how" 2>"$work/program-$run.log" &
    fi
    pid=$!
    wait_for 10 pointer_held || fail "run $run: mirelto --capturar took no pointer"
    xdotool "$@"
    wait_for 10 has_ended || fail "run $run: mirelto --capturar, stdout $how, still runs after $*"
    status=0
    wait "$pid" || status=$?
    pid=
    ((status == 1)) || fail "run $run: mirelto --capturar, stdout $how, ended with status $status, not 1"
    grep -qx "mirelto: não foi possível escrever a saída." "$work/program-$run.log" ||
        fail "run $run: mirelto --capturar, stdout $how, said '$(cat "$work/program-$run.log")'"
    pass "run $run: mirelto --capturar, stdout $how: $* took the colour, which could not be written: status 1"
}
xdotool mousemove 640 480
capture_to closed click 1
[[ -e /dev/full ]] && capture_to /dev/full key Return

echo "mirelto_fluxos_e2e: all checks passed"
