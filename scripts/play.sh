#!/usr/bin/env bash
# Installs what is missing, builds the game with its help file and manual, and starts it in the
# folder that holds them: the game looks for "sudoku.chm" and "handbuch.pdf" in its working
# directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build"
cd "$root/build/share/vorlik-sudoku"
exec "$root/build/bin/vorlik-sudoku"
