#!/usr/bin/env bash
# Ctrl+C ends a Windows run as an interrupt does on Linux: Wine turns the SIGINT sent to it into
# the console's Ctrl+C event, and the run removes its temporary file and ends with status 130,
# the target never made.
#   windows_interrupt_test.sh EMULATOR VOLUTRA-RENDER.EXE
set -euo pipefail
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
"$1" "$2" --preset e --points 300000000 --fit -o "$folder/out.png" &
run=$!
for _ in $(seq 100); do
    [ -n "$(find "$folder" -name '.out.png.*')" ] && break
    sleep 0.1
done
[ -n "$(find "$folder" -name '.out.png.*')" ] || { echo "no temporary file made" >&2; exit 1; }
pkill -INT -f "$(basename "$2") --preset e --points 300000000 --fit -o $folder/out.png"
status=0
wait "$run" || status=$?
[ "$status" -eq 130 ] || { echo "status $status, not 130" >&2; exit 1; }
# The file is deleted while the run still holds it open, so its name goes when the process's
# handles close; under Wine the server closes them just after the process has ended.
for _ in $(seq 50); do
    [ -z "$(ls -A "$folder")" ] && break
    sleep 0.1
done
left="$(ls -A "$folder")"
[ -z "$left" ] || { echo "left behind: $left" >&2; exit 1; }
