#!/usr/bin/env bash
# Installs the Debian packages of the named lists that are not installed yet:
#   deps.sh build [test] [deb]   reads scripts/packages-build.txt, packages-test.txt, packages-deb.txt
# Generates the locale de_DE.UTF-8 for the tests (list "test") when the machine lacks it.
# Does nothing when all are present. Only the installation needs root: run by another user,
# it asks sudo for that step alone.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
(($#)) || set -- build
missing=()
for list in "$@"; do
    file=$here/packages-$list.txt
    [[ -f $file ]] || { echo "deps.sh: no package list $file" >&2; exit 2; }
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done <"$file"
done
as_root=()
if ((EUID != 0)); then
    as_root=(sudo)
fi
need_root() {
    ((EUID == 0)) || command -v sudo >/dev/null || {
        echo "deps.sh: $1 needs root; run as root or install sudo" >&2
        exit 1
    }
}
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    need_root installing
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The test command builds and tests with a German desktop's settings (LANG=de_DE.UTF-8), so the
# tests need that locale; it is generated once, the other locales of the machine stay as they are.
for list in "$@"; do
    [[ $list == test ]] || continue
    if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
        echo "Generating the locale de_DE.UTF-8"
        need_root "generating the locale"
        "${as_root[@]}" sed -i -E 's/^# *(de_DE\.UTF-8 UTF-8)/\1/' /etc/locale.gen
        grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen ||
            echo 'de_DE.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
        "${as_root[@]}" locale-gen
    fi
done
