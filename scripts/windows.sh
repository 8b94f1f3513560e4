#!/usr/bin/env bash
# Builds Volutra for 64-bit Windows on this Debian machine, tests it under Wine and packages it:
# installs the packages (scripts/deps.sh --windows), builds Qt and the libraries once into a
# cache outside the clone (scripts/windows-deps.sh), cross-builds Volutra into build-windows/,
# runs its tests under Wine, writes build-windows/volutra-VERSION-setup.exe (NSIS) and
# build-windows/volutra-VERSION-windows-x64.zip, checks that the Windows build draws every
# byte as the Linux build in build/ does (built here if need be), and installs, runs and
# uninstalls the installer in a Wine prefix of its own.
#   --no-tests  build and package only
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tests=yes
[ "${1:-}" = "--no-tests" ] && tests=no
prefix="$("$root/scripts/windows-deps.sh")"
dir="$root/build-windows"
export VOLUTRA_WINDOWS_PREFIX="$prefix"
generator=(-G Ninja)
[ -f "$dir/CMakeCache.txt" ] && generator=()
cmake -S "$root" -B "$dir" "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/volutra-windows.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/wine-run.sh" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
if [ "$tests" = yes ]; then
    echo "== Windows tests under Wine"
    "$root/scripts/wine-run.sh" --boot
    ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
fi
cmake --build "$dir" --target windows-packages
if [ "$tests" = yes ]; then
    echo "== the same curves from the Windows build as from Linux's"
    VOLUTRA_TARGET=volutra-render "$root/scripts/build.sh" "$root/build" >/dev/null
    "$root/scripts/compare-builds.sh" "$root/build" "$dir"
    echo "== the installer, under Wine"
    "$root/scripts/windows-install-test.sh" "$dir"/volutra-*-setup.exe \
        "$root/build/render/volutra-render"
fi
