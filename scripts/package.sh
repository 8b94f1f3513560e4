#!/usr/bin/env bash
# Builds the Debian package from the normal build in build/ (or the folder given):
# build/volutra_VERSION_ARCH.deb. Install it with: sudo apt install ./build/volutra_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
"$root/scripts/build.sh" "$dir"
rm -f "$dir"/volutra_*.deb
(cd "$dir" && cpack -G DEB)
ls "$dir"/volutra_*.deb
