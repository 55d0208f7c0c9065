#!/usr/bin/env bash
# End to end on the built program: a colour is stored once it has settled,
# auto-copy or not, so that kill -9 afterwards loses nothing; a settings
# file that does not read cleanly is kept as Mirelto.conf.bak before the
# program writes over it; and an end while a message box is open keeps the
# colour from before the box.
#
#   mirelto_configuracao_e2e.sh MIRELTO        (inside run_under_x11.sh)
set -euo pipefail

if (($# != 1)); then
    echo "usage: mirelto_configuracao_e2e.sh MIRELTO" >&2
    exit 2
fi
program=$1

# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh" mirelto-configuracao-e2e
backup=$settings.bak

kill_hard() {
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

printf '[General]\nCor=255\nCopia=0\nSempreVisivel=0\n' >"$settings"
start_program
type_decimal 4660
wait_for 5 has_setting "Cor=4660" || fail "4660 typed was not stored while the window stayed open"
pass "4660 typed: stored once it settled, with auto-copy off"
kill_hard
has_setting "Cor=4660" || fail "after kill -9 the settings file does not hold Cor=4660"
[[ ! -e $backup ]] || fail "a clean settings file was copied to $(basename "$backup")"
pass "kill -9: the settings file holds Cor=4660, and no copy was made"

# Bytes that are no UTF-8, a value of a type no build knows and a stray
# line: the program reads what it can, and starts by writing the option it
# found missing ("SempreVisivel").
damaged=$work/damaged.conf
printf '[General]\nCor=\xff\xfe\nPaleta=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\tSemTipo\\0)\nlinha solta\nCopia=0\n' >"$damaged"
cp "$damaged" "$settings"
start_program
wait_for 5 has_setting "SempreVisivel=1" || fail "the start did not write SempreVisivel=1"
cmp -s "$damaged" "$backup" || fail "the damaged file was not kept as $(basename "$backup")"
pass "a damaged settings file is kept as $(basename "$backup") at the program's first write"
type_decimal 1234
wait_for 5 has_setting "Cor=1234" || fail "1234 typed was not stored"
close_with alt+r
cmp -s "$damaged" "$backup" || fail "a later write of the run replaced $(basename "$backup")"
has_setting "Cor=1234" || fail "closing did not store Cor=1234"
pass "the run's later writes leave the copy as it was"

# Ended while "O número deve estar entre 0 e 255!" is open: the box goes,
# and the colour from before it (red 30, typed on the way to 300) stays.
printf '[General]\nCor=0\nCopia=0\nSempreVisivel=0\n' >"$settings"
start_program
xdotool key --delay 30 Tab Tab
xdotool type --delay 30 300
box_open() { other_window_of_program >/dev/null; }
wait_for 10 box_open || fail "300 in the red box showed no message"
kill -TERM "$pid"
expect_ended "SIGTERM with the message open"
has_setting "Cor=30" || fail "SIGTERM with the message open did not keep Cor=30"
pass "SIGTERM with the message open: status 0, Cor=30 kept"

echo "mirelto_configuracao_e2e: all checks passed"
