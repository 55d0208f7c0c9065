#!/usr/bin/env bash
# End to end on the built program: a colour typed joins the recent colours
# once its box is left, not as it settles, and is stored at once, so that
# kill -9 loses none of them; the next run offers them in the swatch's menu,
# and choosing one by its key applies it and moves it to the top.
#
#   mirelto_recentes_e2e.sh MIRELTO        (inside run_under_x11.sh)
set -euo pipefail

if (($# != 1)); then
    echo "usage: mirelto_recentes_e2e.sh MIRELTO" >&2
    exit 2
fi
program=$1

# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh" mirelto-recentes-e2e

menu_open() { other_window_of_program >/dev/null; }
menu_closed() { ! menu_open; }
# The window, the menu and its submenu.
submenu_open() { (($(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l) >= 3)); }

printf '[General]\nCor=0\nCopia=1\nSempreVisivel=0\n' >"$settings"
start_program
type_decimal 4660
# Settled, and copied: still no recent colour until the box is left.
wait_for 5 clipboard_is 4660 || fail "4660 typed did not settle"
grep -q "^Recentes=" "$settings" && fail "4660 joined the recent colours before its box was left"
xdotool key Tab
wait_for 5 has_setting "Recentes=4660" || fail "4660 typed did not join the recent colours once left"
xdotool key shift+Tab
type_decimal 255
xdotool key Tab
wait_for 5 has_setting "Recentes=255 4660" || fail "255 typed did not go on top of 4660"
pass "typed colours join the recent colours once their box is left, newest first"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=
has_setting "Recentes=255 4660" || fail "after kill -9 the settings file does not hold Recentes=255 4660"
pass "kill -9: the settings file holds Recentes=255 4660"

start_program
wait_for 5 clipboard_is 255 || fail "the next run did not open on 255"
# From the red slider (a text box would open its own edit menu): the
# eleventh item is "Recentes", after the six copies, "Outros formatos",
# "Contraste e visão…", "Colar cor" (the clipboard holds a colour) and
# "Capturar cor da tela"; its second colour has the key 2.
xdotool key --delay 30 Tab Tab Tab
xdotool key --clearmodifiers shift+F10
wait_for 5 menu_open || fail "Shift+F10 opened no menu"
for ((i = 0; i < 11; ++i)); do xdotool key Down; done
xdotool key Right
wait_for 5 submenu_open || fail "Right on the eleventh item opened no submenu"
xdotool key 2
wait_for 5 menu_closed || fail "choosing a recent colour left the menu open"
wait_for 5 clipboard_is 4660 || fail "the second recent colour gave '$(clipboard)', not 4660"
wait_for 5 has_setting "Recentes=4660 255" || fail "the chosen colour did not move to the top"
pass "the next run offers them: the key 2 applied 4660 and moved it to the top"
close_with alt+r
has_setting "Recentes=4660 255" || fail "closing changed the recent colours"

echo "mirelto_recentes_e2e: all checks passed"
