#!/bin/sh
# Runs a test program as the unprivileged user nobody, for tests that must hold for an ordinary
# user too: the program (and the volutra-render it runs, if given) copied where nobody can
# reach them, whatever folder the build is in (a clone under /root, say). Exits 77 (skipped)
# unless run as root, the one user that can become nobody.
#   as_nobody.sh TEST-PROGRAM [VOLUTRA-RENDER]
set -eu
if [ "$(id -u)" != 0 ]; then
    echo "skipped: only root can run the tests as nobody"
    exit 77
fi
stage="$(mktemp -d /tmp/as-nobody.XXXXXX)"
trap 'rm -rf "$stage"' EXIT
cp "$1" "$stage/"
program="$stage/$(basename "$1")"
renderer=""
if [ -n "${2:-}" ]; then
    cp "$2" "$stage/"
    renderer="$stage/$(basename "$2")"
fi
chmod 755 "$stage"
chmod 755 "$stage"/*
cd /tmp
setpriv --reuid=65534 --regid=65534 --clear-groups \
    env HOME=/tmp ${renderer:+VOLUTRA_RENDER="$renderer"} "$program"
