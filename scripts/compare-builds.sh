#!/usr/bin/env bash
# Renders the same curves with the volutra-render of two builds (GCC's and Clang's, Linux's and
# the Windows build's under Wine) and fails unless every picture, animation, drawing, list of
# lines and statistics text is the same, byte for byte: the program's arithmetic, its functions
# included, is to depend on no compiler, C library or system.
#   compare-builds.sh BUILD-DIR BUILD-DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The build's volutra-render, as a command: a Windows build's runs under Wine.
program_of() {
    if [ -x "$1/render/volutra-render" ]; then
        echo "$1/render/volutra-render"
    elif [ -f "$1/bin/volutra-render.exe" ]; then
        echo "$root/scripts/wine-run.sh $1/bin/volutra-render.exe"
    else
        echo "no volutra-render in $1" >&2
        exit 1
    fi
}
read -r -a first <<<"$(program_of "$1")"
read -r -a second <<<"$(program_of "$2")"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
cases=(
    "--preset e --points 1000000 --format png"
    "--preset pi --points 300000 --fit --format png"
    "--s 0.5000001 --points 200000 --fit --colormap magma --format png"
    "--preset sqrt2 --points 100000 --view 3,2,40 --density log --format png"
    "--preset gamma --points 50000 --fit --density eq --colormap viridis --format png"
    "--s 1e17 --points 20000 --fit --format csv"
    "--preset phi --points 5000 --view 10,-3,8 --format csv"
    "--s 123.456 --points 100000 --fit --width 2 --format svg"
    "--preset ln2 --points 100000 --fit --colormap inferno --cycles 3 --format svg"
    "--sweep 0.1:0.3:5 --points 20000 --fit --format gif"
    "--preset e --points 100000 --sweep-view -159,73.5,0.55:-128,95,4.3:9 --format gif"
    "--preset delta --points 3000000 --fit --format png"
)
for arguments in "${cases[@]}"; do
    read -r -a words <<<"$arguments"
    "${first[@]}" "${words[@]}" --stats -o "$out/first" >"$out/first.txt"
    "${second[@]}" "${words[@]}" --stats -o "$out/second" >"$out/second.txt"
    if ! cmp -s "$out/first" "$out/second" || ! cmp -s "$out/first.txt" "$out/second.txt"; then
        echo "the builds differ: volutra-render $arguments" >&2
        exit 1
    fi
done
echo "${#cases[@]} curves the same from both builds"
