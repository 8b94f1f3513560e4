#!/usr/bin/env bash
# Formats every C++ file with .clang-format, or with --check lists the files that differ and
# fails. The version is pinned: another clang-format lays some constructs out differently.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
formatter=clang-format-14
command -v "$formatter" >/dev/null || { echo "$formatter is missing: ./scripts/deps.sh --ci"; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    differing=()
    for file in "${files[@]}"; do
        "$formatter" "$file" | cmp -s - "$file" || differing+=("$file")
    done
    if [ ${#differing[@]} -gt 0 ]; then
        echo "not formatted as .clang-format says (run ./scripts/format.sh):"
        printf '  %s\n' "${differing[@]}"
        exit 1
    fi
    echo "${#files[@]} files formatted as .clang-format says"
else
    "$formatter" -i "${files[@]}"
fi
