#!/usr/bin/env bash
# Builds Volutra and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure
