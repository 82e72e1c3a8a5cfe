#!/usr/bin/env bash
# Builds Miarowid for release and its Debian package, and prints the package's path. Installs what
# the build and the packaging need on a fresh Debian 12 machine.
#   package.sh                 for this machine, from build/
#   package.sh --arch arm64    for arm64, cross-built into build-arm64/ with the multiarch
#                              packages (its library dependencies found among the arm64 ones)
#   package.sh --windows       for 64-bit Windows, cross-built into build-windows/ (see
#                              qt-windows.sh): a portable zip, an NSIS installer, an MSI and
#                              SHA256SUMS of the three, whose paths it prints, one a line; with
#                              --test it also installs, starts and uninstalls them under wine
#                              (tests/windows_package.sh)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

arch=
windows=0
windows_test=0
case "${1:-}" in
"") ;;
--arch)
    arch="${2:-}"
    ;;
--windows)
    windows=1
    [ "${2:-}" = --test ] && windows_test=1
    ;;
*)
    echo "usage: $0 [--arch arm64 | --windows [--test]]" >&2
    exit 2
    ;;
esac

# The Windows artefacts, from the same build: the zip holds the two programs, the licence and a
# short README.txt (both with Windows line ends); the installer installs the same files.
if [ "$windows" = 1 ]; then
    source "$ROOT/scripts/cross.sh"
    source "$ROOT/scripts/qt-windows.sh"
    install_packages "${MIAROWID_PACKAGES[@]}" "${MIAROWID_WINDOWS_PACKAGES[@]}" file >&2
    qt_windows_prefix >&2
    configure_windows >&2
    cmake --build "$WINDOWS_BUILD" --parallel "$(nproc)" --target miarowid miarowid-cli \
        miarowid-path >&2
    version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$WINDOWS_BUILD/CMakeCache.txt")"
    copyright="$(grep -m1 '^Copyright ' "$ROOT/LICENSE")"
    publisher="$(sed 's/^Copyright (c) [0-9-]* //' <<<"$copyright")"
    out="$WINDOWS_BUILD/package"
    base="miarowid-$version-windows-x64"
    stage="$out/$base"
    rm -rf "$out"
    mkdir -p "$stage"
    for exe in miarowid.exe miarowid-cli.exe; do
        x86_64-w64-mingw32-strip -o "$stage/$exe" "$(find "$WINDOWS_BUILD/ui" "$WINDOWS_BUILD/cli" \
            -maxdepth 1 -name "$exe" | head -n1)"
    done
    sed 's/\r*$/\r/' "$ROOT/LICENSE" >"$stage/LICENSE.txt"
    sed -e "s/@PROJECT_VERSION@/$version/g" -e "s/@MIAROWID_COPYRIGHT@/$copyright/" \
        "$ROOT/packaging/windows/README.txt.in" | sed 's/\r*$/\r/' >"$stage/README.txt"
    (cd "$out" && rm -f "$base.zip" && zip -q -X -r "$base.zip" "$base")
    size_kb="$(du -sk --apparent-size "$stage" | cut -f1)"
    # The installer's PATH editor, run from its temporary folder, never installed.
    x86_64-w64-mingw32-strip -o "$out/miarowid-path.exe" "$WINDOWS_BUILD/packaging/miarowid-path.exe"
    makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DSIZE_KB="$size_kb" \
        -DPATH_TOOL="$out/miarowid-path.exe" \
        -DICON="$ROOT/packaging/windows/miarowid.ico" -DPUBLISHER="$publisher" \
        -DCOPYRIGHT="$copyright" -DOUTFILE="$out/$base-setup.exe" \
        "$ROOT/packaging/windows/miarowid.nsi" >&2
    # The MSI, from the same files. wixl takes relative paths, and its library writes strings in
    # code page 1252 only: the database is switched to 1250 and given its Polish texts and the
    # PATH entry afterwards (see miarowid.wxs).
    cp "$ROOT/packaging/windows/miarowid.ico" "$out/miarowid.ico"
    (cd "$out" && LC_ALL=C.UTF-8 wixl -a x64 -D Version="$version" -D Stage="$base" \
        -D Icon=miarowid.ico -D Publisher="$(LC_ALL=C.UTF-8 iconv -f UTF-8 -t ASCII//TRANSLIT <<<"$publisher")" \
        -o "$base.msi" "$ROOT/packaging/windows/miarowid.wxs") >&2
    printf '\n\n1250\t_ForceCodepage\n' >"$out/_ForceCodepage.idt"
    printf '%s\t%s\t%s\t%s\n' Environment Name Value Component_ s72 l255 L255 s72 \
        >"$out/Environment.idt"
    printf 'Environment\tEnvironment\nPath\t=-*PATH\t[~];[INSTALLDIR]\tProgram\n' >>"$out/Environment.idt"
    (cd "$out" && LC_ALL=C.UTF-8 msibuild "$base.msi" -i _ForceCodepage.idt -i Environment.idt \
        -q "UPDATE \`Property\` SET \`Value\` = '$publisher' WHERE \`Property\` = 'Manufacturer'" \
        -q "UPDATE \`Shortcut\` SET \`Description\` = 'Przelicznik jednostek dla inżynierów'" \
        -q "UPDATE \`LaunchCondition\` SET \`Description\` = 'Zainstalowano już nowszą wersję programu Miarowid.'" \
        -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('RemoveEnvironmentStrings', 3300)" \
        -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('WriteEnvironmentStrings', 5200)") >&2
    rm -f "$out/miarowid.ico" "$out/_ForceCodepage.idt" "$out/Environment.idt"
    # What a download is checked against: sha256sum -c SHA256SUMS, or on Windows
    # certutil -hashfile FILE SHA256.
    (cd "$out" && sha256sum "$base.zip" "$base-setup.exe" "$base.msi" >SHA256SUMS)
    if [ "$windows_test" = 1 ]; then
        bash "$ROOT/tests/windows_package.sh" "$out/$base.zip" "$out/$base-setup.exe" "$version" \
            "$publisher" "$out/$base.msi" >&2
    fi
    echo "$out/$base.zip"
    echo "$out/$base-setup.exe"
    echo "$out/$base.msi"
    echo "$out/SHA256SUMS"
    exit 0
fi

# Only the package's path goes to standard output, so that deb="$(scripts/package.sh)" works.
if [ -z "$arch" ] || [ "$arch" = "$(dpkg --print-architecture)" ]; then
    install_packages "${MIAROWID_PACKAGES[@]}" dpkg-dev file >&2
    configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release >&2
elif [ "$arch" = arm64 ]; then
    source "$ROOT/scripts/cross.sh"
    install_packages dpkg-dev file >&2
    install_arm64_packages >&2
    BUILD="$ARM64_BUILD"
    configure_arm64 >&2
    cmake --build "$BUILD" --parallel "$(nproc)" >&2
else
    echo "no build for architecture $arch (arm64 or this machine's)" >&2
    exit 2
fi

# cpack reports "CPack: - package: <path> generated."; the path is all the caller needs.
log="$(cd "$BUILD" && cpack -G DEB)"
deb="$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$log")"
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    printf '%s\n' "$log" >&2
    echo "cpack wrote no .deb" >&2
    exit 1
fi
echo "$deb"
