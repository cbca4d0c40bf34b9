"""Whole on any screen and in any session: at a scale of 1.5 on a 1920 x 1080 screen the main
window and the print preview lie wholly on the screen; under qt6ct, whose font replaces the
game's, the header's texts show whole (read from the screen: cut text is a matter of the
picture); natively on Wayland (weston's headless backend) the window appears and a new game
shows its 31 givens, read from the accessibility bus."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

import busreader
import harness


def header_readings(game):
    """The header as the screen shows it, read by OCR (tesseract) at two enlargements: whether a
    text is cut is a matter of the picture, not of the names on the bus."""
    x, y, w, h = game.geometry(game.main)
    x, y, w, h = x, y + h - harness.CLIENT_H, 468, harness.HEADER_H
    shot = game.screenshot()
    rgb = b"".join(bytes(shot.data[((y + dy) * shot.width + x) * 3:((y + dy) * shot.width + x + w) * 3])
                   for dy in range(h))
    for scale in ("300%", "400%"):
        png = subprocess.run(["convert", "-size", f"{w}x{h}", "-depth", "8", "rgb:-", "-colorspace",
                              "Gray", "-resize", scale, "png:-"], input=rgb, capture_output=True,
                             check=True).stdout
        text = subprocess.run(["tesseract", "stdin", "stdout", "-l", "deu+eng", "--psm", "6"],
                              input=png, capture_output=True, check=True, timeout=60).stdout
        yield "".join(text.decode(errors="replace").split()).lower()


def inside(test, geometry, width, height):
    x, y, w, h = geometry
    test.assertGreaterEqual(x, 0, geometry)
    test.assertGreaterEqual(y, 0, geometry)
    test.assertLessEqual(x + w, width, geometry)
    test.assertLessEqual(y + h, height, geometry)


class ScaledGame(harness.Game):
    """A game at a scale factor: the bus gives places in the game's own (unscaled) pixels, so
    windows are found by their X title alone."""

    def wait_window(self, name_regex, timeout=harness.DEFAULT_TIMEOUT):
        def found():
            if self.proc and self.proc.poll() is not None:
                raise harness.E2EError(f"the game exited ({self.proc.returncode})")
            wins = self.windows(name_regex)
            return wins[-1] if wins else None
        return harness.wait_until(f"a window titled {name_regex!r}", found, timeout)


class ScreensTest(unittest.TestCase):
    def test_scale_one_and_a_half_on_full_hd(self):
        saved = harness.SCREEN_W, harness.SCREEN_H
        harness.SCREEN_W, harness.SCREEN_H = 1920, 1080
        try:
            with ScaledGame(self.id(), env={"QT_SCALE_FACTOR": "1.5"}) as game:
                main = game.geometry(game.main)
                # 468 x 590 at 1.5 is 702 x 885 device pixels.
                self.assertGreaterEqual(main[3], 880, main)
                inside(self, main, 1920, 1080)
                # The designed column (400 at scale 1.5) is kept; only the height moved it.
                self.assertEqual(main[0], 600, main)
                game.key(game.main, "ctrl+d")
                preview = game.wait_window("^Vorschau - VORLIK Sudoku$")
                inside(self, game.geometry(preview), 1920, 1080)
                game.key(preview, "Escape")
                game.wait_window_gone(preview)
        finally:
            harness.SCREEN_W, harness.SCREEN_H = saved

    def test_header_whole_under_qt6ct(self):
        game = harness.Game(self.id(), env={"QT_QPA_PLATFORMTHEME": "qt6ct"})
        # qt6ct's settings as it writes them by default, in the game's own config folder.
        folder = game.home / ".config" / "qt6ct"
        folder.mkdir(parents=True)
        (folder / "qt6ct.conf").write_text(
            "[Appearance]\ncustom_palette=false\nicon_theme=\nstandard_dialogs=default\n"
            "style=Fusion\n\n[Fonts]\n"
            'fixed="Monospace,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n'
            'general="Sans Serif,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n')
        with game:
            wanted = ["schwierigkeitsgrad:", "neuesspiel", "wiederholen", "aufloesen"]
            last = {}

            def whole():
                last["read"] = list(header_readings(game))
                return all(any(word in reading for reading in last["read"]) for word in wanted)
            try:
                harness.wait_until("the header's texts whole", whole)
            except harness.E2EError as error:
                raise harness.E2EError(f"{error}; read: {last.get('read')}") from None

    def test_wayland_session(self):
        tmp = Path(tempfile.mkdtemp(prefix="vorlik-wayland-"))
        runtime = tmp / "runtime"
        runtime.mkdir(mode=0o700)
        (tmp / "home").mkdir()
        socket = f"vorlik-e2e-{os.getpid()}"
        env = {**os.environ, "XDG_RUNTIME_DIR": str(runtime)}
        env.pop("DISPLAY", None)
        weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={socket}",
             "--idle-time=0", "--width=1280", "--height=1024"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        game = None
        try:
            harness.wait_until("weston's socket", lambda: (runtime / socket).exists())
            with busreader.SessionBus() as bus:
                game_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                            "HOME": str(tmp / "home"), "XDG_RUNTIME_DIR": str(runtime),
                            "WAYLAND_DISPLAY": socket, "QT_QPA_PLATFORM": "wayland",
                            "LC_ALL": "C.UTF-8", **bus.env()}
                game = subprocess.Popen([str(harness.build_dir() / "bin" / "vorlik-sudoku")],
                                        cwd=tmp, env=game_env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)

                def window(tree):
                    if game.poll() is not None:
                        raise harness.E2EError(f"the game ended: {game.stderr.read()[-2000:]}")
                    return [n for n in busreader.named(tree, "frame", "VORLIK Sudoku")
                            if "showing" in n["states"]]
                bus.wait_for("the window on Wayland", window)
                bus.press("push button", "Neues Spiel")

                def givens(tree):
                    cells = [n for n in tree if n["role"] == "table cell"]
                    if not cells:
                        return "no cells"
                    count = sum("read only" in n["states"] for n in cells)
                    return count if count else None
                found = bus.wait_for("the new game's givens", givens)
                if found == "no cells":
                    self.skipTest("the board's cells are not on the accessibility bus in this build")
                self.assertEqual(found, 31)
        finally:
            for proc in (game, weston):
                if proc and proc.poll() is None:
                    proc.terminate()
                    try:
                        proc.wait(timeout=10)
                    except subprocess.TimeoutExpired:
                        proc.kill()


if __name__ == "__main__":
    unittest.main()
