#!/usr/bin/env bash
# The version has one source, the CMake project: the metainfo's newest release and the Debian
# changelog's newest entry must name it.
# Usage: check_versions.sh SOURCE_DIR VERSION PACKAGE_VERSION
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

source_dir=${1:?usage: check_versions.sh SOURCE_DIR VERSION PACKAGE_VERSION}
version=${2:?}
package_version=${3:?}

metainfo="$source_dir/data/org.turfwrath.Turfwrath.metainfo.xml"
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[[ $release == "$version" ]] || fail "the metainfo's newest release is '$release', not $version"

newest=$(dpkg-parsechangelog -l "$source_dir/data/debian/changelog" -S Version)
[[ $newest == "$package_version" ]] ||
    fail "the Debian changelog's newest entry is $newest, not $package_version"
echo "metainfo $release, Debian changelog $newest"
