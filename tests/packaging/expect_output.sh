#!/bin/sh
# expect_output.sh EXPECTED COMMAND [ARGUMENTS...]
# Passes when COMMAND exits 0 and prints, on stdout and stderr together,
# exactly EXPECTED: an empty text for a validator that must stay silent.
# Otherwise shows what it printed.
expected=$1
shift
if ! command -v "$1" >/dev/null 2>&1; then
    echo "$1 not found: scripts/test installs it (see scripts/lib.sh)" >&2
    exit 1
fi
output=$("$@" 2>&1)
status=$?
if [ "$status" -eq 0 ] && [ "$output" = "$expected" ]; then
    exit 0
fi
printf '%s\nexit status %s; it printed:\n%s\n' "$*" "$status" "$output" >&2
if [ -n "$expected" ]; then
    printf 'expected:\n%s\n' "$expected" >&2
fi
exit 1
