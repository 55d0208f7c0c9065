#!/usr/bin/env bash
# End to end on the built program: colours in and out of the real X11
# window. The swatch's menu from the keyboard and from a right click, its
# copies, a colour pasted with Ctrl+Shift+V, and the capture from the
# menu taking the root window's colour with a click or giving up on Escape.
#
#   mirelto_transferencia_e2e.sh MIRELTO X11PROBE   (inside run_under_x11.sh)
set -euo pipefail

if (($# != 2)); then
    echo "usage: mirelto_transferencia_e2e.sh MIRELTO X11PROBE" >&2
    exit 2
fi
program=$1
probe=$2

# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh" mirelto-transferencia-e2e
command -v xsetroot >/dev/null 2>&1 || fail "xsetroot is missing (Debian: x11-xserver-utils)"
printf '[General]\nCor=0\nCopia=1\nSempreVisivel=0\n' >"$settings"

menu_open() { other_window_of_program >/dev/null; }
menu_closed() { ! menu_open; }
# Whether another client holds the pointer, as the capture does.
pointer_held() { ! "$probe" grab >/dev/null; }
pointer_free() { "$probe" grab >/dev/null; }

# Opens the swatch's menu with Shift+F10 and chooses an item by its place:
# "Down N" counts from the top.
choose() { # key count
    xdotool key --clearmodifiers shift+F10
    wait_for 5 menu_open || fail "Shift+F10 opened no menu"
    local i
    for ((i = 0; i < $2; ++i)); do xdotool key "$1"; done
    xdotool key Return
}
pick() { # key count
    choose "$@"
    wait_for 5 menu_closed || fail "the menu did not close"
}
# The capture, the tenth item: after the six copies, "Outros formatos",
# "Contraste e visão…" and "Colar cor" (the clipboard holds a colour, so it
# is enabled). It runs once it holds the pointer.
capture() {
    choose Down 10
    wait_for 5 pointer_held || fail "the capture did not take the pointer"
}

start_program
wait_for 5 clipboard_is 0 || fail "start: the clipboard holds '$(clipboard)', not 0"
# The focus on the red slider: from the decimal box, past the hex and red boxes.
xdotool key --delay 30 Tab Tab Tab

# Each copy writes exactly its text.
items=("0" "#000000" "rgb(0, 0, 0)" "0, 0, 0" "&H00000000&" "0x00000000")
for ((n = 1; n <= 6; ++n)); do
    pick Down "$n"
    wait_for 5 clipboard_is "${items[n - 1]}" || fail "item $n copied '$(clipboard)', not '${items[n - 1]}'"
done
pass "the menu's six copies give 0, #000000, rgb(0, 0, 0), 0, 0, 0, &H00000000&, 0x00000000"

# The capture: a click anywhere on the screen takes that pixel.
xsetroot -solid '#123456'
capture
xdotool mousemove 30 30 click 1
wait_for 5 pointer_free || fail "the capture kept the pointer after the click"
wait_for 5 clipboard_is 5649426 || fail "the capture's click gave '$(clipboard)', not 5649426 (#123456)"
pass "the capture took #123456 from the root window: 5649426"

# Escape gives up and leaves the colour as it was: the menu's copy, which
# writes at once, still finds #123456.
xsetroot -solid '#ABCDEF'
capture
xdotool mousemove 40 40 key Escape
wait_for 5 pointer_free || fail "Escape did not give the pointer back"
printf 'x' | xclip -i -selection clipboard
pick Down 1
wait_for 5 clipboard_is 5649426 || fail "Escape in the capture changed the colour: '$(clipboard)'"
pass "Escape cancelled the capture"

# The Menu key on the slider opens the swatch's menu too.
xdotool key Menu
wait_for 5 menu_open || fail "the Menu key on a slider opened no menu"
xdotool key Escape
wait_for 5 menu_closed || fail "Escape did not close the menu"
pass "the Menu key on a slider opens the swatch's menu"

# A right click on the swatch opens the menu and never the chooser.
x=$(geometry_value "Absolute upper-left X")
y=$(geometry_value "Absolute upper-left Y")
xdotool mousemove $((x + 145)) $((y + 250)) click 3
wait_for 5 menu_open || fail "a right click on the swatch opened no menu"
xdotool key Escape
wait_for 5 menu_closed || fail "Escape did not close the menu"
pass "a right click on the swatch opens its menu"

# A colour another program copied, pasted from anywhere in the window.
printf 'rgb(1, 2, 3)' | xclip -i -selection clipboard
xdotool key --clearmodifiers ctrl+shift+v
wait_for 5 clipboard_is 197121 || fail "Ctrl+Shift+V of rgb(1, 2, 3) left '$(clipboard)', not 197121"
pass "Ctrl+Shift+V took rgb(1, 2, 3): 197121"

close_with alt+r
has_setting "Cor=197121" || fail "closing did not store Cor=197121"
echo "mirelto_transferencia_e2e: all checks passed"
