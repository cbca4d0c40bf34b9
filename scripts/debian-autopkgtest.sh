#!/usr/bin/env bash
# Runs Debian's tests of the installed package (debian/tests, autopkgtest) in a clean Debian 12:
#   scripts/debian-autopkgtest.sh [--source TREE] PACKAGE.deb [work folder, default build-deb]
# 1. Makes a fresh Debian 12 with mmdebstrap (apt's variant: the essential packages and apt,
#    nothing else) in <work>/autopkgtest-root.
# 2. Runs autopkgtest on the host with its chroot runner: it installs the package and each
#    test's Depends into that system with apt and runs the tests of TREE's debian/tests there
#    (TREE: default a clone of this repository's last commit; autopkgtest copies the whole tree
#    into the testbed, build folders and all). The chroot gets a mount and process namespace of
#    its own, with its own /proc and /dev/shm, so nothing of the host's shows inside.
# The packages come from the mirror, through the apt cache kept in <work>/apt-cache; the tests
# themselves need no network. autopkgtest's report and each test's output end up in
# <work>/autopkgtest (summary: <work>/autopkgtest/summary).
# Needs root (the chroot); installs what it needs on the host (scripts/packages-deb.txt).
set -euo pipefail
main() {
root=$(cd "$(dirname "$0")/.." && pwd)
tree=
if [[ ${1:-} == --source ]]; then
    tree=$(cd "$2" && pwd)
    shift 2
fi
[[ $# -ge 1 && -f $1 ]] || {
    echo "usage: debian-autopkgtest.sh [--source TREE] PACKAGE.deb [work folder]" >&2
    exit 2
}
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mkdir -p "${2:-$root/build-deb}" && cd "${2:-$root/build-deb}" && pwd)
mirror=${VORLIK_DEBIAN_MIRROR:-http://deb.debian.org/debian}
((EUID == 0)) || { echo "debian-autopkgtest.sh: needs root for the chroot" >&2; exit 1; }
"$root/scripts/deps.sh" deb

testbed=$work/autopkgtest-root
output=$work/autopkgtest
rm -rf "$testbed" "$output" "$work/autopkgtest-source"
mkdir -p "$work/apt-cache"
if [[ -z $tree ]]; then
    tree=$work/autopkgtest-source
    git clone --quiet --no-hardlinks "$root" "$tree"
    git -C "$tree" checkout --quiet "$(git -C "$root" rev-parse HEAD)"
    echo "== the tests of commit $(git -C "$tree" rev-parse HEAD)"
fi
echo "== a clean Debian 12 for the tests in $testbed"
# apt's package lists stay, so autopkgtest finds what the tests depend on.
if ! mmdebstrap --variant=apt --quiet --skip=download/empty --skip=cleanup/apt/lists \
    --setup-hook='mkdir -p "$1"/var/cache/apt/archives' \
    --setup-hook="sync-in $work/apt-cache /var/cache/apt/archives" \
    --customize-hook="sync-out /var/cache/apt/archives $work/apt-cache" \
    bookworm "$testbed" "$mirror" >"$work/autopkgtest-root.log" 2>&1; then
    tail -n 40 "$work/autopkgtest-root.log"
    echo "debian-autopkgtest.sh: mmdebstrap failed" >&2
    exit 1
fi

echo "== autopkgtest: $(basename "$deb") with the tests of $tree/debian/tests"
# apt in the testbed keeps what it downloads in the shared cache; its terminal log and the
# tests get pseudo-terminals of the testbed's own.
status=0
unshare --mount --pid --fork --mount-proc="$testbed/proc" sh -c '
    testbed=$1 cache=$2 output=$3 deb=$4 tree=$5
    mkdir -p "$testbed/dev/shm" "$testbed/dev/pts" &&
        mount -t tmpfs tmpfs "$testbed/dev/shm" &&
        mount -t devpts -o newinstance,ptmxmode=0666 devpts "$testbed/dev/pts" &&
        mount --bind "$testbed/dev/pts/ptmx" "$testbed/dev/ptmx" &&
        mount --bind "$cache" "$testbed/var/cache/apt/archives" &&
        autopkgtest --output-dir "$output" --no-built-binaries "$deb" "$tree/" -- chroot "$testbed"
' sh "$testbed" "$work/apt-cache" "$output" "$deb" "$tree" || status=$?
rm -rf "$testbed" "$work/autopkgtest-source"
# autopkgtest: 0 every test passed, 2 some were skipped, 4 one failed, 8 there were none...
if ((status != 0)); then
    echo "debian-autopkgtest.sh: autopkgtest ended with status $status (see $output)" >&2
    return 1
fi
echo "== every test of debian/tests passed against the installed package"
}
main "$@"
exit
