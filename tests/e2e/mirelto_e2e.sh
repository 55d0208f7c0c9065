#!/usr/bin/env bash
# End to end on the built program, as a user meets it on an X11 desktop:
# first run with no settings, a hex colour typed and accepted, Alt+R, the
# settings file, a second run restoring the colour, "Sempre &Visível" toggled
# with Alt+V, and the close box. Keys go through XTEST (xdotool), the
# clipboard is read as another program would (xclip).
#
#   mirelto_e2e.sh MIRELTO        (inside run_under_x11.sh)
set -euo pipefail

if (($# != 1)); then
    echo "usage: mirelto_e2e.sh MIRELTO" >&2
    exit 2
fi
program=$1

# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh" mirelto-e2e

is_above() { xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_ABOVE'; }
is_not_above() { xprop -id "$window" _NET_WM_STATE >/dev/null 2>&1 && ! is_above; }

# First run, nothing stored.
[[ ! -e $settings ]] || fail "a settings file exists before the first run"
start_program

width=$(geometry_value Width)
height=$(geometry_value Height)
[[ $width == 290 && $height == 323 ]] || fail "client area is ${width}x${height}, not 290x323"
pass "client area is 290x323"

# Centred on the 1280x1024 screen; the window manager's title bar may push
# the client down by its height.
x=$(geometry_value "Absolute upper-left X")
y=$(geometry_value "Absolute upper-left Y")
dx=$((x + 145 - 640)); dy=$((y + 161 - 512))
((dx >= -4 && dx <= 4 && dy >= -4 && dy <= 32)) \
    || fail "window is not centred: client at ($x,$y), centre off by ($dx,$dy)"
pass "window is centred on the screen"

# What the window manager offers in the title bar: minimise and close, but
# neither resizing nor maximising (a fixed-size window).
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
for action in MINIMIZE CLOSE; do
    grep -q "_NET_WM_ACTION_$action\b" <<<"$actions" || fail "the window manager offers no $action: $actions"
done
for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
    grep -q "_NET_WM_ACTION_$action\b" <<<"$actions" && fail "the window can be offered $action: $actions"
done
pass "the window can be minimised and closed, not resized or maximised"

wait_for 5 is_above || fail "first run: the window is not kept on top"
pass "first run: the window is kept on top"
wait_for 5 clipboard_is 16777215 || fail "first run: clipboard holds '$(clipboard)', not 16777215"
pass "first run: clipboard holds 16777215"
has_setting "SempreVisivel=1" && has_setting "Copia=1" || fail "first run: options not stored as 1 at start"
pass "first run: both options stored at start"
has_setting "Cor=.*" && fail "first run: Cor stored before the window was closed"

# The decimal box has the first focus; Tab takes it to the hex box, whose
# text counts once the focus leaves it.
xdotool key --delay 30 Tab
xdotool type --delay 30 '#ff8000'
clipboard_is 16777215 || fail "the colour changed while the focus was still in the hex box"
xdotool key --delay 30 Tab
wait_for 5 clipboard_is 33023 || fail "after #ff8000 and Tab the clipboard holds '$(clipboard)', not 33023"
pass "hex #ff8000 accepted on leaving the box: clipboard 33023"

close_with alt+r
has_setting "Cor=33023" || fail "Cor=33023 not stored on closing"
has_setting "SempreVisivel=1" && has_setting "Copia=1" || fail "options lost on closing"
pass "settings hold Cor=33023, SempreVisivel=1, Copia=1"
wait_for 5 clipboard_is "" || true # the clipboard's owner is gone

# Second run: the colour comes back and auto-copy copies it at start.
start_program
wait_for 5 clipboard_is 33023 || fail "second run: clipboard holds '$(clipboard)', not the restored 33023"
pass "second run: colour 33023 restored and copied"
wait_for 5 is_above || fail "second run: the window is not kept on top"

xdotool key --clearmodifiers alt+v
wait_for 5 is_not_above || fail "Alt+V did not release the window from the top"
wait_for 5 has_setting "SempreVisivel=0" || fail "Alt+V did not store SempreVisivel=0"
pass "Alt+V released the window and stored SempreVisivel=0"

xdotool key --clearmodifiers alt+v
wait_for 5 is_above || fail "Alt+V again did not put the window back on top"
wait_for 5 has_setting "SempreVisivel=1" || fail "Alt+V again did not store SempreVisivel=1"
pass "Alt+V again put the window on top and stored SempreVisivel=1"

# The window manager's close (Alt+F4 in openbox) is what the close box does:
# WM_DELETE_WINDOW.
close_with alt+F4
has_setting "Cor=33023" || fail "the close box did not store Cor=33023"
pass "the close box stored the colour as Sai&r does"

# Six hex digits without the '#', as pasted from a stylesheet.
start_program
xdotool key --delay 30 Tab
xdotool type --delay 30 'ff8000'
xdotool key --delay 30 Tab
wait_for 5 clipboard_is 33023 || fail "ff8000 and Tab left the clipboard on '$(clipboard)', not 33023"
pass "ff8000 without '#' reads as #FF8000: 33023"

chooser_open() { other_window_of_program >/dev/null; }
chooser_closed() { ! chooser_open; }

# A hex colour typed, then Enter: the chooser opens on it, and neither its
# Cancel nor its OK loses the typed colour, which closing then stores.
close_with alt+r
for answer in Escape Return; do
    case $answer in
    Escape) hex=102030 expected=3153936 ;;
    Return) hex=405060 expected=6312000 ;;
    esac
    start_program
    xdotool key --delay 30 Tab ctrl+a
    xdotool type --delay 30 "#$hex"
    xdotool key --delay 30 Return
    wait_for 10 chooser_open || fail "Enter in the hex box opened no chooser"
    wait_for 5 clipboard_is "$expected" || fail "the typed colour was not applied before the chooser: '$(clipboard)'"
    xdotool key --delay 30 "$answer"
    wait_for 10 chooser_closed || fail "$answer did not close the chooser"
    close_with alt+r
    has_setting "Cor=$expected" || fail "after $answer in the chooser the colour stored is not $expected"
    pass "typed hex, Enter, then $answer in the chooser keeps colour $expected"
done

# An end from outside (a logout's SIGTERM or SIGHUP, Ctrl+C's SIGINT)
# closes the window as the user does: the colour is stored, status 0. Each
# signal at its default, as a terminal's foreground program has it: this
# script's background jobs start with SIGINT ignored.
value=1000
for signal in TERM HUP INT; do
    value=$((value + 111))
    start_program --default-signal="$signal"
    type_decimal "$value"
    wait_for 5 clipboard_is "$value" || fail "typing $value left the clipboard on '$(clipboard)'"
    kill -s "$signal" "$pid"
    expect_ended "SIG$signal"
    has_setting "Cor=$value" || fail "SIG$signal did not store Cor=$value"
    pass "SIG$signal stored Cor=$value and ended with status 0"
done

# The same while the colour chooser is open: the chooser is cancelled first.
start_program
type_decimal 4321
xdotool key --clearmodifiers alt+e
wait_for 10 chooser_open || fail "Alt+E opened no chooser"
kill -s TERM "$pid"
expect_ended "SIGTERM with the chooser open"
has_setting "Cor=4321" || fail "SIGTERM with the chooser open did not store Cor=4321"
pass "SIGTERM with the chooser open stored Cor=4321 and ended with status 0"

# kill -9 stores nothing, and the file stays whole.
cp "$settings" "$work/before-kill"
start_program
type_decimal 4242
kill -s KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=
cmp -s "$settings" "$work/before-kill" || fail "kill -9 changed the settings file"
pass "kill -9 leaves the settings file as it was"

# A large desktop font, as low-vision users set it, under the GTK platform
# theme (Debian: qt6-gtk-platformtheme): the whole window grows with it.
mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
    printf '[Settings]\ngtk-font-name=DejaVu Sans 16\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
start_program QT_QPA_PLATFORMTHEME=gtk3
width=$(geometry_value Width)
height=$(geometry_value Height)
((width >= 460 && height >= 510)) \
    || fail "with a 16 pt GTK font the client area is ${width}x${height} (is qt6-gtk-platformtheme installed?)"
((width * 323 - height * 290 <= 323 * 2 && height * 290 - width * 323 <= 290 * 2)) \
    || fail "with a 16 pt GTK font the window lost its proportions: ${width}x${height}"
pass "a 16 pt GTK desktop font gives a ${width}x${height} window"
close_with alt+r
rm -r "$XDG_CONFIG_HOME/gtk-3.0"

echo "mirelto_e2e: all checks passed"
