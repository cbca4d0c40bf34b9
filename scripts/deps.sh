#!/usr/bin/env bash
# Installs the Debian packages of the named lists that are not installed yet:
#   deps.sh build [test] [deb]   reads scripts/packages-build.txt, packages-test.txt, packages-deb.txt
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
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    as_root=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null || {
            echo "deps.sh: installing needs root; run as root or install sudo" >&2
            exit 1
        }
        as_root=(sudo)
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
