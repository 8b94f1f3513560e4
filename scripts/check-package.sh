#!/usr/bin/env bash
# Checks the Debian package as a user gets it: lintian finds nothing to warn of, in it or in its
# debug symbols beside it; its programs are hardened; unpacked into a scratch root they run from
# another folder, where the window takes its own help text whatever help.txt lies there.
# usage: check-package.sh volutra_VERSION_ARCH.deb
set -euo pipefail
deb="$(realpath "$1")"
ddeb="$(dirname "$deb")/$(basename "$deb" | sed 's/^volutra_/volutra-dbgsym_/; s/\.deb$/.ddeb/')"
echo "-- lintian"
lintian --fail-on error,warning --tag-display-limit 0 "$deb" "$ddeb"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
bin="$scratch/root/usr/bin"
echo "-- hardening"
# Stack protector, fortified functions, PIE, full RELRO and immediate binding, as
# dpkg-buildflags gives them.
hardening-check --nocfprotection "$bin/volutra" "$bin/volutra-render"
# The debug symbols are those of these programs.
symbols="$(dpkg -c "$ddeb")"
for program in "$bin/volutra" "$bin/volutra-render"; do
    id="$(readelf -n "$program" | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')"
    grep -q "usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" <<< "$symbols" \
        || { echo "no debug symbols for $program"; exit 1; }
done
echo "-- volutra-render"
"$bin/volutra-render" --version
"$bin/volutra-render" --preset e --points 20000 --fit --stats -o e.png | head -n 2
file e.png | grep -q "PNG image data"
echo "-- volutra"
"$bin/volutra" --version
# A user's own help.txt of 20 MB where the program starts is not taken for its help.
head -c 20000000 /dev/zero > help.txt
"$bin/volutra" --help | tee help.out
grep -q "would read: $scratch/root/usr/share/volutra/help.txt" help.out
# The launcher and the window are matched.
grep -q '^StartupWMClass=volutra$' "$scratch/root/usr/share/applications/org.volutra.volutra.desktop"
# Curve files are a type of their own, which the window opens.
grep -q 'application/x-volutra-curve' "$scratch/root/usr/share/mime/packages/org.volutra.volutra.xml"
grep -q '^MimeType=application/x-volutra-curve;' \
    "$scratch/root/usr/share/applications/org.volutra.volutra.desktop"
# The window starts and stays up until it is ended; without a display it says so.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$bin/volutra" || status=$?
[ "$status" -eq 124 ] || { echo "volutra ended with $status"; exit 1; }
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/volutra" 2> no-display.err || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l < no-display.err)" -eq 1 ] \
    || { echo "volutra without a display ended with $status"; cat no-display.err; exit 1; }
echo "package checked"
