#!/usr/bin/env bash
# clipwatch against xclip: two clipboard owners in turn count 2, an owner of
# the primary selection counts nothing; it stops on a line of input and on
# SIGTERM, and an input that ends without a line does not stop it.
#
#   clipwatch_selftest.sh CLIPWATCH        (inside run_under_x11.sh)
set -euo pipefail

if (($# != 1)); then
    echo "usage: clipwatch_selftest.sh CLIPWATCH" >&2
    exit 2
fi
clipwatch=$1
command -v xclip >/dev/null 2>&1 || { echo "clipwatch_selftest: missing xclip (Debian package: xclip)" >&2; exit 1; }
[[ -n ${DISPLAY:-} ]] || { echo "clipwatch_selftest: no DISPLAY; run through run_under_x11.sh" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/clipwatch-test.XXXXXX")
pids=()
cleanup() {
    local rc=$? pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
    exit "$rc"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -s $work/err ]] && { echo "--- clipwatch's errors" >&2; cat "$work/err" >&2; }
    exit 1
}
pass() { echo "ok: $*"; }

# shellcheck source=tests/e2e/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

holds() { [[ $(timeout 2 xclip -o -selection "$1" 2>/dev/null) == "$2" ]]; }
is_ready() { grep -qx ready "$work/out"; }

# Takes SELECTION with TEXT through a new xclip, which serves it in the
# background until another owner takes over.
own() {
    printf %s "$2" | xclip -quiet -selection "$1" >/dev/null 2>&1 &
    pids+=($!)
    wait_for 5 holds "$1" "$2" || fail "xclip did not take the $1 selection"
}

# Stopped by a line of input.
mkfifo "$work/in"
"$clipwatch" <"$work/in" >"$work/out" 2>"$work/err" &
watcher=$!
pids+=("$watcher")
exec 7>"$work/in"
wait_for 5 is_ready || fail "clipwatch did not say ready"
own clipboard eins
own clipboard zwei
own primary drei
echo >&7
status=0
timeout 5 tail --pid="$watcher" -f /dev/null || fail "clipwatch did not stop on a line of input"
wait "$watcher" || status=$?
exec 7>&-
((status == 0)) || fail "clipwatch ended with status $status"
count=$(tail -n 1 "$work/out")
[[ $count == 2 ]] || fail "two clipboard owners counted as '$count', not 2"
pass "two clipboard owners count 2, the primary selection none"

# Stopped by SIGTERM; no input at all is no stop. The first run's "ready" is
# gone before this one starts: the background start empties the file only
# once it runs, and a loaded machine could read the old one first.
: >"$work/out"
"$clipwatch" </dev/null >"$work/out" 2>"$work/err" &
watcher=$!
pids+=("$watcher")
wait_for 5 is_ready || fail "clipwatch did not say ready"
own clipboard vier
[[ $(cat "$work/out") == ready ]] || fail "clipwatch stopped at the end of its input: $(cat "$work/out")"
kill -TERM "$watcher"
status=0
timeout 5 tail --pid="$watcher" -f /dev/null || fail "clipwatch did not stop on SIGTERM"
wait "$watcher" || status=$?
((status == 0)) || fail "clipwatch ended with status $status after SIGTERM"
count=$(tail -n 1 "$work/out")
[[ $count == 1 ]] || fail "one clipboard owner counted as '$count', not 1"
pass "SIGTERM stops it with the count, 1"

echo "clipwatch_selftest: all checks passed"
