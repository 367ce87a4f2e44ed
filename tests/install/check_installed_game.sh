#!/usr/bin/env bash
# Checks an installed game: every file an install holds is in place, and the installed
# executable, started from an unrelated folder with empty XDG data folders, reads its first
# window picture from the installed picture folder, which it can only find relative to itself.
#
# Usage:
#   check_installed_game.sh tree BUILD_DIR
#       installs BUILD_DIR into a scratch DESTDIR with the prefix /usr, as `make install` does;
#   check_installed_game.sh package DEB_FILE BUILD_DIR
#       unpacks the Debian package into a scratch folder.
# BUILD_DIR is the build whose pictures the install must hold.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mode=${1:?usage: check_installed_game.sh tree BUILD_DIR | package DEB_FILE BUILD_DIR}
scratch=$(mktemp -d)
game_pid=
cleanup() {
    if [[ -n $game_pid ]]; then
        kill "$game_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

root="$scratch/root"
case $mode in
    tree)
        build_dir=$2
        DESTDIR="$root" cmake --install "$build_dir" --prefix /usr >/dev/null
        bindir=bin
        layout=plain
        ;;
    package)
        build_dir=$3
        dpkg-deb -x "$2" "$root"
        bindir=games
        layout=debian
        ;;
    *)
        fail "unknown mode '$mode'"
        ;;
esac
usr="$root/usr"
app_id=org.turfwrath.Turfwrath

# --- The files -------------------------------------------------------------------------------

[[ -x $usr/$bindir/turfwrath ]] || fail "no executable $bindir/turfwrath"

# Every picture the build drew, and nothing else, in the picture folder.
pictures="$usr/share/turfwrath/pictures"
built=$(cd "$build_dir" && find . -maxdepth 1 -type f \( -name '*.bmp' -o -name '*.png' \) \
    -printf '%f\n' | sort)
installed=$(cd "$pictures" && find . -type f -printf '%f\n' | sort)
[[ $(wc -l <<<"$built") -ge 48 ]] || fail "the build folder holds fewer than 48 pictures"
[[ $built == "$installed" ]] ||
    fail "installed pictures differ from the build's: $(diff <(echo "$built") <(echo "$installed") | tr '\n' ' ')"
for name in "title 01.bmp" "title.bmp" "background.bmp" "lawnmower 3.bmp" "a1.bmp" "!.bmp"; do
    cmp -s "$build_dir/$name" "$pictures/$name" || fail "installed '$name' differs from the build's"
done

for size in 16 22 24 32 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [[ -f $icon ]] || fail "no icon $icon"
    file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
        fail "icon $icon is not a $size x $size PNG: $(file -b "$icon")"
done

required=(
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
)
absent=()
# The documents are the player's: the README, and the licence or Debian's files for it; not the
# developer documents.
if [[ $layout == debian ]]; then
    required+=(
        share/man/man6/turfwrath.6.gz
        share/lintian/overrides/turfwrath
    )
    absent+=(share/man/man6/turfwrath.6)
    # Debian keeps the licence text in /usr/share/common-licenses.
    documents="README changelog.Debian.gz copyright"
else
    required+=(share/man/man6/turfwrath.6)
    documents="LICENSE README"
fi
for file in "${required[@]}"; do
    [[ -s $usr/$file ]] || fail "no $file"
done
for file in "${absent[@]}"; do
    [[ ! -e $usr/$file ]] || fail "$file should not be installed"
done
installed_documents=$(cd "$usr/share/doc/turfwrath" &&
    find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | xargs)
[[ $installed_documents == "$documents" ]] ||
    fail "share/doc/turfwrath holds '$installed_documents', not '$documents'"
for file in $documents; do
    [[ -s $usr/share/doc/turfwrath/$file ]] || fail "share/doc/turfwrath/$file is empty"
done
grep -q "man 6 turfwrath" "$usr/share/doc/turfwrath/README" ||
    fail "the installed README does not point to the manual page"
grep -q "^Exec=turfwrath$" "$usr/share/applications/$app_id.desktop" ||
    fail "the launcher does not start turfwrath"

# --- The installed game finds its pictures ---------------------------------------------------

elsewhere="$scratch/elsewhere"
mkdir -p "$elsewhere" "$scratch/home" "$scratch/data-home" "$scratch/data-dirs" "$scratch/runtime"
chmod 700 "$scratch/runtime"
fifo="$scratch/trace"
mkfifo "$fifo"
log="$scratch/trace.log"
(
    cd "$elsewhere"
    exec env -i PATH=/usr/bin:/bin HOME="$scratch/home" LANG=C.UTF-8 \
        XDG_DATA_HOME="$scratch/data-home" XDG_DATA_DIRS="$scratch/data-dirs" \
        XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
        strace -f -qq -s 300 -e trace=openat,write -o "$fifo" "$usr/$bindir/turfwrath"
) 2>"$scratch/stderr" &
strace_pid=$!

# Every line of the trace until the game has read the picture, or has said on stderr that it
# cannot; then the game is ended by its process id, and the rest of the trace drains until
# strace sees it go.
deadline=$((SECONDS + 180))
opened=
complaint=
while IFS= read -r -t 180 line; do
    printf '%s\n' "$line" >>"$log"
    [[ -n $game_pid ]] || game_pid=${line%% *}
    if [[ -z $opened && -z $complaint ]]; then
        if [[ $line == *'openat('*'title 01.bmp"'* && $line =~ \ =\ [0-9]+$ ]]; then
            opened=$line
            kill "$game_pid"
        elif [[ $line == *'write(2, "turfwrath: cannot load picture'* ]]; then
            complaint=$line
            kill "$game_pid"
        fi
    fi
    ((SECONDS < deadline)) || break
done <"$fifo"
if [[ -z $opened ]]; then
    kill "$game_pid" 2>/dev/null || true
fi
wait "$strace_pid" || true
game_pid=

[[ -z $complaint ]] || fail "the game could not load its first picture: ${complaint#* }"
[[ -n $opened ]] || fail "the game never opened 'title 01.bmp'; its stderr: $(cat "$scratch/stderr")"
expected="\"$pictures/title 01.bmp\""
[[ $opened == *"$expected"* ]] || fail "the first 'title 01.bmp' opened was not the installed one: $opened"
echo "the installed game read $expected"
