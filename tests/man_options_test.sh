#!/bin/sh
# The options a program's --help names and those its man page describes are the same.
# usage: man_options_test.sh PROGRAM MANPAGE
set -eu
options_of_help() { "$1" --help | grep -oE '(^|[ [|])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u; }
options_of_man() { sed -n 's/\\-/-/g; p' "$1" | grep -oE '(^|[ [|]|\\fB|\.BI? )--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u; }
help=$(options_of_help "$1")
man=$(options_of_man "$2")
if [ "$help" != "$man" ]; then
    echo "--help and the man page differ:"
    printf '%s\n' "$help" > /tmp/man_options_help.$$
    printf '%s\n' "$man" | diff /tmp/man_options_help.$$ - || true
    rm -f /tmp/man_options_help.$$
    exit 1
fi
echo "same options: $(echo $help)"
