#!/usr/bin/env bash
# End to end on the built program: the window "Contraste e visão" on a real
# X server. Ctrl+Shift+K opens it, whole on the screen, and again raises the
# same one; Enter in its background box applies the colour typed and leaves
# it open; its capture, with the magnifier, takes the background from the
# screen and leaves the main colour alone; with a large desktop font it grows
# and still fits.
#
#   mirelto_contraste_e2e.sh MIRELTO X11PROBE        (inside run_under_x11.sh)
set -euo pipefail

if (($# != 2)); then
    echo "usage: mirelto_contraste_e2e.sh MIRELTO X11PROBE" >&2
    exit 2
fi
program=$1
probe=$2

# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh" mirelto-contraste-e2e
command -v xsetroot >/dev/null 2>&1 || fail "xsetroot is missing (Debian: x11-xserver-utils)"
printf '[General]\nCor=33023\nCopia=0\nSempreVisivel=0\n' >"$settings"

contrast=
find_contrast() {
    contrast=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Contraste e visão$' 2>/dev/null | head -n 1)
    [[ -n $contrast ]]
}
contrast_windows() { xdotool search --all --onlyvisible --pid "$pid" --name '^Contraste e visão$' 2>/dev/null | wc -l; }
contrast_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$contrast" ]]; }
# Whether another client holds the pointer, as the capture does, and
# whether the program shows its magnifier (see x11probe).
pointer_held() { ! "$probe" grab >/dev/null; }
pointer_free() { "$probe" grab >/dev/null; }
magnifier_shown() { "$probe" magnifier "$pid" >/dev/null; }

# Sets X, Y, WIDTH and HEIGHT of the contrast window; fails unless it lies
# whole on the screen.
on_screen() {
    local screen_w screen_h
    read -r screen_w screen_h < <(xdotool getdisplaygeometry)
    eval "$(xdotool getwindowgeometry --shell "$contrast")"
    ((X >= 0 && Y >= 0 && X + WIDTH <= screen_w && Y + HEIGHT <= screen_h)) \
        || fail "the window lies at ${X},${Y}, ${WIDTH}x${HEIGHT}, off the ${screen_w}x${screen_h} screen"
}

# Fails unless the contrast window (X, Y, WIDTH, HEIGHT, as on_screen
# sets them) lies clear of the main window, and at least 120 pixels of its
# title bar on the screen.
clear_of_main() {
    local screen_w screen_h mx my mw mh
    read -r screen_w screen_h < <(xdotool getdisplaygeometry)
    eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/M/')"
    mx=$MX my=$MY mw=$MWIDTH mh=$MHEIGHT
    ((X + WIDTH <= mx || X >= mx + mw || Y + HEIGHT <= my || Y >= my + mh)) \
        || fail "the window at ${X},${Y}, ${WIDTH}x${HEIGHT}, covers the main window at ${mx},${my}, ${mw}x${mh}"
    local left=$((X > 0 ? X : 0)) right=$((X + WIDTH < screen_w ? X + WIDTH : screen_w))
    ((Y >= 0 && Y < screen_h && right - left >= 120)) \
        || fail "the window at ${X},${Y}, ${WIDTH}x${HEIGHT}, cannot be reached on the ${screen_w}x${screen_h} screen"
}

start_program
xdotool key --clearmodifiers ctrl+shift+k
wait_for 5 find_contrast || fail "Ctrl+Shift+K opened no window titled \"Contraste e visão\""
wait_for 5 contrast_active || fail "the contrast window (${contrast}) did not get the focus: $(xdotool getactivewindow getwindowname 2>&1; xdotool getactivewindow)"
on_screen
clear_of_main
width_usual=$WIDTH
pass "Ctrl+Shift+K opened \"Contraste e visão\", ${WIDTH}x${HEIGHT} at ${X},${Y}, beside the main window"

# Its background box has the focus: Enter applies what was typed, and the
# window stays.
xdotool type --delay 30 navy
xdotool key Return
wait_for 5 has_setting "CorDeFundo=8388608" || fail "Enter after \"navy\" did not store CorDeFundo=8388608"
find_contrast || fail "Enter in the background box closed the window"
pass "Enter applied the background navy and left the window open"

# Again from the main window: the same one comes back.
xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers ctrl+shift+k
wait_for 5 contrast_active || fail "Ctrl+Shift+K again did not bring the window back"
(($(contrast_windows) == 1)) || fail "Ctrl+Shift+K again opened a second window"
pass "Ctrl+Shift+K again raised the one window"

# "Capturar da tela" (Alt+T): the pick holds the pointer and shows the
# magnifier, and a click on the screen takes the background.
xsetroot -solid '#FFFFFF'
xdotool mousemove 30 30
# A key that comes before Qt has taken in the window's activation is no
# access key yet, which only a loaded machine shows: Alt+T goes again then.
xdotool key --clearmodifiers alt+t
wait_for 3 pointer_held || { xdotool key --clearmodifiers alt+t && wait_for 5 pointer_held; } ||
    fail "Alt+T started no pick"
wait_for 5 magnifier_shown || fail "the window's pick shows no magnifier"
xdotool click 1
wait_for 5 pointer_free || fail "the click did not end the pick"
wait_for 5 has_setting "CorDeFundo=16777215" || fail "the capture's click on a white root did not store CorDeFundo=16777215"
pass "the window's capture, with its magnifier, took #FFFFFF from the root window"

xdotool windowactivate --sync "$window"
close_with alt+r
find_contrast && fail "the contrast window stayed after the main window closed"
has_setting "Cor=33023" || fail "picking the background changed the main colour: $(grep '^Cor=' "$settings")"
pass "the main colour stayed 33023"

# A large desktop font, under the GTK platform theme: the window grows and
# still keeps clear of the main window, which leaves it too little room on
# either side of a 1280 x 1024 screen: it runs off the screen's edge.
mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
printf '[Settings]\ngtk-font-name=DejaVu Sans 16\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
start_program QT_QPA_PLATFORMTHEME=gtk3
xdotool key --clearmodifiers ctrl+shift+k
wait_for 5 find_contrast || fail "16 pt: Ctrl+Shift+K opened no window"
eval "$(xdotool getwindowgeometry --shell "$contrast")"
clear_of_main
((WIDTH * 10 >= width_usual * 13)) || fail "16 pt: the window is ${WIDTH} wide, against ${width_usual} at the usual font"
pass "with a 16 pt GTK font the window is ${WIDTH}x${HEIGHT} at ${X},${Y}, clear of the main window"
xdotool windowactivate --sync "$window"
close_with alt+r
echo "mirelto_contraste_e2e: all checks passed"
