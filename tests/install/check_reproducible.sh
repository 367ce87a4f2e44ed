#!/usr/bin/env bash
# Checks that the Debian package is reproducible: the commit checked out in SOURCE_DIR, cloned
# afresh into another folder and packaged there later (scripts/build-package), gives the same
# bytes as DEB_FILE, built from SOURCE_DIR by scripts/build-package; and every file in it bears
# the time of the last commit. Without DEB_FILE, the commit is cloned and packaged twice, in two
# folders.
# Usage: check_reproducible.sh SOURCE_DIR [DEB_FILE]
#
# Slow: one whole package build (two without DEB_FILE). Exits 77 (skipped) where SOURCE_DIR is
# not a git checkout, or DEB_FILE was built from another commit or from changes not committed.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    echo "SKIPPED: $*"
    exit 77
}

source_dir=${1:?usage: check_reproducible.sh SOURCE_DIR [DEB_FILE]}
deb=${2:-}
commit=$(git -C "$source_dir" rev-parse --verify -q HEAD) ||
    skip "$source_dir is not a git checkout, so there is no commit to build again"
if [[ -n $deb ]]; then
    [[ -f $deb ]] || fail "no package $deb"
    # scripts/build-package notes what it built from beside its build tree.
    source=$(dirname "$deb")/package/source-commit
    [[ -f $source ]] || skip "$deb has no $source, so what it was built from is not known"
    built=$(head -n 1 "$source")
    [[ $built == "$commit" ]] ||
        skip "$deb was built from commit $built, and $commit is checked out now"
    changes=$(tail -n +2 "$source")
    [[ -z $changes ]] ||
        skip "$deb holds changes that were not committed, so it is not the package of a commit:
$changes"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A clone of the commit in a folder of its own (each named differently, of another length than
# the first), packaged there.
package_clone() {
    local folder=$1
    git clone -q --no-checkout "$source_dir" "$folder" >&2
    git -C "$folder" -c advice.detachedHead=false checkout -q "$commit" >&2
    (cd "$folder" && scripts/build-package build >"$folder.log" 2>&1) ||
        fail "the package build in $folder failed: $(tail -n 20 "$folder.log")"
    local built=("$folder"/build/turfwrath_*.deb)
    [[ -f ${built[0]} ]] || fail "the build in $folder made no package"
    echo "${built[0]}"
}

if [[ -z $deb ]]; then
    deb=$(package_clone "$scratch/first")
fi
again=$(package_clone "$scratch/a/second/clone")

problems=0
if ! cmp -s "$deb" "$again"; then
    # What differs: the archive's members, the files in the package with their times, the
    # files' contents, the control fields.
    echo "FAIL: two builds of commit $commit are not byte for byte the same package:" >&2
    echo "  $deb" >&2
    echo "  $again" >&2
    for side in one two; do
        mkdir -p "$scratch/$side/root"
    done
    diff <(ar tv "$deb") <(ar tv "$again") >&2 || true
    diff <(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time) \
        <(dpkg-deb --fsys-tarfile "$again" | TZ=UTC tar -tv --full-time) >&2 || true
    dpkg-deb -x "$deb" "$scratch/one/root"
    dpkg-deb -x "$again" "$scratch/two/root"
    diff -rq "$scratch/one/root" "$scratch/two/root" >&2 || true
    diff <(dpkg-deb -I "$deb") <(dpkg-deb -I "$again") >&2 || true
    problems=1
fi

# Every file and folder bears the time of the last commit, unless the time was set for the
# build.
expected=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct "$commit")}
when=$(TZ=UTC date -d "@$expected" '+%Y-%m-%d %H:%M:%S')
times=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time | awk '{ print $4 " " $5 }' |
    sort -u)
if [[ $times != "$when" ]]; then
    echo "FAIL: the files of $deb are not all of the last commit's time, $when, but of" $times >&2
    problems=1
fi

((problems == 0)) || exit 1
echo "the package is reproducible: $(sha256sum "$deb" | cut -d' ' -f1), files of $when"
