#!/usr/bin/env bash
# Builds the desktop program and starts it from the repository root, where help.txt lives.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
VOLUTRA_TARGET=volutra "$root/scripts/build.sh" "$root/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): Volutra is a desktop"
    echo "program and needs a graphical session. Start it from a desktop terminal, or under Xvfb."
    exit 1
fi
cd "$root"
exec "$root/build/app/volutra" "$@"
