#!/usr/bin/env bash
# Start-up benchmark: the program against a bare Qt window with the same
# controls, on a private X server with a window manager. Runs alternate
# between the two (and swap order each round) so that drift of the machine
# falls on both alike. Each run is timed by mapwatch from exec until the
# window is viewable; its resident memory is read after it has idled.
#
#   startup_bench.sh MIRELTO BARE_WINDOW MAPWATCH [RUNS]
set -euo pipefail

if (($# < 3)); then
    echo "usage: startup_bench.sh MIRELTO BARE_WINDOW MAPWATCH [RUNS]" >&2
    exit 2
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ ${MIRELTO_STARTUP_BENCH_INSIDE:-} != 1 ]]; then
    exec env MIRELTO_STARTUP_BENCH_INSIDE=1 "$here/../../tests/e2e/run_under_x11.sh" "$0" "$@"
fi

program=$1
bare=$2
mapwatch=$3
runs=${4:-20}

work=$(mktemp -d "${TMPDIR:-/tmp}/mirelto-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

# One run: prints "<map ms> <rss kB> <pss kB>".
measure() {
    local line
    line=$("$mapwatch" --idle-ms 1000 -- "$1") || { echo "startup_bench: run of $1 failed" >&2; exit 1; }
    awk '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] } print v["map_ms"], v["rss_kb"], v["pss_kb"] }' <<<"$line"
}

# Twenty recent colours, as after a day's use: the start reads them in.
mkdir -p "$work/config/Cromalux"
printf '[General]\nRecentes=%s\n' "$(seq -s ' ' 100000 100000 2000000)" >"$work/config/Cromalux/Mirelto.conf"

# The first run of each fills caches (fonts, shared libraries) and writes the
# program's first-run settings; the runs counted all start as a later run does.
measure "$program" >/dev/null
measure "$bare" >/dev/null

: >"$work/program" >"$work/bare"
for ((i = 1; i <= runs; ++i)); do
    if ((i % 2)); then
        measure "$program" >>"$work/program"
        measure "$bare" >>"$work/bare"
    else
        measure "$bare" >>"$work/bare"
        measure "$program" >>"$work/program"
    fi
done

median() { # column file
    sort -g -k"$1,$1" "$2" | awk -v c="$1" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
p_ms=$(median 1 "$work/program"); b_ms=$(median 1 "$work/bare")
p_kb=$(median 2 "$work/program"); b_kb=$(median 2 "$work/bare")
p_pss=$(median 3 "$work/program"); b_pss=$(median 3 "$work/bare")

# /proc counts in KiB; memory is shown in MiB with the decimal MB beside it.
awk -v runs="$runs" -v pms="$p_ms" -v bms="$b_ms" -v pkb="$p_kb" -v bkb="$b_kb" \
    -v ppss="$p_pss" -v bpss="$b_pss" '
function verdict(ok) { return ok ? "met" : "MISSED" }
BEGIN {
    ratio = pms / bms
    printf "Start-up until the window is mapped, %d runs each, interleaved (medians)\n", runs
    printf "  %-12s %10s %10s %10s %10s\n", "", "time (ms)", "RSS (MiB)", "RSS (MB)", "PSS (MiB)"
    printf "  %-12s %10.1f %10.1f %10.1f %10.1f\n", "mirelto", pms, pkb / 1024, pkb * 1024 / 1e6, ppss / 1024
    printf "  %-12s %10.1f %10.1f %10.1f %10.1f\n", "bare_window", bms, bkb / 1024, bkb * 1024 / 1e6, bpss / 1024
    printf "  time ratio mirelto / bare_window: %.3f (target at most 1.05: %s)\n", ratio, verdict(ratio <= 1.05)
    printf "  mirelto resident memory: %.1f MiB (target under 30 MiB: %s)\n", pkb / 1024, verdict(pkb / 1024 < 30)
}'
