#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, in a prefix of its own beside the libraries'
# cache: what CTest runs each Windows test with. Wine hands no QT_* variable from Linux to a
# Windows program unless it is spelt WINEQT_*: each is passed on so. With --boot, makes the
# prefix ready first, and keeps Wine's server running until a minute after the last program
# (started under CTest, its helpers would hold CTest's pipes open until they time out).
#   VOLUTRA_WINE_PREFIX  the prefix (default ~/.cache/volutra-windows/wineprefix)
set -euo pipefail
cache="${VOLUTRA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/volutra-windows}"
export WINEPREFIX="${VOLUTRA_WINE_PREFIX:-$cache/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" # no Mono, no Gecko, no menu entries
wine=/usr/lib/wine/wine64
if [ "${1:-}" = "--boot" ]; then
    mkdir -p "$WINEPREFIX"
    /usr/lib/wine/wineserver -p60 2>/dev/null || true # one already running is as good
    "$wine" wineboot -i >/dev/null 2>&1
    exit 0
fi
while IFS='=' read -r name _; do
    export "WINE$name=${!name}"
done < <(env | grep -o '^QT_[A-Za-z0-9_]*=' || true)
exec "$wine" "$@"
