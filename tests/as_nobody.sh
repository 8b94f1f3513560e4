#!/bin/sh
# Runs a test program as the unprivileged user nobody, for tests that must hold for an ordinary
# user too. Exits 77 (skipped) unless run as root, or where nobody cannot reach the program.
set -eu
[ "$(id -u)" = 0 ] || exit 77
as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
$as_nobody test -x "$1" || exit 77
cd /tmp
exec $as_nobody env HOME=/tmp "$@"
