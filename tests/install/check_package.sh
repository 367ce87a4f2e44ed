#!/usr/bin/env bash
# Checks the Debian package as Debian's tools see it: lintian finds no error and no warning,
# the control fields (Depends as dpkg-shlibdeps derives it) and the files are those of a game,
# and apt can install the file on this system.
# Usage: check_package.sh DEB_FILE VERSION
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

deb=${1:?usage: check_package.sh DEB_FILE VERSION}
version=${2:?usage: check_package.sh DEB_FILE VERSION}
[[ -f $deb ]] || fail "no package $deb"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>&1 || status=$?
# Lintian warns when it runs as root, as CI does; that line is not about the package.
grep -v '^running with root privileges is not recommended!$' "$scratch/lintian" || true
((status == 0)) || fail "lintian reports errors or warnings"

field() {
    dpkg-deb -f "$deb" "$1"
}
[[ $(field Package) == turfwrath ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), not $version"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture: $(field Architecture)"
# The libraries come from dpkg-shlibdeps, with their versions: Depends is what it derives on
# this system from the packaged executable, and names, with a version, the package of each
# library the executable links, whatever this release calls it (Debian 13's libqt6core6t64,
# say, is Debian 12's libqt6core6).
depends=$(field Depends)
mkdir -p "$scratch/unpacked/debian"
touch "$scratch/unpacked/debian/control"
dpkg-deb -x "$deb" "$scratch/unpacked"
derived=$(cd "$scratch/unpacked" && dpkg-shlibdeps -O usr/games/turfwrath 2>"$scratch/shlibdeps") ||
    fail "dpkg-shlibdeps: $(cat "$scratch/shlibdeps")"
[[ $derived == "shlibs:Depends=$depends" ]] ||
    fail "Depends is not what dpkg-shlibdeps derives: '$depends', not '${derived#*=}'"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libraries=$(objdump -p "$scratch/unpacked/usr/games/turfwrath" | awk '$1 == "NEEDED" { print $2 }')
for name in libc.so.6 libstdc++.so.6 libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6; do
    grep -qxF "$name" <<<"$libraries" || fail "the game does not link $name: $libraries"
done
for library in $libraries; do
    owner=$(dpkg -S "*/$multiarch/$library" 2>/dev/null | grep -v '^diversion' | head -n 1 | cut -d: -f1)
    [[ -n $owner ]] || fail "no installed package holds $library"
    [[ ", $depends" == *", $owner (>= "* ]] || fail "Depends lacks $owner, which holds $library: $depends"
done

contents=$(dpkg-deb -c "$deb")
grep -qE '^-rwxr-xr-x root/root +[0-9]+ .* \./usr/games/turfwrath$' <<<"$contents" ||
    fail "no executable /usr/games/turfwrath owned by root"
if grep -vE '^(d|-)r' <<<"$contents" | grep -q .; then
    fail "the package holds links or special files"
fi
! grep -q ' \./usr/bin/' <<<"$contents" || fail "the package installs into /usr/bin"

dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$scratch" ./usr/share/doc/turfwrath/copyright
head -n 1 "$scratch/usr/share/doc/turfwrath/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable format"
grep -q '^License: GPL-3+$' "$scratch/usr/share/doc/turfwrath/copyright" ||
    fail "the copyright file names no GPL-3+ licence"

# apt resolves the package's dependencies on this system (a simulation: nothing is installed).
apt-get install --simulate --no-install-recommends "$(realpath "$deb")" >"$scratch/apt" 2>&1 ||
    fail "apt cannot install the package: $(cat "$scratch/apt")"
grep -q '^Inst turfwrath ' "$scratch/apt" || fail "apt would not install turfwrath: $(cat "$scratch/apt")"
echo "the package passes lintian and installs with apt"
