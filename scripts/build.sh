#!/usr/bin/env bash
# Configures and builds Volutra into build/ (or the folder given as the first argument; further
# arguments go to CMake's configure step). A folder configured before keeps its generator, so
# this and the README's install recipe can share build/ in either order.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
dir="${1:-$root/build}"
shift || true
generator=(-G Ninja)
[ -f "$dir/CMakeCache.txt" ] && generator=()
cmake -S "$root" -B "$dir" "${generator[@]}" "$@"
# VOLUTRA_TARGET: the targets to build, separated by blanks (default: all)
cmake --build "$dir" --parallel "$(nproc)" ${VOLUTRA_TARGET:+--target $VOLUTRA_TARGET}
