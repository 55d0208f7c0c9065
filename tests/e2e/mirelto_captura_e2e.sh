#!/usr/bin/env bash
# End to end on the built program: the capture on the real X11 screen,
# over a test pattern whose pixels' colours say where they are
# (rootpattern.h). Ctrl+Shift+C starts a pick; the magnifier shows the
# pixels under the pointer, enlarged, and never itself, and stays on the
# pointer's screen; the arrows move by one screen pixel and Shift+arrows by
# ten; a click, Enter or Space takes the right pixel, 3 and 5 the average
# around it; the window's shortcuts do nothing meanwhile; Escape cancels;
# SIGTERM ends the program with the pointer free and the colour stored.
# Then `mirelto --capturar`, at a scale of 1 and 2, cancelled, and refused
# while another client holds the pointer.
#
#   mirelto_captura_e2e.sh MIRELTO X11PROBE        (inside run_under_x11.sh)
set -euo pipefail

if (($# != 2)); then
    echo "usage: mirelto_captura_e2e.sh MIRELTO X11PROBE" >&2
    exit 2
fi
program=$1
probe=$2

# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh" mirelto-captura-e2e
command -v xrandr >/dev/null 2>&1 || fail "xrandr is missing (Debian: x11-xserver-utils)"
printf '[General]\nCor=0\nCopia=1\nSempreVisivel=0\n' >"$settings"

pointer_held() { ! "$probe" grab >/dev/null; }
pointer_free() { "$probe" grab >/dev/null; }

# The pattern's pixel at X Y (rootpattern.h), as #RRGGBB and as the decimal
# value the window writes.
pattern_rgb() { # x y
    echo $(((($1 & 255) << 16 | ($2 & 255) << 8 | (($1 >> 8) & 15) | (($2 >> 8) & 15) << 4) ^ 0x808088))
}
pattern_hex() { printf '#%06X' "$(pattern_rgb "$1" "$2")"; }
pattern_value() { # x y
    local rgb
    rgb=$(pattern_rgb "$1" "$2")
    echo $(((rgb >> 16) + (rgb & 0xFF00) + (rgb & 0xFF) * 65536))
}
grey_value() { echo $(($1 * 65793)); }

pointer_at() { # x y
    [[ $(xdotool getmouselocation) == "x:$1 y:$2 "* ]]
}

# What the magnifier of process PID shows (see x11probe), in `seen`.
seen=
magnifier_is() { # pid expected...: every "key=value" given is in the probe's line
    seen=$("$probe" magnifier "$1" 2>&1) || return 1
    shift
    local want
    for want in "$@"; do
        [[ " $seen " == *" $want "* ]] || return 1
    done
}
expect_magnifier() { # pid what expected...
    local pid_=$1 what=$2
    shift 2
    wait_for 5 magnifier_is "$pid_" "$@" || fail "$what: the magnifier shows '$seen', not $*"
}
field() { # name: its value in `seen`
    sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<" $seen "
}

# Starts a pick with Ctrl+Shift+C in the focused window.
start_pick() {
    xdotool key --clearmodifiers ctrl+shift+c
    wait_for 5 pointer_held || fail "Ctrl+Shift+C started no pick"
}
# Ends a pick with KEYS (xdotool key ...) and waits for the pointer.
end_pick() {
    xdotool key "$@"
    wait_for 5 pointer_free || fail "$*: the pick did not give the pointer back"
}

# The window out of the way of the pixels the checks look at.
start_window() {
    start_program
    xdotool windowmove --sync "$window" 850 560
}

"$probe" pattern coords || fail "cannot paint the test pattern"
start_window
wait_for 5 clipboard_is 0 || fail "start: the clipboard holds '$(clipboard)', not 0"

# The magnifier shows the 15 x 15 pixels around the pointer at 10x, and is
# not over them.
xdotool mousemove 400 300
start_pick
expect_magnifier "$pid" "the pointer at 400,300" centre=400,300 pitch=10 shown=225 overlap=0
pass "the magnifier shows the 15 x 15 pixels around 400,300 at 10x, beside them"

# Arrows: one screen pixel; with Shift, ten.
steps=("Right 401 300" "shift+Right 411 300" "shift+Down 411 310" "Left 410 310" "Up 410 309")
for step in "${steps[@]}"; do
    read -r key x y <<<"$step"
    xdotool key "$key"
    wait_for 5 pointer_at "$x" "$y" || fail "$key moved the pointer to $(xdotool getmouselocation), not $x,$y"
    expect_magnifier "$pid" "after $key" "centre=$x,$y" overlap=0
done
pass "the arrows move the pointer by one pixel, Shift+arrows by ten, and the magnifier follows"

# The window's shortcuts do nothing during a pick: Ctrl+Shift+V pastes no
# colour, Alt+R closes nothing; after Escape the decimal box, which has the
# focus, still holds the colour of before.
printf 'rgb(1, 2, 3)' | xclip -i -selection clipboard
xdotool key ctrl+shift+v alt+r
end_pick Escape
has_ended && fail "Alt+R during the pick closed the window"
xdotool key ctrl+a ctrl+c
wait_for 5 clipboard_is 0 || fail "after Ctrl+Shift+V during a pick the decimal box holds '$(clipboard)', not 0"
pass "Ctrl+Shift+V and Alt+R did nothing during a pick, and Escape left the colour as it was"

# Enter takes the pixel under the pointer.
start_pick
end_pick Return
expected=$(pattern_value 410 309)
wait_for 5 clipboard_is "$expected" || fail "Enter took '$(clipboard)', not $expected (410,309)"
pass "Enter took the pixel at 410,309 ($expected)"

# A click takes the pixel it is on.
start_pick
xdotool mousemove 700 500
expect_magnifier "$pid" "the pointer at 700,500" centre=700,500
xdotool click 1
wait_for 5 pointer_free || fail "the click did not give the pointer back"
expected=$(pattern_value 700 500)
wait_for 5 clipboard_is "$expected" || fail "the click took '$(clipboard)', not $expected (700,500)"
pass "a click took the pixel at 700,500 ($expected)"

# Space too.
start_pick
xdotool mousemove 123 456
expect_magnifier "$pid" "the pointer at 123,456" centre=123,456
end_pick space
expected=$(pattern_value 123 456)
wait_for 5 clipboard_is "$expected" || fail "Space took '$(clipboard)', not $expected (123,456)"
pass "Space took the pixel at 123,456 ($expected)"

# The zoom: + and the wheel, from 4x to 20x; the window keeps its size.
start_pick
xdotool mousemove 640 512
expect_magnifier "$pid" "at 10x" centre=640,512 pitch=10 shown=225
size=$(field w)x$(field h)
xdotool key plus
expect_magnifier "$pid" "after +" pitch=11 shown=169
xdotool click 5 click 5
expect_magnifier "$pid" "after two notches out" pitch=9 shown=225
[[ $(field w)x$(field h) == "$size" ]] || fail "the magnifier changed its size from $size"
for ((i = 0; i < 8; ++i)); do xdotool key minus; done
expect_magnifier "$pid" "after eight -" pitch=4 shown=1369
pass "+, - and the wheel zoom from 9x to 4x and no further; the magnifier keeps its size"
xdotool key Escape
wait_for 5 pointer_free || fail "Escape did not give the pointer back"

# At the screen's edges: it shows the pixels that exist, and moves to the
# other side of the pointer.
start_pick
xdotool mousemove 0 0
expect_magnifier "$pid" "the pointer at 0,0" shown=361 overlap=0
xdotool mousemove 1279 1023
expect_magnifier "$pid" "the pointer at 1279,1023" shown=361 overlap=0
(($(field x) + $(field w) <= 1279 - 18 && $(field y) + $(field h) <= 1023 - 18)) ||
    fail "in the bottom right corner the magnifier is at $(field x),$(field y), not above and to the left"
pass "in the corners the magnifier shows the pixels that exist and stays on the screen beside them"
end_pick Escape

# Escape leaves the colour as it was: the decimal box, which has the focus,
# still holds the last colour taken.
last=$(pattern_value 123 456)
start_pick
xdotool mousemove 200 800
expect_magnifier "$pid" "the pointer at 200,800" centre=200,800
end_pick Escape
printf 'x' | xclip -i -selection clipboard
xdotool key ctrl+a ctrl+c
wait_for 5 clipboard_is "$last" || fail "after Escape the decimal box holds '$(clipboard)', not $last"
pass "Escape cancelled the pick and left the colour as it was"

# Averages: over a checkerboard of single black and white pixels, 3 x 3
# around a white one is 5/9 white, 5 x 5 around a black one 12/25.
"$probe" pattern checker || fail "cannot paint the checkerboard"
start_pick
xdotool mousemove 500 500
xdotool key 3
end_pick Return
wait_for 5 clipboard_is "$(grey_value 142)" || fail "3x3 around a white pixel took '$(clipboard)', not #8E8E8E"
start_pick
xdotool mousemove 501 500
xdotool key 5
end_pick Return
wait_for 5 clipboard_is "$(grey_value 122)" || fail "5x5 around a black pixel took '$(clipboard)', not #7A7A7A"
pass "3 and 5 take the average of the 3x3 (#8E8E8E) and 5x5 (#7A7A7A) around the pointer"

# SIGTERM during a pick: the program ends as closed, the pointer is free
# for another client and the colour is stored.
start_pick
kill -TERM "$pid"
expect_ended "SIGTERM during a pick"
wait_for 5 pointer_free || fail "after SIGTERM during a pick another client cannot grab the pointer"
has_setting "Cor=$(grey_value 122)" || fail "SIGTERM during a pick did not store Cor=$(grey_value 122)"
has_setting "AmostraCaptura=5" || fail "the sample 5 was not stored"
has_setting "ZoomCaptura=4" || fail "the zoom 4 was not stored"
pass "SIGTERM during a pick ended the program, the pointer free and the colour stored"

# Two screens side by side: the magnifier stays on the pointer's.
"$probe" pattern coords
xrandr --setmonitor ESQ 640/169x1024/270+0+0 screen >/dev/null
xrandr --setmonitor DIR 640/169x1024/270+640+0 none >/dev/null
printf '[General]\nCor=0\nCopia=1\nSempreVisivel=0\n' >"$settings"
start_window
xdotool mousemove 600 500
start_pick
expect_magnifier "$pid" "the pointer at 600,500 on the left screen" centre=600,500 overlap=0
(($(field x) + $(field w) <= 640)) || fail "at 600,500 the magnifier is at $(field x), partly on the right screen"
xdotool mousemove 650 500
expect_magnifier "$pid" "the pointer at 650,500 on the right screen" centre=650,500 overlap=0
(($(field x) >= 640)) || fail "at 650,500 the magnifier is at $(field x), partly on the left screen"
end_pick Escape
close_with alt+r
xrandr --delmonitor DIR >/dev/null
xrandr --delmonitor ESQ >/dev/null
pass "on two screens the magnifier stays on the one that holds the pointer"

# The command line: the picked pixel in the notation asked for; cancelled,
# nothing and status 3.
run=$((run + 1))
# Runs mirelto --capturar --formato hex, then `before_keys` if set, then the
# keys; the status in `status`, what it wrote in $work/out.
before_keys=
capture() { # env... -- keys...
    local env=()
    while [[ $1 != -- ]]; do env+=("$1"); shift; done
    shift
    env "${env[@]}" "$program" --capturar --formato hex >"$work/out" 2>"$work/program-$run.log" &
    pid=$!
    wait_for 10 pointer_held || fail "mirelto --capturar took no pointer"
    [[ -z $before_keys ]] || $before_keys
    xdotool key "$@"
    wait_for 10 has_ended || fail "mirelto --capturar still runs after $*"
    status=0
    wait "$pid" || status=$?
    pid=
}
xdotool mousemove 640 480
capture QT_QPA_PLATFORM=xcb -- Return
((status == 0)) || fail "mirelto --capturar ended with status $status after Enter"
expected=$(pattern_hex 640 480)
[[ $(cat "$work/out") == "$expected" ]] ||
    fail "mirelto --capturar --formato hex wrote '$(cat "$work/out")', not $expected"
pass "mirelto --capturar --formato hex wrote $expected, the pixel at 640,480"
capture QT_QPA_PLATFORM=xcb -- Escape
((status == 3)) || fail "a cancelled mirelto --capturar ended with status $status, not 3"
[[ ! -s $work/out ]] || fail "a cancelled mirelto --capturar wrote '$(cat "$work/out")'"
pass "a cancelled mirelto --capturar wrote nothing and ended with status 3"

# At a scale of 2: blocks of ten device pixels, the magnifier twice as large
# showing 29 x 29 of them, steps of one device pixel.
xdotool mousemove 401 301
at_scale_2() { expect_magnifier "$pid" "at scale 2" centre=401,301 pitch=10 shown=841 overlap=0; }
before_keys=at_scale_2
capture QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 -- Right Down Return
before_keys=
((status == 0)) || fail "at scale 2, mirelto --capturar ended with status $status"
expected=$(pattern_hex 402 302)
[[ $(cat "$work/out") == "$expected" ]] || fail "at scale 2 Right and Down took '$(cat "$work/out")', not $expected (402,302)"
pass "at a scale of 2 the magnifier shows 29 x 29 device pixels at 10x, and the arrows step one: $expected, the pixel at 402,302"

# Another client holds the pointer: refused, with a message and status 1.
coproc holder { "$probe" hold; }
read -r said <&"${holder[0]}" || true
[[ $said == holding ]] || fail "x11probe hold could not grab the pointer"
status=0
"$program" --capturar >"$work/out" 2>"$work/err" || status=$?
holder_pid=$holder_PID
eval "exec ${holder[1]}>&-"
wait "$holder_pid" 2>/dev/null || true
((status == 1)) || fail "with the pointer held elsewhere mirelto --capturar ended with status $status, not 1"
grep -q "outro programa está usando o mouse ou o teclado" "$work/err" ||
    fail "with the pointer held elsewhere mirelto --capturar said '$(cat "$work/err")'"
pass "with the pointer held by another client, mirelto --capturar says so and ends with status 1"

echo "mirelto_captura_e2e: all checks passed"
