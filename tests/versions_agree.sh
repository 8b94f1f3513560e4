#!/bin/sh
# One version: the CMake project's is the changelog's top entry's, and the metainfo's newest
# release is that version on the changelog's date.
# usage: versions_agree.sh PROJECT_VERSION CHANGELOG_VERSION CHANGELOG_DATE METAINFO
set -eu
project=$1 changelog=$2 date=$3 metainfo=$4
release=$(grep -m 1 -o '<release version="[^"]*" date="[^"]*"' "$metainfo" || true)
status=0
if [ "$changelog" != "$project" ]; then
    echo "packaging/changelog's top entry is $changelog, the project is $project"
    status=1
fi
if [ "$release" != "<release version=\"$project\" date=\"$date\"" ]; then
    echo "the metainfo's newest release is ${release:-missing}, not version $project of $date"
    status=1
fi
[ $status -eq 0 ] && echo "version $project of $date everywhere"
exit $status
