#!/usr/bin/env bash
# Checks what a desktop sees of an installed Miarowid: run as
#   packaging_check.sh install|deb BUILD_DIR APP_ID [DEB_ARCH]
# install: `cmake --install` into a scratch prefix; deb: cpack's .deb unpacked with dpkg -x, and
# lintian's verdict on it, which must be silent. DEB_ARCH is the architecture the build is for
# (arm64 in a cross-build), this machine's if none. Needs desktop-file-utils, appstream, file and
# lintian (scripts/test.sh installs them).
set -euo pipefail

mode="$1"
build="$2"
id="$3"
arch="${4:-$(dpkg --print-architecture)}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The value of KEY in the [Desktop Entry] group of a .desktop file.
desktop_key() {
    awk -v key="$2" '
        /^\[/ { group = $0; next }
        group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$1"
}

# The text of the first <TAG ...>text</TAG> in an XML file (our metainfo keeps each on one line).
xml_text() {
    sed -n "s:^ *<$2\( [^>]*\)\{0,1\}>\([^<]*\)</$2>.*:\2:p" "$1" | head -n 1
}

# Checks an installed tree under PREFIX (/usr in a package) for the files a desktop looks for,
# the agreement between them, and the two validators' verdicts.
check_tree() {
    local prefix="$1"
    local exe="$prefix/bin/miarowid"
    local desktop="$prefix/share/applications/$id.desktop"
    local png="$prefix/share/icons/hicolor/32x32/apps/$id.png"
    local svg="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
    local metainfo="$prefix/share/metainfo/$id.metainfo.xml"
    local cli="$prefix/bin/miarowid-cli"
    local cli_man="$prefix/share/man/man1/miarowid-cli.1.gz"
    local cli_completion="$prefix/share/bash-completion/completions/miarowid-cli"
    local f
    for f in "$exe" "$desktop" "$png" "$svg" "$metainfo" "$cli" "$cli_man" "$cli_completion"; do
        [ -f "$f" ] || fail "missing ${f#"$prefix"/}"
    done
    [ "$failures" -eq 0 ] || return 0

    [ -x "$exe" ] || fail "bin/miarowid is not executable"
    [[ "$(file -b "$exe")" == ELF* ]] || fail "bin/miarowid is not an ELF executable: $(file -b "$exe")"
    # A program for the architecture the build is for, not the build machine's.
    local machine=
    case "$arch" in
    amd64) machine=x86-64 ;;
    arm64) machine="ARM aarch64" ;;
    esac
    if [ -n "$machine" ] && [[ "$(file -b "$exe")" != *", $machine,"* ]]; then
        fail "bin/miarowid is not for $arch: $(file -b "$exe")"
    fi
    [[ "$(file -b "$png")" == "PNG image data, 32 x 32,"* ]] ||
        fail "32x32 icon is $(file -b "$png")"
    local size sized
    for size in 16 24 48 256; do
        sized="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
        [[ "$(file -b "$sized" 2>&1)" == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] ||
            fail "${size}x$size icon is $(file -b "$sized" 2>&1)"
    done
    grep -q '<svg' "$svg" || fail "scalable icon is not SVG"

    # The command line runs as installed, with no library search path of its own, and its manual
    # page is compressed and reads without a warning.
    [ -x "$cli" ] || fail "bin/miarowid-cli is not executable"
    [[ "$(file -b "$cli")" == ELF* ]] || fail "bin/miarowid-cli is not an ELF executable"
    if readelf -d "$cli" | grep -E 'RPATH|RUNPATH'; then
        fail "bin/miarowid-cli carries a library search path"
    fi
    local converted
    converted="$(${MIAROWID_EMULATOR:+"$MIAROWID_EMULATOR"} "$cli" --tsv 2,5 kilometr | awk -F '\t' '$2 == "metr" { print $3 }')" || true
    [ "$converted" = 2500 ] || fail "miarowid-cli 2,5 kilometr gives metr \"$converted\""
    gzip -t "$cli_man" || fail "the manual page of miarowid-cli is not gzip data"
    bash -n "$cli_completion" || fail "the bash completion of miarowid-cli does not parse"
    local warnings
    if ! warnings="$(man --warnings -E UTF-8 -l "$cli_man" 2>&1 >/dev/null)" || [ -n "$warnings" ]; then
        fail "man on miarowid-cli.1: $warnings"
    fi

    # The menu finds the program on PATH and the icon in the theme by the names the entry gives.
    local exec_name
    exec_name="$(desktop_key "$desktop" Exec)"
    exec_name="${exec_name%% *}"
    [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name names no installed program"
    [ "$(desktop_key "$desktop" Icon)" = "$id" ] || fail "Icon= is not $id"
    [ "$(desktop_key "$desktop" Terminal)" = false ] || fail "Terminal= is not false"
    # One main category, and an additional one that belongs under it: the menu shows the
    # program once, among the accessories.
    [ "$(desktop_key "$desktop" Categories)" = "Utility;Calculator;" ] ||
        fail "Categories= is $(desktop_key "$desktop" Categories)"
    local key
    for key in Name 'Name[pl]' Comment 'Comment[pl]'; do
        [ -n "$(desktop_key "$desktop" "$key")" ] || fail "no $key in the desktop entry"
    done

    # The software centre ties the metainfo to the desktop entry and the program by these names.
    [ "$(xml_text "$metainfo" id)" = "$id" ] || fail "metainfo <id> is not $id"
    [ "$(xml_text "$metainfo" launchable)" = "$id.desktop" ] || fail "metainfo launchable is wrong"
    [ -x "$prefix/bin/$(xml_text "$metainfo" binary)" ] ||
        fail "metainfo <binary> names no installed program"

    # Every program has its manual page, and the documentation folder its copyright file and
    # changelog.
    local program
    for program in "$prefix"/bin/*; do
        [ -f "$prefix/share/man/man1/$(basename "$program").1.gz" ] ||
            fail "no manual page share/man/man1/$(basename "$program").1.gz"
    done
    for f in copyright changelog.gz; do
        [ -f "$prefix/share/doc/miarowid/$f" ] || fail "missing share/doc/miarowid/$f"
    done

    # Nothing a desktop or a software centre reads points to a place on the network: there is
    # no site to point to, and a link to nowhere shows as a broken image or a dead link.
    if grep -En 'https?://' "$desktop" "$metainfo"; then
        fail "a URL in the desktop entry or the metainfo"
    fi

    local out
    if ! out="$(desktop-file-validate "$desktop" 2>&1)" || [ -n "$out" ]; then
        fail "desktop-file-validate: $out"
    fi
    if ! out="$(appstreamcli validate "${appstream_options[@]}" "$metainfo" 2>&1)"; then
        fail "appstreamcli validate: $out"
    elif grep -Eq '^[EW]: ' <<<"$out"; then
        fail "appstreamcli validate: $out"
    fi
    # The tree as a whole: the metainfo's launchable must be an installed desktop entry.
    if ! out="$(appstreamcli validate-tree "${appstream_options[@]}" "$(dirname "$prefix")" 2>&1)"
    then
        fail "appstreamcli validate-tree: $out"
    fi
}

# The metainfo names no homepage: the project has none, and a made-up address would be a link to
# nowhere. AppStream 1.0 (Debian 13) warns of that, url-homepage-missing; the finding is kept, as
# an info with the validator's explanation, through the validator's own --override, and only
# that one. AppStream 0.16 (Debian 12) has no such tag, and would refuse the override.
appstream_options=(--no-net --explain)
appstream_knows() {
    local probe="$scratch/probe.metainfo.xml"
    printf '<?xml version="1.0"?>\n<component/>\n' >"$probe"
    local out
    out=$(appstreamcli validate --no-net --override="$1=info" "$probe" 2>&1) || true
    ! grep -q 'not recognized' <<<"$out"
}
if appstream_knows url-homepage-missing; then
    appstream_options+=(--override=url-homepage-missing=info)
fi

case "$mode" in
install)
    cmake --install "$build" --prefix "$scratch/usr" >"$scratch/install.log" ||
        { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
    check_tree "$scratch/usr"
    ;;
deb)
    if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
        cat "$scratch/cpack.log" >&2
        fail "cpack failed"
        exit 1
    fi
    deb="$scratch/out/miarowid_1.0.0_$arch.deb"
    if [ ! -f "$deb" ]; then
        cat "$scratch/cpack.log" >&2
        fail "no $(basename "$deb")"
        exit 1
    fi

    [ "$(dpkg-deb -f "$deb" Package)" = miarowid ] || fail "Package is not miarowid"
    [ "$(dpkg-deb -f "$deb" Version)" = 1.0.0 ] || fail "Version is not 1.0.0"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "Architecture is not $arch"
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"
    depends="$(dpkg-deb -f "$deb" Depends)"
    grep -Eq '(^|, )libqt6widgets6( |,|$)' <<<"$depends" ||
        fail "Depends lacks libqt6widgets6: $depends"
    # The windows are laid out for these fonts; without them captions are cut or marks blur.
    for font in fonts-liberation fonts-dejavu-core; do
        grep -Eq "(^|, )$font( |,|\$)" <<<"$depends" || fail "Depends lacks $font: $depends"
    done

    # Everything lands under /usr, and nothing remembers the build folder.
    if dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -Ev '^\./(usr/.*)?$'; then
        fail "files outside /usr"
    fi
    dpkg -x "$deb" "$scratch/root"
    check_tree "$scratch/root/usr"
    if [ -f "$scratch/root/usr/bin/miarowid" ] &&
        readelf -d "$scratch/root/usr/bin/miarowid" | grep -E 'RPATH|RUNPATH'; then
        fail "the packaged program carries a library search path"
    fi

    # lintian's tags go to standard output; as root it also says on standard error that it
    # would rather not be, which is no tag.
    if ! command -v lintian >/dev/null 2>&1; then
        fail "lintian is not installed (scripts/test.sh installs it)"
    elif ! out="$(lintian "$deb" 2>"$scratch/lintian.err")" || [ -n "$out" ]; then
        fail "lintian: ${out:-$(cat "$scratch/lintian.err")}"
    fi
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "packaging $mode: all checks passed"
