#!/usr/bin/env bash
# Builds the Debian package in a build folder of its own (build-package/, or the folder given),
# configured afresh each time: Release, without tests or benchmarks, hardened with the flags
# dpkg-buildflags gives (stack protector, fortified functions, full RELRO and BIND_NOW), every
# date the changelog's, so that two runs give the same bytes. Makes volutra_VERSION_ARCH.deb and
# its debug symbols, volutra-dbgsym_VERSION_ARCH.ddeb. Install with:
#     sudo apt install ./build-package/volutra_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-package}"
"$root/scripts/deps.sh"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$root/packaging/changelog" -S Timestamp)"
export SOURCE_DATE_EPOCH
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

rm -rf "$dir"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build "$dir" --parallel "$(nproc)"
(cd "$dir" && cpack -G DEB)

# CPack's debug-symbols package lists its files' md5sums by their paths on this machine, and has
# no documentation: it is packed again with its files' own md5sums, the debug files not
# executable, and its documentation folder a link to the program's, as Debian's dbgsym
# packages have it.
ddeb=("$dir"/volutra-dbgsym_*.ddeb)
unpacked="$dir/dbgsym-root"
rm -rf "$unpacked"
dpkg-deb -R "${ddeb[0]}" "$unpacked"
find "$unpacked/usr/lib/debug" -type f -exec chmod 0644 {} +
mkdir -p "$unpacked/usr/share/doc"
ln -s volutra "$unpacked/usr/share/doc/volutra-dbgsym"
(cd "$unpacked" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum > DEBIAN/md5sums)
dpkg-deb --root-owner-group -Zxz --build "$unpacked" "${ddeb[0]}" >/dev/null
rm -rf "$unpacked"
ls "$dir"/volutra_*.deb "$dir"/volutra-dbgsym_*.ddeb
