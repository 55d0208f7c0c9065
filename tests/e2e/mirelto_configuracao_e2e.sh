#!/usr/bin/env bash
# End to end on the built program: a colour is stored once it has settled,
# auto-copy or not, and one given on the command line once the window shows
# it, so that kill -9 afterwards loses nothing; a settings file that does not
# read cleanly is kept as Mirelto.conf.bak before the program writes over
# it, and that copy outlives later starts, a later damage going beside it;
# and an end while a message box is open keeps the colour from before the
# box.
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

printf '[General]\nCor=255\nCopia=1\nSempreVisivel=0\n' >"$settings"
start_program -- 1193046
kill_hard
has_setting "Cor=1193046" || fail "after kill -9 the settings file does not hold Cor=1193046 given on the command line"
start_program
wait_for 5 clipboard_is 1193046 || fail "the next start did not come back on 1193046 (clipboard: $(clipboard))"
close_with alt+r
pass "mirelto 1193046, kill -9 once shown: the next start comes back on it"

# Bytes that are no UTF-8, a value of a type no build knows, a stray line,
# a comment and a key given twice: the program reads what it can, and
# starts by writing the option it found missing ("SempreVisivel").
damaged=$work/damaged.conf
printf '; minhas cores\n[General]\nCor=\xff\xfe\nPaleta=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\tSemTipo\\0)\nlinha solta\nCopia=1\nCopia=0\n' >"$damaged"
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

# The first run wrote the file clean: the next start keeps no copy of it,
# and the original bytes stay.
start_program
type_decimal 4321
wait_for 5 has_setting "Cor=4321" || fail "4321 typed was not stored"
close_with alt+r
cmp -s "$damaged" "$backup" || fail "the second start replaced $(basename "$backup")"
[[ ! -e $backup.1 ]] || fail "the second start took the file the program wrote for damaged"
pass "a second start leaves the original bytes in $(basename "$backup") and makes no other copy"

# A later damage, by another hand, goes beside the first copy.
later=$work/later.conf
{ cat "$settings"; printf '# outra nota\n'; } >"$later"
cp "$later" "$settings"
start_program
type_decimal 2468
wait_for 5 has_setting "Cor=2468" || fail "2468 typed was not stored"
close_with alt+r
cmp -s "$damaged" "$backup" || fail "a later damage replaced $(basename "$backup")"
cmp -s "$later" "$backup.1" || fail "the later damage was not kept as $(basename "$backup").1"
pass "a later damage is kept as $(basename "$backup").1, the first copy as it was"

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
