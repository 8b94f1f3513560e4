#!/usr/bin/env bash
# Builds what the Windows version links, for 64-bit Windows with Debian's MinGW-w64, from
# Debian's own sources (apt-get source): Qt 6 (Core, Gui, Widgets, Test; the windows, offscreen
# and minimal platform plugins) as shared libraries, and GMP, MPFR, libpng, giflib and
# GoogleTest as static ones. They go into a cache outside the clone, one folder for each set of
# source versions and of this script, and are reused when present. Prints the folder.
#   VOLUTRA_WINDOWS_CACHE  where the cache lives (default ~/.cache/volutra-windows)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" --windows >&2
cache="${VOLUTRA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/volutra-windows}"
toolchain="$root/cmake/mingw-w64.cmake"
jobs="$(nproc)"
mkdir -p "$cache/sources"

# apt-get source needs the deb-src lines of the mirror the machine already uses.
if ! apt-get source --print-uris -qq qt6-base >/dev/null 2>&1; then
    sources=/etc/apt/sources.list.d/debian.sources
    [ -f "$sources" ] || { echo "no $sources to take the deb-src lines from" >&2; exit 1; }
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    sed 's/^Types: deb$/Types: deb-src/' "$sources" | $sudo tee /etc/apt/sources.list.d/volutra-deb-src.sources >/dev/null
    $sudo apt-get update -qq
fi

packages=(qt6-base gmp mpfr4 libpng1.6 giflib googletest)
cd "$cache/sources"
dscs=()
for package in "${packages[@]}"; do
    found=("$package"_*.dsc)
    if [ ! -f "${found[0]}" ]; then
        apt-get source -qq --download-only "$package" >&2
        found=("$package"_*.dsc)
    fi
    dscs+=("${found[0]}")
done
key="$( (cat "$root/scripts/windows-deps.sh" "$toolchain"; printf '%s\n' "${dscs[@]}") | sha256sum | cut -c1-16)"
prefix="$cache/$key"
if [ -f "$prefix/complete" ]; then
    echo "$prefix"
    exit 0
fi
rm -rf "$prefix" "$cache/work"
mkdir -p "$prefix" "$cache/work"
work="$cache/work"
for dsc in "${dscs[@]}"; do
    dpkg-source -x "$dsc" "$work/${dsc%.dsc}" >/dev/null
done
source_of() { ls -d "$work/$1"_*/ | head -n 1; }

echo "Qt for Windows (some minutes)" >&2
cmake -S "$(source_of qt6-base)" -B "$work/build-qt" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix/qt" -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF \
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF >"$work/qt.log" 2>&1
cmake --build "$work/build-qt" --parallel "$jobs" >>"$work/qt.log" 2>&1
cmake --install "$work/build-qt" >>"$work/qt.log" 2>&1

deps="$prefix/deps"
host=(--host=x86_64-w64-mingw32 --prefix="$deps" --disable-shared --enable-static
      CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix)
echo "GMP, MPFR" >&2
gmp="$(source_of gmp)"
# The +dfsg tarball leaves out the manual, which configure still lists.
[ -f "$gmp/doc/Makefile.in" ] || { mkdir -p "$gmp/doc"; printf 'all:\n\t@:\n%%:\n\t@:\n' >"$gmp/doc/Makefile.in"; }
mkdir -p "$work/build-gmp" "$work/build-mpfr"
# With its C++ class interface, gmpxx, which the tests' exact reference uses.
(cd "$work/build-gmp" && "$gmp/configure" "${host[@]}" --enable-cxx && make -j"$jobs" && make install) >"$work/gmp.log" 2>&1
# Cross-compiling, configure cannot try thread-local storage and leaves MPFR without it unless
# told: the program calls MPFR from several threads.
(cd "$work/build-mpfr" && "$(source_of mpfr4)/configure" "${host[@]}" --enable-thread-safe \
    --with-gmp="$deps" && make -j"$jobs" && make install) >"$work/mpfr.log" 2>&1

echo "libpng, giflib, GoogleTest" >&2
cmake -S "$(source_of libpng1.6)" -B "$work/build-png" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF >"$work/png.log" 2>&1
cmake --build "$work/build-png" --parallel "$jobs" >>"$work/png.log" 2>&1
cmake --install "$work/build-png" >>"$work/png.log" 2>&1
gif="$(source_of giflib)"
make -C "$gif" -j"$jobs" libgif.a CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar \
    >"$work/gif.log" 2>&1
install -m 644 "$gif/libgif.a" "$deps/lib/"
install -m 644 "$gif/gif_lib.h" "$deps/include/"
cmake -S "$(source_of googletest)" -B "$work/build-gtest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" >"$work/gtest.log" 2>&1
cmake --build "$work/build-gtest" --parallel "$jobs" >>"$work/gtest.log" 2>&1
cmake --install "$work/build-gtest" >>"$work/gtest.log" 2>&1

rm -rf "$work"
touch "$prefix/complete"
echo "$prefix"
