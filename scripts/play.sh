#!/usr/bin/env bash
# Installs what building and playing need (asking sudo for that step alone when not root),
# builds the game with its help file and manual in build-play/, without the tests, and starts
# it in the folder that holds both: the game looks for "sudoku.chm" and "handbuch.pdf" in its
# working directory. Building and playing run as the user who called the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" build
"$root/scripts/build.sh" "$root/build-play" -DVORLIK_BUILD_TESTS=OFF -DVORLIK_BUILD_BENCH=OFF
cd "$root/build-play/share/vorlik-sudoku"
exec "$root/build-play/bin/vorlik-sudoku"
