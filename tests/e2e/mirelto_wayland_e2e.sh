#!/usr/bin/env bash
# End to end on the built program in a Wayland session (headless sway, see
# run_under_sway.sh), over a background whose pixels' colours say where
# they are (rootpattern.h). The window runs natively there, of its fixed
# size, and its contrast window opens and closes. A pick freezes the screen with the desktop
# portal's Screenshot (a stand-in of the tests' own, answering with what
# grim takes) and the program's own magnifier shows the frozen pixels,
# enlarged and exact, beside the pointer, wherever it goes; the colour
# taken is the pixel's own; Escape, closing the window and SIGTERM leave
# nothing on the screen; `mirelto --capturar` picks there too, natively and
# under XWayland; where the portal takes no image its picker picks.
#
#   mirelto_wayland_e2e.sh MIRELTO WAYLANDPROBE PORTAL_SUBSTITUTO
#                                                 (inside run_under_sway.sh)
set -euo pipefail

if (($# != 3)); then
    echo "usage: mirelto_wayland_e2e.sh MIRELTO WAYLANDPROBE PORTAL_SUBSTITUTO" >&2
    exit 2
fi
program=$1
probe=$2
stand_in=$3
[[ -n ${SWAYSOCK:-} && -n ${MIRELTO_POINTER:-} ]] || {
    echo "mirelto_wayland_e2e: run through run_under_sway.sh" >&2
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/mirelto-wayland-e2e.XXXXXX")
mkdir -p "$work/config/Cromalux" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=wayland
# In a sanitized build, the leaks that Qt's Wayland platform leaves at exit
# are known by the frames of Qt's own that call it (tests/sanitizers/lsan.supp).
[[ -z ${ASAN_OPTIONS:-} ]] || export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
settings="$XDG_CONFIG_HOME/Cromalux/Mirelto.conf"
pid=
portal_pid=
run=0

# shellcheck source=tests/e2e/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

cleanup() {
    local rc=$?
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    stop_portal
    rm -rf "$work"
    exit "$rc"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in "$work/program-$run.log" "$work/portal.log"; do
        [[ -s $log ]] && { echo "--- $log" >&2; cat "$log" >&2; }
    done
    [[ -f $settings ]] && { echo "--- $settings" >&2; cat "$settings" >&2; }
    swaymsg -t get_tree >"$work/tree.json" 2>&1 && grep -E '"(name|pid|fullscreen_mode)"' "$work/tree.json" >&2
    exit 1
}
pass() { echo "ok: $*"; }

# The stand-in portal, with the arguments that choose its behaviour; it
# ends with its input.
start_portal() {
    stop_portal
    mkfifo "$work/portal.in"
    "$stand_in" "$@" <"$work/portal.in" >"$work/portal.log" 2>&1 &
    portal_pid=$!
    exec 9>"$work/portal.in"
    portal_ready() { grep -qx pronto "$work/portal.log"; }
    wait_for 10 portal_ready || fail "the stand-in portal did not start"
}
stop_portal() {
    if [[ -n $portal_pid ]]; then
        exec 9>&-
        wait "$portal_pid" 2>/dev/null || true
        portal_pid=
        rm -f "$work/portal.in"
    fi
}

# The pointer, through the virtual pointer: each command has reached the
# compositor when it returns.
pointer() { # command...
    local before
    before=$(grep -c . "$MIRELTO_POINTER_SAID" || true)
    echo "$*" >"$MIRELTO_POINTER"
    said_more() { (($(grep -c . "$MIRELTO_POINTER_SAID") > before)); }
    wait_for 5 said_more || fail "the virtual pointer did not do '$*'"
}
key() { wtype "$@"; }

# The pattern's pixel at X Y, as #RRGGBB and as the decimal value the window
# stores.
pattern_rgb() { # x y
    echo $(((($1 & 255) << 16 | ($2 & 255) << 8 | (($1 >> 8) & 15) | (($2 >> 8) & 15) << 4) ^ 0x808088))
}
pattern_hex() { printf '#%06X' "$(pattern_rgb "$1" "$2")"; }
pattern_value() { # x y
    local rgb
    rgb=$(pattern_rgb "$1" "$2")
    echo $(((rgb >> 16) + (rgb & 0xFF00) + (rgb & 0xFF) * 65536))
}
has_setting() { [[ -f $settings ]] && grep -qx "$1" "$settings"; }
has_ended() { ! kill -0 "$pid" 2>/dev/null; }

# The program's windows on the screen, as sway's tree tells them, a title a
# line; and the one of them that has the focus. In each node of the tree
# "focused" comes before "name", and "name" before "pid".
windows_of() { # pid
    swaymsg -t get_tree | awk -v pid="$1" '
        /"name":/ { sub(/^[^:]*: "/, ""); sub(/",?$/, ""); name = $0 }
        /"pid":/ { gsub(/[^0-9]/, ""); if ($0 == pid) print name }'
}
focused_window_of() { # pid
    swaymsg -t get_tree | awk -v pid="$1" '
        /"focused":/ { focused = ($0 ~ /true/) }
        /"name":/ { sub(/^[^:]*: "/, ""); sub(/",?$/, ""); name = $0; its = focused }
        /"pid":/ { gsub(/[^0-9]/, ""); if ($0 == pid && its) print name }'
}
frozen_shown() { windows_of "$1" | grep -qx 'Mirelto: captura'; }
frozen_gone() { ! frozen_shown "$1"; }
only_main_window() { [[ $(windows_of "$1") == 'Mirelto...' ]]; }

# What the screen shows now, and the magnifier in it (see waylandprobe), in
# `seen`.
seen=
magnifier_is() { # x y expected...: every "key=value" given is in the probe's line
    local x=$1 y=$2
    shift 2
    grim "$work/screen.png" 2>/dev/null || return 1
    seen=$("$probe" magnifier "$work/screen.png" "$x" "$y" 2>&1) || return 1
    local want
    for want in "$@"; do
        [[ " $seen " == *" $want "* ]] || return 1
    done
}
expect_magnifier() { # x y
    wait_for 5 magnifier_is "$1" "$2" "centre=$1,$2" pitch=10 exact=1 overlap=0 ||
        fail "the pointer at $1,$2: the magnifier shows '$seen', not the pixels around $1,$2 enlarged"
}

start_program() {
    run=$((run + 1))
    "$program" "$@" >"$work/program-$run.log" 2>&1 &
    pid=$!
    main_focused() { [[ $(focused_window_of "$pid") == 'Mirelto...' ]]; }
    wait_for 15 main_focused || fail "run $run: no window titled \"Mirelto...\" with the focus"
    pass "run $run: window \"Mirelto...\" is shown, with the focus"
}

# The compositor draws the cursor into the pixels that grim takes, the
# portal's image too: a pick starts with the pointer out of the way, in a
# corner that no check looks at, and then goes where it looks.
park() { pointer move 4 716; }

# Starts a pick with Ctrl+Shift+C and moves the pointer to X Y. It tells
# how long the frozen screen took to be on the screen, from wtype's start
# (which takes some 12 ms itself) to sway's tree holding the window, asked
# every 2 ms or so: a figure for docs/benchmarks.md, checked by no test.
start_pick() { # x y
    park
    local start=$EPOCHREALTIME tries=0
    key -M ctrl -M shift c -m shift -m ctrl
    until frozen_shown "$pid"; do
        ((++tries < 2000)) || fail "Ctrl+Shift+C froze no screen"
    done
    local end=$EPOCHREALTIME
    echo "frozen screen shown $(((${end/./} - ${start/./}) / 1000)) ms after Ctrl+Shift+C"
    pointer move "$1" "$2"
}
expect_pick_ended() { # what
    wait_for 5 frozen_gone "$pid" || fail "$1: the frozen screen is still shown"
    wait_for 5 only_main_window "$pid" || fail "$1: the program shows $(windows_of "$pid" | tr '\n' ' ')"
}

start_portal --foto grim
printf '[General]\nCor=0\nCopia=1\nSempreVisivel=0\n' >"$settings"
start_program

# The window natively on Wayland: of a fixed size, which sway floats at its
# own size rather than tile it over the output; the contrast window opens on
# its key and closes on Escape.
kind_of_main() {
    swaymsg -t get_tree | awk -v pid="$pid" '
        /"type":/ { sub(/^[^:]*: "/, ""); sub(/",?$/, ""); type = $0 }
        /"name":/ { sub(/^[^:]*: "/, ""); sub(/",?$/, ""); name = $0; its = type }
        /"pid":/ { gsub(/[^0-9]/, ""); if ($0 == pid && name == "Mirelto...") print its }'
}
[[ $(kind_of_main) == floating_con ]] || fail "the window is a $(kind_of_main) of sway's, not a floating one of its own size"
key -M ctrl -M shift k -m shift -m ctrl
contrast_shown() { windows_of "$pid" | grep -qx 'Contraste e visão'; }
wait_for 5 contrast_shown || fail "Ctrl+Shift+K opened no contrast window"
contrast_focused() { [[ $(focused_window_of "$pid") == 'Contraste e visão' ]]; }
wait_for 5 contrast_focused || fail "the contrast window did not get the focus"
key -k Escape
wait_for 5 only_main_window "$pid" || fail "Escape left $(windows_of "$pid" | tr '\n' ' ')"
main_focused_again() { [[ $(focused_window_of "$pid") == 'Mirelto...' ]]; }
wait_for 5 main_focused_again || fail "the window did not get the focus back from the contrast window"
pass "natively on Wayland the window keeps its size, and the contrast window opens on Ctrl+Shift+K and closes on Escape"

# The magnifier over the frozen screen shows the background's own pixels
# near the pointer, wherever it goes; the arrows move over the image.
start_pick 200 150
expect_magnifier 200 150
grep -q '^foto .* interativa$' "$work/portal.log" && fail "the screenshot was asked for interactively"
for place in "1000 600" "310 640" "1100 90"; do
    read -r x y <<<"$place"
    pointer move "$x" "$y"
    expect_magnifier "$x" "$y"
done
key -k Right
expect_magnifier 1101 90
key -M shift -k Down -m shift
expect_magnifier 1101 100
pass "the magnifier shows the frozen pixels around the pointer, enlarged and exact, at 200,150, 1000,600, 310,640, 1100,90; the arrows step over the image"
key -k Return
expected=$(pattern_value 1101 100)
wait_for 5 has_setting "Cor=$expected" || fail "Enter took $(grep Cor= "$settings"), not Cor=$expected (1101,100)"
expect_pick_ended "Enter"
pass "Enter took the pixel at 1101,100 exactly ($expected), and the frozen screen went"

# From the menu (Shift+F10 on the red slider, past the decimal, hex and red
# boxes; its fifth item from the bottom), a click takes the pixel it is on.
park
key -k Tab -k Tab -k Tab
grim "$work/before-menu.png"
key -M shift -k F10 -m shift
# A menu is no window of sway's tree: it is on the screen once the screen
# changed by more than a caret's blink.
menu_shown() { grim "$work/menu.png" && "$probe" changed "$work/before-menu.png" "$work/menu.png" 20000; }
wait_for 5 menu_shown || fail "Shift+F10 opened no menu"
key -k Up -k Up -k Up -k Up -k Up -k Return
wait_for 5 frozen_shown "$pid" || fail "the menu's \"Capturar cor da tela\" froze no screen"
pointer move 950 420
expect_magnifier 950 420
pointer click 1
expected=$(pattern_value 950 420)
wait_for 5 has_setting "Cor=$expected" || fail "the click took $(grep Cor= "$settings"), not Cor=$expected (950,420)"
expect_pick_ended "the click"
pass "from the menu, a click took the pixel at 950,420 exactly ($expected)"

# Escape takes nothing and leaves nothing.
start_pick 100 650
expect_magnifier 100 650
key -k Escape
expect_pick_ended "Escape"
has_setting "Cor=$expected" || fail "after Escape the colour is $(grep Cor= "$settings"), not Cor=$expected"
pass "Escape cancelled the pick, left the colour as it was and left nothing on the screen"

# The compositor closing the frozen screen gives the pick up, as Escape does.
start_pick 100 650
swaymsg '[title="^Mirelto: captura$"] kill' >/dev/null
expect_pick_ended "sway's kill of the frozen screen"
has_ended && fail "sway's kill of the frozen screen ended the program"
pass "the frozen screen closed by sway gave the pick up and left the window as it was"

# The main window closed during a pick: the program ends, nothing stays.
start_pick 400 100
swaymsg "[pid=$pid title=\"^Mirelto\\.\\.\\.\$\"] kill" >/dev/null
wait_for 10 has_ended || fail "the program still runs after its window was closed during a pick"
wait "$pid" || fail "the program ended with status $? after its window was closed during a pick"
[[ -z $(windows_of "$pid") ]] || fail "after the window was closed the program left $(windows_of "$pid")"
pid=
pass "closing the window during a pick ended the program and left nothing on the screen"

# SIGTERM during a pick, likewise.
start_program
start_pick 400 100
kill -TERM "$pid"
wait_for 10 has_ended || fail "the program still runs after SIGTERM during a pick"
wait "$pid" || fail "the program ended with status $? after SIGTERM during a pick"
pid=
pass "SIGTERM during a pick ended the program and left nothing on the screen"

# The command line, natively and under XWayland (a Wayland session with Qt
# on xcb, whose X11 client sees no other program's pixels).
capture() { # x y env... -- keys...
    local x=$1 y=$2 env=()
    shift 2
    while [[ $1 != -- ]]; do env+=("$1"); shift; done
    shift
    park
    run=$((run + 1))
    env "${env[@]}" "$program" --capturar --formato hex >"$work/out" 2>"$work/program-$run.log" &
    pid=$!
    wait_for 10 frozen_shown "$pid" || fail "mirelto --capturar $* froze no screen"
    pointer move "$x" "$y"
    expect_magnifier "$x" "$y"
    key "$@"
    wait_for 10 has_ended || fail "mirelto --capturar still runs after $*"
    status=0
    wait "$pid" || status=$?
    pid=
}
capture 640 680 -- -k Return
((status == 0)) || fail "mirelto --capturar ended with status $status after Enter"
[[ $(cat "$work/out") == "$(pattern_hex 640 680)" ]] ||
    fail "mirelto --capturar wrote '$(cat "$work/out")', not $(pattern_hex 640 680)"
pass "mirelto --capturar --formato hex wrote $(pattern_hex 640 680), the pixel at 640,680"
capture 640 680 -- -k Escape
((status == 3)) || fail "a cancelled mirelto --capturar ended with status $status, not 3"
[[ ! -s $work/out ]] || fail "a cancelled mirelto --capturar wrote '$(cat "$work/out")'"
pass "a cancelled mirelto --capturar wrote nothing and ended with status 3"

capture 1200 300 QT_QPA_PLATFORM=xcb DISPLAY="$MIRELTO_XWAYLAND_DISPLAY" -- -k Left -k Return
((status == 0)) || fail "under XWayland mirelto --capturar ended with status $status"
[[ $(cat "$work/out") == "$(pattern_hex 1199 300)" ]] ||
    fail "under XWayland mirelto --capturar wrote '$(cat "$work/out")', not $(pattern_hex 1199 300)"
pass "under XWayland the same frozen screen: Left and Enter wrote $(pattern_hex 1199 300), the pixel at 1199,300"

# A portal that takes no image, or whose user refuses it: its own picker.
for portal in "--cor 0,0.5,1" "--foto grim --resposta-da-foto 1 --cor 0,0.5,1"; do
    # shellcheck disable=SC2086 # the words are the stand-in's arguments
    start_portal $portal
    status=0
    "$program" --capturar --formato hex >"$work/out" 2>"$work/program-$run.log" || status=$?
    ((status == 0)) || fail "with a portal '$portal' mirelto --capturar ended with status $status"
    [[ $(cat "$work/out") == "#0080FF" ]] || fail "with a portal '$portal' mirelto --capturar wrote '$(cat "$work/out")'"
    grep -q '^pedido ' "$work/portal.log" || fail "with a portal '$portal' its picker was not asked"
done
pass "where the portal takes no image, or the user refuses it, the portal's picker picks"

echo "mirelto_wayland_e2e: all checks passed"
