# shellcheck shell=bash disable=SC2034 # the lists are used by the scripts that source this
# Shared by scripts/run and scripts/test: the package lists and the steps both
# need. Sourced, not run.

# What building and starting the program needs; libxcb1-dev for the
# capture's reading of the X11 screen (qt6-base-dev brings it already).
MIRELTO_BUILD_PACKAGES=(
    build-essential cmake ninja-build
    qt6-base-dev qt6-translations-l10n libgl-dev libxcb1-dev
    fonts-dejavu-core
)

# What the whole test suite needs on top: the benchmarks and the X libraries
# of their watchers, italic faces for the font dialog tests, the X server,
# window manager and probes of the end-to-end tests, the clipboard watcher's
# XFixes, windres for the Windows resource test, mingw-w64's Windows headers,
# whose macros the public header test of the dialog library defines first,
# clang with its libFuzzer runtime for the colour and palette readers' fuzz
# targets, the validators and Debian tools of the install and package
# tests, and for the pick on Wayland a headless sway, its screenshot (grim)
# and keyboard (wtype), XWayland, Qt's Wayland platform and the Wayland
# client library of the tests' virtual pointer.
MIRELTO_TEST_PACKAGES=(
    libbenchmark-dev libxtst-dev libxdamage-dev qt6-base-private-dev dbus-daemon
    fonts-dejavu-extra
    xvfb xauth xdotool xclip x11-utils x11-xserver-utils openbox qt6-gtk-platformtheme libxfixes-dev
    binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev
    clang libclang-rt-dev
    desktop-file-utils appstream groff-base dpkg-dev file
    sway grim wtype xwayland qt6-wayland libwayland-dev
)

MIRELTO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

mirelto_say() { printf '\n==> %s\n' "$*"; }

mirelto_die() { printf 'error: %s\n' "$*" >&2; exit 1; }

# Installs those of the given Debian packages that are not installed yet.
# Touches apt only when something is missing, so a ready machine needs neither
# root nor the network.
mirelto_ensure_packages() {
    local missing=() pkg
    command -v dpkg-query >/dev/null 2>&1 ||
        mirelto_die "dpkg-query not found: these scripts expect Debian 12 or Ubuntu 24.04"
    for pkg in "$@"; do
        if [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null) != ii* ]]; then
            missing+=("$pkg")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi

    local sudo=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null 2>&1 ||
            mirelto_die "missing packages (${missing[*]}); run as root or install sudo"
        sudo=(sudo)
    fi
    mirelto_say "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
        mirelto_die "apt-get update failed"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        --no-install-recommends "${missing[@]}" </dev/null ||
        mirelto_die "apt-get install failed"
}

# Configures and builds DIR with the CMake arguments that follow; the targets
# come from MIRELTO_TARGETS when it is set.
mirelto_build() {
    local dir=$1
    shift
    cmake -S "$MIRELTO_ROOT" -B "$dir" -G Ninja "$@" || return 1
    cmake --build "$dir" ${MIRELTO_TARGETS:+--target $MIRELTO_TARGETS}
}
