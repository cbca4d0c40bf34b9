#!/bin/sh
# Runs inside a clean Debian 12 where the package was installed with its dependencies only
# (scripts/debian-build.sh): starts weston without any X server and the game the way its desktop
# entry starts it in a Wayland session that has no XWayland, and waits until the game's window
# is on the Wayland display, with the desktop entry's name as its app id.
set -eu
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Waits up to 30 s for a command to succeed.
wait_for() {
    tries=300
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

entry=/usr/share/applications/example.vorlik.Sudoku.desktop
[ -f "$entry" ] || fail "no desktop entry at $entry"
folder=$(sed -n 's/^Path=//p' "$entry")
command=$(sed -n 's/^Exec=//p' "$entry")
app_id=$(basename "$entry" .desktop)

export XDG_RUNTIME_DIR=/run/vorlik-wayland
mkdir -p /dev/shm "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --use-pixman --socket=wayland-check --idle-time=0 \
    >/tmp/weston.log 2>&1 &
weston=$!
trap 'kill "$weston" ${game:-} 2>/dev/null || true' EXIT
wait_for test -S "$XDG_RUNTIME_DIR/wayland-check" ||
    fail "weston did not start: $(tail -n 20 /tmp/weston.log)"

# WAYLAND_DEBUG has the game write what it asks of the display, so the window is seen from the
# protocol: a toplevel with the title and the app id, and a picture attached to a surface.
(cd "$folder" && exec env WAYLAND_DISPLAY=wayland-check XDG_SESSION_TYPE=wayland \
    WAYLAND_DEBUG=1 $command) >/tmp/game.out 2>/tmp/game.log &
game=$!
shown() {
    grep -q 'xdg_toplevel@[0-9]*\.set_title("VORLIK Sudoku")' /tmp/game.log &&
        grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" /tmp/game.log &&
        grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' /tmp/game.log
}
if ! wait_for shown; then
    grep -v '^\[' /tmp/game.log | tail -n 20 >&2
    fail "the game showed no window on Wayland"
fi
kill -0 "$game" 2>/dev/null || fail "the game ended"
echo "the installed game shows its window natively on Wayland (app id $app_id)"
