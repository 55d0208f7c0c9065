#!/usr/bin/env bash
# Enter opens the colour chooser from every text box and from a slider, under
# Qt's own platform theme and under GTK's, the usual one on GNOME, whose
# theme counts Enter among the keys that press a group box.
#
#   mirelto_enter_e2e.sh MIRELTO        (inside run_under_x11.sh)
set -euo pipefail

if (($# != 1)); then
    echo "usage: mirelto_enter_e2e.sh MIRELTO" >&2
    exit 2
fi
program=$1

# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh" mirelto-enter-e2e

chooser_open() { other_window_of_program >/dev/null; }
chooser_closed() { ! chooser_open; }

# The controls in focus order from the decimal box, which has the focus at
# start: how many Tabs reach each.
controls=("txtCor:0" "txtHex:1" "txtRGB(0):2" "sldRGB(0):3" "txtRGB(1):4" "txtRGB(2):6")

for theme in "" gtk3; do
    label=${theme:-qt}
    for entry in "${controls[@]}"; do
        name=${entry%%:*}
        tabs=${entry##*:}
        start_program QT_QPA_PLATFORMTHEME="$theme"
        for ((i = 0; i < tabs; i++)); do
            xdotool key --delay 30 Tab
        done
        xdotool key --delay 30 Return
        wait_for 10 chooser_open || fail "$label theme: Enter in $name opened no chooser"
        xdotool key --delay 30 Escape
        wait_for 10 chooser_closed || fail "$label theme: Escape did not close the chooser opened from $name"
        pass "$label theme: Enter in $name opens the chooser"
        close_with alt+r
    done
done

echo "mirelto_enter_e2e: all checks passed"
