#!/usr/bin/env bash
# Starts the game as the package installs it and checks that it finds its files:
#   check_installed_game.sh <root> <work dir>
# <root> holds the unpacked package (dpkg-deb -x). The game runs on its own Xvfb server in the
# folder its desktop entry names (mapped into <root>), the way a launcher starts it, with fake
# xchm and xdg-open first in PATH that record their working directory and arguments. Real key
# presses (XTEST) then ask for the help file (Ctrl+H), the manual (Ctrl+B) and the print preview
# (Ctrl+D, which needs the report template beside the executable).
set -euo pipefail
root=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work/bin" "$work/records"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to 30 s for a file to appear.
wait_for_file() {
    local file=$1 tries=300
    while [[ ! -s $file ]]; do
        ((tries--)) || fail "timed out waiting for $file"
        sleep 0.1
    done
}

entry=$root/usr/share/applications/example.vorlik.Sudoku.desktop
[[ -f $entry ]] || fail "no desktop entry at $entry"
# The entry's own group; the groups of its actions (the booklet window) follow it.
folder=$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Path=//p' "$entry")
command=$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Exec=//p' "$entry")
[[ -n $folder && -n $command ]] || fail "the desktop entry has no Path or no Exec"
[[ $command == /usr/games/* ]] || fail "Exec=$command does not start a program in /usr/games"
game=$root$command
[[ -x $game ]] || fail "Exec=$command is not in the package"

for tool in xchm xdg-open; do
    cat >"$work/bin/$tool" <<EOF
#!/bin/sh
{ pwd; printf '%s\n' "\$@"; } >"$work/records/$tool.part"
mv "$work/records/$tool.part" "$work/records/$tool"
EOF
    chmod +x "$work/bin/$tool"
done

pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for_file "$work/display"
export DISPLAY=:$(head -n1 "$work/display")

# A desktop session's environment, not the build's: no offscreen platform, no Qt overrides.
(cd "$root$folder" && exec env -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" "$game") \
    >"$work/game.out" 2>"$work/game.err" &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^VORLIK Sudoku$' | head -n1) \
    || fail "the game's window did not appear: $(cat "$work/game.err")"
xdotool windowfocus --sync "$window"

# The launcher ties the window to its entry through the class part of WM_CLASS.
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $wm_class && $wm_class == "$startup_class" ]] \
    || fail "WM_CLASS class '$wm_class' is not the entry's StartupWMClass '$startup_class'"
echo "window class: $wm_class"

# Help: the viewer runs in the game's working directory and is given the bare file name.
xdotool key --clearmodifiers ctrl+h
wait_for_file "$work/records/xchm"
mapfile -t help <"$work/records/xchm"
[[ ${help[0]} == "$root$folder" ]] || fail "xchm ran in ${help[0]}, not in $root$folder"
[[ -f ${help[0]}/${help[-1]} ]] || fail "xchm was given ${help[*]:1}: no such file"
echo "help viewer: ${help[*]:1} in ${help[0]}"

# Manual: the opener gets the manual as a file address in that same folder.
xdotool key --clearmodifiers ctrl+b
wait_for_file "$work/records/xdg-open"
manual=$(sed -n '2p' "$work/records/xdg-open")
[[ $manual == "file://$root$folder/handbuch.pdf" ]] || fail "xdg-open was given $manual"
[[ -f $root$folder/handbuch.pdf ]] || fail "no manual at $root$folder/handbuch.pdf"
echo "manual opener: $manual"

# Print: the preview opens only when the template beside the executable loads.
xdotool key --clearmodifiers ctrl+d
timeout 30 xdotool search --sync --onlyvisible --name '^Vorschau - VORLIK Sudoku' >/dev/null \
    || fail "no print preview: the template was not found ($(cat "$work/game.err"))"
echo "print preview opened"
echo "the installed game finds its help file, manual and report template"
