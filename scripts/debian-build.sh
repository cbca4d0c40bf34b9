#!/usr/bin/env bash
# Builds the Debian package the way Debian builds it and checks that the build is reproducible:
#   scripts/debian-build.sh [--chroot-only] [work folder, default build-deb]
# 1. Makes a clean Debian 12 chroot with mmdebstrap holding build-essential and the package's
#    Build-Depends, nothing else (made once, kept in <work>/chroot-<hash of debian/control>).
# 2. Clones the committed state of this repository twice, into two folders of different names
#    and depths, and runs dpkg-buildpackage -us -uc -b in each inside the chroot without network:
#    the first build with its tests, the second with DEB_BUILD_OPTIONS=nocheck. Both take
#    SOURCE_DATE_EPOCH from debian/changelog. As reprotest does, the second build also runs on
#    another clock, language and umask: Auckland time, a German locale, umask 002 (build one:
#    UTC, C.UTF-8, umask 022).
# 3. Compares the two .deb files byte for byte (diffoscope names what differs), runs lintian on
#    the binary and the source package, and checks the package's files and the installed game
#    (tests/docs/check_deb.cmake).
# 4. Installs the package with its dependencies into a fresh Debian 12 without X and starts the
#    game natively on Wayland under weston (tests/docs/check_wayland_install.sh).
# 5. Runs Debian's tests of the installed package (debian/tests) with autopkgtest in another
#    fresh Debian 12 (scripts/debian-autopkgtest.sh).
# Needs root (the chroot); installs what it needs on the host (scripts/packages-deb.txt).
set -euo pipefail
# Bash reads a script as it runs; in one function the whole of it is read before it starts, so
# editing this file during a build does not disturb the build.
main() {
chroot_only=false
[[ ${1:-} == --chroot-only ]] && { chroot_only=true; shift; }
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mkdir -p "${1:-$root/build-deb}" && cd "${1:-$root/build-deb}" && pwd)
mirror=${VORLIK_DEBIAN_MIRROR:-http://deb.debian.org/debian}

((EUID == 0)) || { echo "debian-build.sh: needs root for the chroot" >&2; exit 1; }
"$root/scripts/deps.sh" deb
[[ -z $(git -C "$root" status --porcelain --untracked-files=no) ]] ||
    echo "debian-build.sh: note: uncommitted changes are not built, only the last commit"
# Both builds take this commit, even if another one is made meanwhile.
commit=$(git -C "$root" rev-parse HEAD)
echo "== building commit $commit"

seconds() { date +%s; }
started=$(seconds)

# --- 1. The chroot ------------------------------------------------------------------------------
hash=$(git -C "$root" show "$commit":debian/control | sha256sum | cut -c1-12)
chroot=$work/chroot-$hash
if [[ ! -f $chroot/.complete ]]; then
    echo "== making the build chroot $chroot"
    rm -rf "$chroot"
    control=$work/control-$hash
    mkdir -p "$control/debian"
    git -C "$root" show "$commit":debian/control >"$control/debian/control"
    git -C "$root" show "$commit":debian/changelog >"$control/debian/changelog"
    # buildd variant: essential packages, apt and build-essential. apt then installs the
    # Build-Depends from debian/control (tests included) and nothing it only recommends.
    # The downloaded packages are kept in <work>/apt-cache for the next chroot.
    mkdir -p "$work/apt-cache"
    mmdebstrap --variant=buildd --quiet --skip=download/empty \
        --setup-hook='mkdir -p "$1"/var/cache/apt/archives' \
        --setup-hook="sync-in $work/apt-cache /var/cache/apt/archives" \
        --customize-hook='mkdir "$1"/tmp/vorlik' \
        --customize-hook="copy-in $control/debian /tmp/vorlik" \
        --customize-hook='chroot "$1" apt-get build-dep --yes --no-install-recommends /tmp/vorlik' \
        --customize-hook="sync-out /var/cache/apt/archives $work/apt-cache" \
        --customize-hook='chroot "$1" apt-get clean' \
        --customize-hook='rm -rf "$1"/tmp/vorlik' \
        bookworm "$chroot" "$mirror"
    touch "$chroot/.complete"
    echo "chroot made in $(($(seconds) - started)) s"
fi
$chroot_only && return 0

# --- 2a. The time zone, locale and umask of each build ----------------------------------------
# Build one runs as a build server does: UTC, the C locale, umask 022. Build two runs as a
# desktop on the other side of the world: Auckland's time (+13:00 in summer, +12:00 in winter;
# written out as a POSIX rule, so that it holds with or without tzdata), the German locale and
# umask 002. The chroot knows no locale but C.UTF-8, so the host's localedef compiles
# de_DE.UTF-8 into the build's own folder, where LOCPATH points; the chroot itself stays as
# debian/control makes it.
build_zones=(UTC 'NZST-12NZDT,M9.5.0,M4.1.0/3')
build_langs=(C.UTF-8 de_DE.UTF-8)
build_umasks=(022 002)
build_settings() { # <build: 0 or 1>; run once /build is made, sets the array settings
    local build=$1
    settings=(TZ="${build_zones[build]}" LANG="${build_langs[build]}")
    if [[ ${build_langs[build]} != C.UTF-8 ]]; then
        mkdir -p "$chroot/build/locale"
        localedef --no-archive -c -i "${build_langs[build]%%.*}" -f UTF-8 \
            "$chroot/build/locale/${build_langs[build]}" || (($? == 1))
        settings+=(LOCPATH=/build/locale)
    fi
}
# --- end of 2a -----------------------------------------------------------------------------------

# --- 2. Two builds ------------------------------------------------------------------------------
# Each build runs in a fresh copy of the chroot's /build, without network, with its own /proc.
build_in_chroot() { # <folder inside the chroot> <DEB_BUILD_OPTIONS> <build: 0 or 1>
    local folder=$1 options=$2 build=$3 settings
    rm -rf "$chroot/build"
    mkdir -p "$chroot/build$(dirname "$folder")"
    git clone --quiet --no-hardlinks --no-checkout "$root" "$chroot/build$folder"
    git -C "$chroot/build$folder" checkout --quiet "$commit"
    build_settings "$build"
    unshare --net --mount --pid --fork --mount-proc="$chroot/proc" \
        chroot "$chroot" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/build "${settings[@]}" \
        DEB_BUILD_OPTIONS="$options" \
        sh -c "umask ${build_umasks[build]} && cd /build$folder && dpkg-buildpackage -us -uc -b"
}

results=$work/results
rm -rf "$results"
mkdir -p "$results/one" "$results/two"
names=(one two)
folders=(/one/vorlik-sudoku /second/copy/of-the-game)
options=("parallel=$(nproc)" "nocheck parallel=$(nproc)")
for i in 0 1; do
    echo "== build ${names[i]} in ${folders[i]} (DEB_BUILD_OPTIONS=${options[i]}," \
        "TZ=${build_zones[i]}, LANG=${build_langs[i]}, umask ${build_umasks[i]})"
    begin=$(seconds)
    log=$results/${names[i]}/build.log
    if ! build_in_chroot "${folders[i]}" "${options[i]}" "$i" >"$log" 2>&1; then
        tail -n 80 "$log"
        echo "debian-build.sh: build ${names[i]} failed (see $log)" >&2
        exit 1
    fi
    parent=$chroot/build$(dirname "${folders[i]}")
    cp "$parent"/*.deb "$parent"/*.changes "$parent"/*.buildinfo \
        "$results/${names[i]}/"
    echo "build ${names[i]}: $(($(seconds) - begin)) s"
    grep -E '^(100% tests passed|[0-9]+% tests passed)' "$log" || true
done
rm -rf "$chroot/build"

# --- 3. Compare, lintian, check -----------------------------------------------------------------
status=0
echo "== comparing the packages of the two builds"
for file in "$results"/one/*.deb; do
    name=$(basename "$file")
    if cmp "$file" "$results/two/$name"; then
        echo "identical: $name ($(stat -c %s "$file") bytes, sha256 $(sha256sum <"$file" | cut -c1-16))"
    else
        status=1
        echo "DIFFERENT: $name" >&2
        if command -v diffoscope >/dev/null; then
            diffoscope --text "$results/$name.diff.txt" "$file" "$results/two/$name" || true
            head -n 60 "$results/$name.diff.txt"
        fi
    fi
done

echo "== lintian (binary and source, pedantic)"
source_dir=$work/source
rm -rf "$source_dir"
mkdir -p "$source_dir"
git clone --quiet --no-checkout "$root" "$source_dir/vorlik-sudoku"
git -C "$source_dir/vorlik-sudoku" checkout --quiet "$commit"
(cd "$source_dir" && dpkg-source --build vorlik-sudoku >/dev/null)
if ! lintian --pedantic --display-info --fail-on error,warning --tag-display-limit 0 \
    "$results"/one/*.changes "$source_dir"/*.dsc; then
    status=1
    echo "lintian found errors or warnings" >&2
fi

echo "== the package's files and the installed game"
deb=$(ls "$results"/one/vorlik-sudoku_*.deb)
if ! cmake -DDEB="$deb" -DSOURCE_DIR="$root" -DWORK_DIR="$results/check" \
    -P "$root/tests/docs/check_deb.cmake"; then
    status=1
fi

# --- 4. Installed in a clean Debian 12, started natively on Wayland ----------------------------
# apt installs the package with what it depends on, nothing it only recommends, beside weston;
# there is no X server. The game must show its window through its Wayland plugin.
echo "== the package installed in a clean Debian 12 and started natively on Wayland"
install_root=$work/install-root
rm -rf "$install_root"
if ! mmdebstrap --variant=apt --quiet --include=weston \
    --setup-hook='mkdir -p "$1"/var/cache/apt/archives' \
    --setup-hook="sync-in $work/apt-cache /var/cache/apt/archives" \
    --customize-hook="copy-in $deb /tmp" \
    --customize-hook="chroot \"\$1\" apt-get install --yes --no-install-recommends /tmp/$(basename "$deb")" \
    --customize-hook="sync-out /var/cache/apt/archives $work/apt-cache" \
    bookworm "$install_root" "$mirror" >"$results/install.log" 2>&1; then
    status=1
    tail -n 40 "$results/install.log"
    echo "the package does not install in a clean Debian 12" >&2
elif ! cp "$root/tests/docs/check_wayland_install.sh" "$install_root/root/" ||
    ! unshare --mount --pid --fork --mount-proc="$install_root/proc" sh -c \
        "mkdir -p '$install_root/dev/shm' && mount -t tmpfs tmpfs '$install_root/dev/shm' &&
         chroot '$install_root' env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
             HOME=/root LANG=C.UTF-8 sh /root/check_wayland_install.sh"; then
    status=1
fi
rm -rf "$install_root"

# --- 5. Debian's tests of the installed package (autopkgtest) ----------------------------------
# The tests of debian/tests in the committed source, against the package of build one installed
# in a fresh Debian 12 (scripts/debian-autopkgtest.sh: mmdebstrap, autopkgtest's chroot runner).
echo "== autopkgtest: debian/tests against the package installed in a clean Debian 12"
begin=$(seconds)
if "$root/scripts/debian-autopkgtest.sh" --source "$source_dir/vorlik-sudoku" "$deb" "$work" \
    >"$results/autopkgtest.log" 2>&1; then
    grep -E '^[a-z-]+ +(PASS|FAIL|SKIP)' "$work/autopkgtest/summary" || true
    echo "autopkgtest: $(($(seconds) - begin)) s"
else
    status=1
    tail -n 60 "$results/autopkgtest.log"
    echo "autopkgtest failed (see $results/autopkgtest.log)" >&2
fi
# ------------------------------------------------------------------------------------------------

echo "debian-build.sh: $(($(seconds) - started)) s in total"
((status == 0)) && echo "== the package builds, is reproducible and lintian-clean"
return $status
}
main "$@"
exit
