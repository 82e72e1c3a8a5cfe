#!/usr/bin/env bash
# The native build and its whole suite, the real-window tests included, on another Debian release:
# run as root,
#   debian-root.sh RELEASE [COMMAND...]
# (RELEASE 12 or 13; .ci/run gives the release the machine does not run) builds and tests a copy
# of the checkout's files in a root of that release made by debootstrap, with every package the
# suite needs installed by the project's own set-up; given a COMMAND, runs that there instead, in
# the copy (/src), e.g. `debian-root.sh 13 bash scripts/test-windows.sh`. The root is kept
# outside the checkout, like Qt for Windows, in
#   ${MIAROWID_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/miarowid}/debian-RELEASE-root-HASH
# named by a hash of its package list and of how it is made, so that a changed list makes a new
# root (and the old one goes). Every mount is made in a mount namespace of the run's own, and
# undone on exit: none outlives the run, however it ends.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ROOT_CACHE="${MIAROWID_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/miarowid}"
MIRROR=http://deb.debian.org/debian

# Inside the run's own mount namespace (the script calls itself through unshare): the kernel's
# file systems and the checkout's files in DIR, then COMMAND run there as root in a clean
# environment. The mounts are undone, and whatever the command left running there is ended, on
# exit.
IN_ROOT_DIR=
IN_ROOT_MOUNTS=()
leave_root() {
    local link pid
    for link in /proc/[0-9]*/root; do
        pid=${link#/proc/}
        pid=${pid%/root}
        [ "$(readlink "$link" 2>/dev/null)" != "$IN_ROOT_DIR" ] || kill -9 "$pid" 2>/dev/null || true
    done
    local i
    for ((i = ${#IN_ROOT_MOUNTS[@]} - 1; i >= 0; i--)); do
        umount -R "${IN_ROOT_MOUNTS[$i]}" 2>/dev/null || umount -R -l "${IN_ROOT_MOUNTS[$i]}" || true
    done
}
in_root() {
    local dir="$1"
    shift
    IN_ROOT_DIR="$dir"
    trap leave_root EXIT
    trap 'exit 130' INT TERM HUP

    mount -t proc proc "$dir/proc"
    IN_ROOT_MOUNTS+=("$dir/proc")
    mount --rbind --make-rslave /sys "$dir/sys"
    IN_ROOT_MOUNTS+=("$dir/sys")
    mount --rbind --make-rslave /dev "$dir/dev"
    IN_ROOT_MOUNTS+=("$dir/dev")
    mount -t tmpfs -o mode=1777 tmpfs "$dir/tmp"
    IN_ROOT_MOUNTS+=("$dir/tmp")
    cp -L /etc/resolv.conf "$dir/etc/resolv.conf"

    # The checkout's files as they are (tracked ones and new ones not ignored), times kept.
    rm -rf --one-file-system "$dir/src"
    mkdir "$dir/src"
    (
        cd "$ROOT"
        git -c safe.directory="$ROOT" ls-files -z -c -o --exclude-standard |
            while IFS= read -r -d '' f; do
                [ -e "$f" ] && printf '%s\0' "$f"
            done | tar --null -T - -cf -
    ) | tar -xf - -C "$dir/src"

    # Waited for in the background, so that a signal ends the run at once (through the traps,
    # which end everything running in the root), not once the command has finished.
    chroot "$dir" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM=dumb CI="${CI:-}" MIAROWID_WERROR="${MIAROWID_WERROR:-0}" \
        MIAROWID_BUILD_DIR=/build MIAROWID_SKIP_FORMAT_CHECK=1 \
        bash -c 'cd /src && "$@"' bash "$@" &
    local status=0
    wait "$!" || status=$?
    return "$status"
}

if [ "${1:-}" = --in-root ]; then
    shift
    in_root "$@"
    exit
fi

release="${1:-}"
shift || true
case "$release" in
12) suite=bookworm ;;
13) suite=trixie ;;
*)
    echo "usage: $0 12|13 [COMMAND...]" >&2
    exit 2
    ;;
esac
if [ "$(id -u)" -ne 0 ]; then
    echo "debian-root.sh makes a root and enters it: run it as root" >&2
    exit 1
fi
install_packages debootstrap debian-archive-keyring git tar util-linux

# The release's packages, as setup.sh names them for it; with the sources and the way the root
# is made, they name the root.
sources="deb $MIRROR $suite main
deb $MIRROR $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main"
packages=$(
    miarowid_release_packages "$release"
    printf '%s\n' "${MIAROWID_SUITE_PACKAGES[@]}" | sort -u
)
hash=$(printf 'debootstrap --variant=minbase %s %s\n%s\n%s\n' "$suite" "$MIRROR" "$sources" \
    "$packages" | sha256sum | cut -c1-12)
name="debian-$release-root"
dir="$ROOT_CACHE/$name-$hash"
mkdir -p "$ROOT_CACHE"

# One run at a time in a root: a second waits for the first (which may be making it).
exec {lock}>"$dir.lock"
flock "$lock"

# Nothing outside this run's namespace is ever mounted in a root, but a folder is only removed
# once that is seen to be so.
remove_root() {
    if findmnt -rn -o TARGET | awk -v d="$1" '$0 == d || index($0, d "/") == 1 { found = 1 }
            END { exit !found }'; then
        echo "$1 has file systems mounted in it: left as it is" >&2
        return 1
    fi
    rm -rf --one-file-system "$1"
}

started=$SECONDS
if [ ! -f "$dir/miarowid-complete" ]; then
    echo "Making a Debian $release root in $dir"
    remove_root "$dir.new"
    remove_root "$dir"
    debootstrap --variant=minbase "$suite" "$dir.new" "$MIRROR" >"$ROOT_CACHE/$name.log" 2>&1 || {
        tail -n 30 "$ROOT_CACHE/$name.log" >&2
        echo "debootstrap $suite failed: see $ROOT_CACHE/$name.log" >&2
        exit 1
    }
    printf '%s\n' "$sources" >"$dir.new/etc/apt/sources.list"
    # The packages go in through setup.sh, as on a machine of that release; the Polish locale too.
    unshare --mount --propagation private bash "$ROOT/scripts/debian-root.sh" --in-root "$dir.new" \
        bash -c 'source scripts/setup.sh && install_packages "${MIAROWID_SUITE_PACKAGES[@]}" &&
            ensure_polish_locale && apt-get clean' >>"$ROOT_CACHE/$name.log" 2>&1 || {
        tail -n 30 "$ROOT_CACHE/$name.log" >&2
        echo "the packages did not install in the Debian $release root: see $ROOT_CACHE/$name.log" >&2
        exit 1
    }
    printf '%s\n' "$packages" >"$dir.new/miarowid-complete"
    mv "$dir.new" "$dir"
    echo "Debian $release root made in $((SECONDS - started)) s"
    # Roots made from another package list are not used again.
    for old in "$ROOT_CACHE/$name"-*; do
        [ -d "$old" ] && [ "$old" != "$dir" ] && [[ "$old" != *.new ]] || continue
        exec {old_lock}>"$old.lock"
        if flock -n "$old_lock"; then
            remove_root "$old" && rm -f "$old.lock" && echo "Removed the outdated root $old"
        fi
        exec {old_lock}>&-
    done
fi

started=$SECONDS
if [ "$#" -gt 0 ]; then
    echo "Debian $release ($dir): $*"
    unshare --mount --propagation private bash "$ROOT/scripts/debian-root.sh" --in-root "$dir" "$@"
    exit
fi
echo "Debian $release ($dir): the native build and its suite"
unshare --mount --propagation private bash "$ROOT/scripts/debian-root.sh" --in-root "$dir" \
    bash -c 'rm -rf /build && bash scripts/test.sh --native'
echo "Debian $release: built and tested in $((SECONDS - started)) s"
