#!/usr/bin/env bash
# Builds Volutra and starts it from the repository root, where help.txt lives.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" "$root/build"
if [ ! -x "$root/build/app/volutra" ]; then
    echo "The desktop program is not built yet: the curve engine and its tests are."
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): Volutra is a desktop"
    echo "program and needs a graphical session. Start it from a desktop terminal, or under Xvfb."
    exit 1
fi
cd "$root"
exec "$root/build/app/volutra" "$@"
