"""Whole on any screen and in any session: at a scale of 1.5 on a 1920 x 1080 screen and at 2 on
a 3840 x 2160 screen the main window and the print preview lie wholly on the screen, also with
the frame and title bar a window manager (openbox) puts around them; under qt6ct, whose font
replaces the game's, the header's label and the buttons' captions show whole at 9 and 12 pt
(seen on the screen: cut text is a matter of the picture); natively on Wayland (weston's
headless backend) the window appears and a new game shows its 31 givens, read from the
accessibility bus."""

import contextlib
import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import harness


@contextlib.contextmanager
def screen(width, height):
    """Games started within get an X screen of this size."""
    saved = harness.SCREEN_W, harness.SCREEN_H
    harness.SCREEN_W, harness.SCREEN_H = width, height
    try:
        yield
    finally:
        harness.SCREEN_W, harness.SCREEN_H = saved


def dark(pixel):
    return sum(pixel) < 3 * 96


def cut_texts(game):
    """The header's and the buttons' texts that the screen shows cut; the places come from the
    bus. The label is cut by its own edge, so a cut leaves ink in its last column (a glyph runs
    on past the edge) or the label runs into the first button. A button's caption and picture
    are drawn over its frame when they do not fit and are cut at the button's edge, so a cut
    leaves dark pixels in the button's outer columns, where a whole caption leaves only the
    frame's grey."""
    shot = game.screenshot()
    label = game.wait_object(game.main, "label", "^Schwierigkeitsgrad:$")["extents"]
    first = game.wait_object(game.main, "push button", "^Neues Spiel$")["extents"]
    x, y, w, h = label
    ink, _ = harness.ink_of(shot.region(x, y, w, h))
    cut = []
    if not ink:
        cut.append(f"no text in the label at {label}")
    elif any(px == w - 1 for px, _ in ink):
        cut.append(f"the label's text runs into its last column ({label})")
    if x + w > first[0]:
        cut.append(f"the label {label} runs into the first button {first}")
    buttons = [n for n in game.objects(game.main, extents=True)
               if n["role"] == "push button" and n["name"] and "showing" in n["states"]]
    if len(buttons) < 5:
        cut.append(f"only {len(buttons)} buttons on the bus")
    for button in buttons:
        x, y, w, h = button["extents"]
        region = shot.region(x, y, w, h)
        # Two columns on either side (the frame and the pixel inside it), without the rounded
        # corners' rows: a whole caption or picture ends at least a pixel before them, even where
        # it runs into the padding.
        edge = [row[i] for row in region[3:-3] for i in (0, 1, w - 2, w - 1)]
        if any(dark(p) for p in edge):
            cut.append(f"the button {button['name']!r} has dark pixels at its edge "
                       f"({button['extents']})")
    return cut


def givens(cells):
    """The number of given cells (state read-only) in a reading of the board's cells; a reading without
    the board's 81 cells fails."""
    if len(cells) != 81:
        raise AssertionError(f"the board has {len(cells)} cells on the accessibility bus, not 81")
    return sum("read-only" in cell["states"] for cell in cells)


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


class FramedGame(ScaledGame):
    """A scaled game under a window manager (openbox), which puts a frame with a title bar
    around each window once it is shown."""

    def start_game(self):
        env = {**self.environment(), "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        self.window_manager = subprocess.Popen(
            ["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        harness.wait_until("the window manager", lambda: "(WINDOW)" in self.xprop(
            "-root", "_NET_SUPPORTING_WM_CHECK"))
        super().start_game()

    def _stop(self, failed):
        manager = getattr(self, "window_manager", None)
        if manager and manager.poll() is None:
            manager.terminate()
            harness._end(manager)
        super()._stop(failed)

    def xprop(self, *args):
        return subprocess.run(["xprop", "-display", self.display, *args], capture_output=True,
                              text=True, timeout=10).stdout

    def frame(self, window):
        """The window's frame on the screen (x, y, width, height): its place widened by the
        frame the window manager reports; None while it reports none."""
        extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)",
                            self.xprop("-id", str(window), "_NET_FRAME_EXTENTS"))
        if not extents:
            return None
        left, right, top, bottom = map(int, extents.groups())
        info = subprocess.run(["xwininfo", "-display", self.display, "-id", str(window)],
                              capture_output=True, text=True, timeout=10).stdout
        value = {key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
                 for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
        return (value["Absolute upper-left X"] - left, value["Absolute upper-left Y"] - top,
                value["Width"] + left + right, value["Height"] + top + bottom)


class ScreensTest(unittest.TestCase):
    def test_scaled_screens(self):
        # (scale, screen, where the window's corner must be): at 1.5 on full HD the designed
        # column (400) is kept and only the height moves the window; at 2 on a 4K screen the
        # designed place (400, 179) fits as it is.
        for scale, width, height, corner in ((1.5, 1920, 1080, (600, None)),
                                             (2, 3840, 2160, (800, 358))):
            with self.subTest(scale=scale), screen(width, height), ScaledGame(
                    f"{self.id()}_{scale}", env={"QT_SCALE_FACTOR": str(scale)}) as game:
                main = game.geometry(game.main)
                # The window is 468 x 590.
                self.assertGreaterEqual(main[3], int(590 * scale) - 5, main)
                inside(self, main, width, height)
                self.assertEqual(main[0], corner[0], main)
                if corner[1] is not None:
                    self.assertEqual(main[1], corner[1], main)
                game.key(game.main, "ctrl+d")
                preview = game.wait_window("^Vorschau - VORLIK Sudoku$")
                inside(self, game.geometry(preview), width, height)
                game.key(preview, "Escape")
                game.wait_window_gone(preview)

    def test_framed_by_a_window_manager(self):
        # The title bar that the window manager adds is known only once the window is shown; the
        # window then moves up by as much as it took, so the whole frame stays on the screen.
        with screen(1920, 1080), FramedGame(self.id(), env={"QT_SCALE_FACTOR": "1.5"}) as game:
            def framed_whole(window):
                last = {}

                def whole():
                    last["frame"] = frame = game.frame(window)
                    return frame and frame[2] > 650 and frame[3] > 650 and min(frame[:2]) >= 0 \
                        and frame[0] + frame[2] <= 1920 and frame[1] + frame[3] <= 1080
                try:
                    harness.wait_until("the framed window wholly on the screen", whole)
                except harness.E2EError as error:
                    raise harness.E2EError(f"{error}; frame: {last.get('frame')}") from None
                return last["frame"]

            # Only the height moved the main window: the designed column stays within a pixel.
            frame = framed_whole(game.main)
            self.assertLessEqual(abs(frame[0] - 600), 1, frame)
            game.key(game.main, "ctrl+d")
            preview = game.wait_window("^Vorschau - VORLIK Sudoku$")
            framed_whole(preview)
            game.key(preview, "Escape")
            game.wait_window_gone(preview)

    def test_header_whole_under_qt6ct(self):
        # qt6ct's settings as it writes them by default (a 9 pt font), and with a 12 pt font.
        for points in (9, 12):
            with self.subTest(points=points):
                game = harness.Game(f"{self.id()}_{points}pt",
                                    env={"QT_QPA_PLATFORMTHEME": "qt6ct"})
                folder = game.home / ".config" / "qt6ct"
                folder.mkdir(parents=True)
                (folder / "qt6ct.conf").write_text(
                    "[Appearance]\ncustom_palette=false\nicon_theme=\nstandard_dialogs=default\n"
                    "style=Fusion\n\n[Fonts]\n"
                    f'fixed="Monospace,{points},-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n'
                    f'general="Sans Serif,{points},-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n')
                with game:
                    last = {}

                    def whole():
                        last["cut"] = cut_texts(game)
                        return not last["cut"]
                    try:
                        harness.wait_until("the header's texts whole", whole)
                    except harness.E2EError as error:
                        raise harness.E2EError(f"{error}; cut: {last.get('cut')}") from None

    def test_wayland_session(self):
        if not shutil.which("weston"):
            self.skipTest("weston is not installed: this machine cannot run a Wayland session "
                          "(see scripts/packages-test.txt)")
        tmp = Path(tempfile.mkdtemp(prefix="vorlik-wayland-"))
        (tmp / "home").mkdir()
        try:
            with harness.wayland_program(self.id(), "vorlik-sudoku", tmp / "home", tmp) as (game, reader):
                def alive():
                    if game.poll() is not None:
                        raise harness.E2EError(f"the game ended ({game.returncode})")
                harness.poll_bus("the window on Wayland", lambda: [
                    w for w in reader.request("windows")
                    if w["name"] == "VORLIK Sudoku" and "showing" in w["states"]], alive=alive)
                harness.poll_bus("the button Neues Spiel pressed",
                                 lambda: reader.request("press", role="push button", name="Neues Spiel"),
                                 alive=alive)
                # A reading asks the cells one by one and the new game may fill the board between
                # two of them: two readings in a row must agree.
                last = {}

                def settled():
                    count = givens(reader.request("cells"))
                    agreed = count and count == last.get("count")
                    last["count"] = count
                    return count if agreed else None
                found = harness.poll_bus("the new game's givens", settled, alive=alive)
                self.assertEqual(found, 31)
        finally:
            shutil.rmtree(tmp, ignore_errors=True)

if __name__ == "__main__":
    unittest.main()
