# shellcheck shell=bash
# wait_for SECONDS COMMAND [ARGS...]: runs COMMAND every 50 ms until it
# succeeds; fails once SECONDS have passed. Sourced by the X11 harness and
# the end-to-end scripts.
wait_for() {
    local limit=$1; shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}
