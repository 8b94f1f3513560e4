#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and packaging Volutra need; with
# --windows also what its cross-build for Windows adds; with --ci also what only continuous
# integration adds (clang and its fuzzing runtime, lintian and hardening-check from devscripts,
# the pinned clang-format). Does nothing when they are all present; without root or sudo it
# names the packages to install.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libgmp-dev libmpfr-dev libpng-dev libgif-dev
    fonts-dejavu-core
    acl attr # setfacl, setfattr: the tests of what a replaced file keeps
    libcairo2-dev python3-cairo python3-numpy # the style benchmark's peers
    desktop-file-utils appstream dpkg-dev file
)

missing_of() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            printf '%s\n' "$package"
        fi
    done
}

install() {
    [ $# -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Volutra needs these Debian packages; install them as root:" >&2
            echo "    apt-get install $*" >&2
            exit 1
        fi
        sudo="sudo"
    fi
    echo "Installing: $*"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

mapfile -t missing < <(missing_of "${packages[@]}")
install "${missing[@]}"

# The Windows version's cross-build (scripts/windows-deps.sh): MinGW-w64, what Debian's sources
# need to build, NSIS for the installer, Wine to run the tests, a display of its own to try the
# installed window on.
if [ "${1:-}" = "--windows" ]; then
    mapfile -t missing < <(missing_of g++-mingw-w64-x86-64-posix libz-mingw-w64-dev m4 nsis wine64 wine \
        xvfb openbox xdotool xclip) # the last four: the installed window's test
    install "${missing[@]}"
    exit 0
fi

if [ "${1:-}" = "--ci" ]; then
    mapfile -t missing < <(missing_of clang lintian devscripts clang-format-14)
    install "${missing[@]}"
    # The fuzzing runtime belongs to the installed clang's major version.
    version=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
    mapfile -t missing < <(missing_of "libclang-rt-$version-dev")
    install "${missing[@]}"
fi
