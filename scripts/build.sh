#!/usr/bin/env bash
# Configures and builds Volutra into build/ (or the folder given as the first argument; further
# arguments go to CMake's configure step).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
dir="${1:-$root/build}"
shift || true
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir"
