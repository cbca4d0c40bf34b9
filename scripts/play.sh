#!/usr/bin/env bash
# Installs what building and playing need (asking sudo for that step alone when not root),
# builds the game with its help file and manual in build-play/, without the tests, and starts
# it in the folder that holds both: the game looks for "sudoku.chm" and "handbuch.pdf" in its
# working directory. Building and playing run as the user who called the script.
# The game needs a graphical session (X11 or Wayland); the script returns when the game closes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    echo "play.sh: no graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "play.sh: run it in a desktop session's terminal, or over ssh -X." >&2
    exit 1
fi
"$root/scripts/deps.sh" build
"$root/scripts/build.sh" "$root/build-play" -DVORLIK_BUILD_TESTS=OFF -DVORLIK_BUILD_BENCH=OFF
cd "$root/build-play/share/vorlik-sudoku"
exec "$root/build-play/bin/vorlik-sudoku"
