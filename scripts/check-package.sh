#!/usr/bin/env bash
# Checks the Debian package as a user gets it: lintian finds no error, and unpacked into a
# scratch root the programs run from another folder, the window's help text found.
set -euo pipefail
deb="$1"
echo "-- lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
bin="$scratch/root/usr/bin"
echo "-- volutra-render"
"$bin/volutra-render" --version
"$bin/volutra-render" --preset e --points 20000 --fit --stats -o e.png | head -n 2
file e.png | grep -q "PNG image data"
echo "-- volutra"
"$bin/volutra" --version
"$bin/volutra" --help | tee help.out
grep -q "would read: $scratch/root/usr/share/volutra/help.txt" help.out
# Curve files are a type of their own, which the window opens.
grep -q 'application/x-volutra-curve' "$scratch/root/usr/share/mime/packages/org.volutra.volutra.xml"
grep -q '^MimeType=application/x-volutra-curve;' \
    "$scratch/root/usr/share/applications/org.volutra.volutra.desktop"
# The window starts and stays up until it is ended.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$bin/volutra" || status=$?
[ "$status" -eq 124 ] || { echo "volutra ended with $status"; exit 1; }
echo "package checked"
