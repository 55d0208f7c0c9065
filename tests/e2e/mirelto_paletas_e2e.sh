#!/usr/bin/env bash
# End to end on the built program: the palette items of the swatch's menu
# in Qt's own file dialogs, driven by keys. A name typed without an
# extension gets the extension of the filter chosen in the dialog, and the
# file holds the custom and recent colours; another program's GIMP palette
# is imported into the library of palettes.
#
#   mirelto_paletas_e2e.sh MIRELTO        (inside run_under_x11.sh)
set -euo pipefail

if (($# != 1)); then
    echo "usage: mirelto_paletas_e2e.sh MIRELTO" >&2
    exit 2
fi
program=$(realpath "$1") # the script changes folder below

# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh" mirelto-paletas-e2e

menu_open() { other_window_of_program >/dev/null; }
dialog=
find_dialog() { # title
    dialog=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1)
    [[ -n $dialog ]]
}
dialog_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$dialog" ]]; }
dialog_gone() { ! xwininfo -id "$dialog" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Chooses the item COUNT places up from the end of the swatch's menu,
# opened from the red slider, and waits for the file dialog TITLE to have
# the focus. The menu ends in "Exportar paleta…" (2) and "Importar
# paleta…" (1); Up with no item active goes to the last one.
open_dialog() { # count title
    wait_for 5 is_active || fail "the window did not get the focus back before \"$2\""
    xdotool key --clearmodifiers shift+F10
    wait_for 5 menu_open || fail "Shift+F10 opened no menu"
    local i
    for ((i = 0; i < $1; ++i)); do xdotool key Up; done
    xdotool key Return
    wait_for 10 find_dialog "$2" || fail "item $1 from the menu's end opened no dialog \"$2\""
    wait_for 5 dialog_active || fail "the dialog \"$2\" did not get the focus"
}

# Types NAME into the dialog's file name box, which has the focus, and confirms.
confirm_name() { # name
    xdotool type --delay 30 "$1"
    xdotool key Return
    wait_for 10 dialog_gone || fail "the dialog stayed open after \"$1\" and Enter"
}

# A colour value as "#RRGGBB".
hex() { printf '#%02X%02X%02X' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)); }

custom=(1122867 4473924 5592405 6710886 7829367 8947848 10066329 11184810
        12303291 13421772 14540253 15658734 16711935 65535 16776960 8421504)
recent=(255 65280)
folder=$work/paletas
mkdir -p "$folder"
printf '[General]\nCor=33023\nCopia=1\nSempreVisivel=0\nRecentes=%s\nCoresPersonalizadas=%s\n' \
    "${recent[*]}" "${custom[*]}" >"$settings"

# The dialogs open on the program's working folder.
cd "$folder"
start_program
wait_for 5 clipboard_is 33023 || fail "start: the clipboard holds '$(clipboard)', not 33023"
# The red slider: from the decimal box, past the hex and red boxes. Passed
# through untouched, they commit nothing: the recent colours stay.
xdotool key --delay 30 Tab Tab Tab
has_setting "Recentes=${recent[*]}" || fail "passing through the boxes changed the recent colours"

# One colour a line: the fourth filter, chosen from the file name box (Tab
# reaches the filter list, Shift+Tab goes back).
open_dialog 2 "Exportar paleta"
xdotool key Tab Down Down Down shift+Tab
confirm_name cores
wait_for 5 test -f "$folder/cores.txt" || fail "\"cores\" with the text filter wrote no cores.txt: $(ls "$folder")"
expected=$(for v in "${custom[@]}" "${recent[@]}"; do hex "$v"; echo; done)
[[ $(cat "$folder/cores.txt") == "$expected" ]] || fail "cores.txt holds: $(cat "$folder/cores.txt")"
pass "\"cores\" typed with the text filter chosen wrote cores.txt: the 16 custom colours, then the ${#recent[@]} recent ones"

# A GIMP palette: the dialog opens on the text filter used last; the user
# goes back up to the first.
open_dialog 2 "Exportar paleta"
xdotool key Tab Up Up Up shift+Tab
confirm_name cores
wait_for 5 test -f "$folder/cores.gpl" || fail "\"cores\" with the GIMP filter wrote no cores.gpl: $(ls "$folder")"
gpl=$folder/cores.gpl
[[ $(head -n 1 "$gpl") == "GIMP Palette" ]] || fail "cores.gpl does not start with \"GIMP Palette\": $(head -n 3 "$gpl")"
grep -qx '# Cores personalizadas' "$gpl" || fail "cores.gpl names no group \"Cores personalizadas\""
grep -qx '# Recentes' "$gpl" || fail "cores.gpl names no group \"Recentes\""
rows=$(grep -cE '^ *[0-9]+ +[0-9]+ +[0-9]+'$'\t''#[0-9A-F]{6}$' "$gpl")
((rows == 16 + ${#recent[@]})) || fail "cores.gpl has $rows colour rows, not $((16 + ${#recent[@]}))"
grep -qxF "255   0   0"$'\t'"#FF0000" "$gpl" || fail "cores.gpl has no row for the recent colour 255"
[[ $(ls "$folder") == $'cores.gpl\ncores.txt' ]] || fail "the folder holds: $(ls "$folder")"
pass "\"cores\" typed with the GIMP filter chosen wrote cores.gpl, both groups named, $rows colours"

# Another program's palette goes to the library, with its names, and
# "Paletas" opens on it; the custom and recent colours stay.
printf 'GIMP Palette\nName: Marca\nColumns: 3\n#\n 18  52 86\tAzul\n255 128   0\tLaranja\n  0 255   0\tVerde\n' \
    >"$folder/marca.gpl"
open_dialog 1 "Importar paleta"
confirm_name marca.gpl
wait_for 5 test -f "$library/marca.gpl" || fail "the import put no marca.gpl in the library: $(ls -R "$XDG_DATA_HOME" 2>&1)"
grep -qx 'Name: Marca' "$library/marca.gpl" || fail "the library's marca.gpl lost its name: $(cat "$library/marca.gpl")"
for row in ' 18  52  86'$'\t''Azul' '255 128   0'$'\t''Laranja' '  0 255   0'$'\t''Verde'; do
    grep -qxF "$row" "$library/marca.gpl" || fail "the library's marca.gpl has no row \"$row\": $(cat "$library/marca.gpl")"
done
wait_for 5 find_dialog "Paletas" || fail "the import did not open \"Paletas\""
has_setting "Recentes=${recent[*]}" || fail "the import changed the recent colours"
has_setting "CoresPersonalizadas=${custom[*]}" || fail "the import changed the custom colours"
pass "marca.gpl imported into the library with its names, \"Paletas\" open, the recent and custom colours as they were"
wait_for 5 clipboard_is 33023 || fail "the import changed the colour: the clipboard holds '$(clipboard)'"

xdotool windowactivate --sync "$window" 2>/dev/null || true
wait_for 5 is_active || fail "the main window did not get the focus back after the import"
close_with alt+r
has_setting "Recentes=${recent[*]}" || fail "closing changed the recent colours"

echo "mirelto_paletas_e2e: all checks passed"
