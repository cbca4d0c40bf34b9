"""The window among the desktop's windows and menus: F1 right after a menu was left with Escape
answers for the control that has the focus, and the window's class is the one the desktop entry
names, so a dock ties the running window to its launcher."""

import os
import re
import subprocess
import unittest
from pathlib import Path

import harness

# The "Sudoku" menu's title in the menu bar, relative to the window's top-left corner.
SUDOKU_MENU_TITLE = (25, 10)


class DesktopTest(unittest.TestCase):
    def leave_menu_and_press_f1(self, game, open_menu):
        """Opens the "Sudoku" menu, closes it with Escape and presses F1 at once, all without
        touching the window's focus; returns the topic the help viewer was asked for."""
        open_menu()
        items = game.wait_menu("Sudoku", open_=True)
        self.assertEqual(items[1].split("\t")[0], "Wiederholen")
        game.xdotool("key", "Escape")
        game.wait_menu("Sudoku", open_=False)
        game.xdotool("key", "F1")
        return game.wait_started("xchm")[1]

    def test_f1_after_a_menu_left_with_escape_answers_for_the_focused_button(self):
        with harness.Game(self.id()) as game:
            game.focus(game.main)  # "Neues Spiel" has the focus at start
            topic = self.leave_menu_and_press_f1(game, lambda: game.xdotool("key", "alt+s"))
            self.assertEqual(topic, "--contextid=25")
            # The next Escape leaves the menu bar and the game goes on: F1 answers again ...
            game.xdotool("key", "Escape")
            game.xdotool("key", "F1")
            harness.wait_until("F1 once more", lambda: len(game.started()) == 2)
            self.assertEqual(game.started()[-1][1], "--contextid=25")
            # ... and only the Escape after it ends the game, without a question.
            game.xdotool("key", "Escape")
            self.assertEqual(game.wait_exit(), 0)
            harness.assert_no_sanitizer_report(self, game)

    def test_f1_after_a_menu_left_with_escape_answers_for_the_difficulty_box(self):
        with harness.Game(self.id()) as game:
            game.focus(game.main)
            for _ in range(3):  # Neues Spiel -> Wiederholen -> Aufloesen -> the difficulty box
                game.xdotool("key", "Tab")
            topic = self.leave_menu_and_press_f1(
                game, lambda: game.click_in(game.main, *SUDOKU_MENU_TITLE))
            self.assertEqual(topic, "--contextid=26")
            self.assertFalse(game.exited())
            harness.assert_no_sanitizer_report(self, game)

    def test_window_class_is_the_desktop_entrys_startup_wm_class(self):
        # The entry's source: the build writes it only with the docs.
        entry = Path(__file__).resolve().parents[2] / "data" / "example.vorlik.Sudoku.desktop.in"
        startup = re.search(r"^StartupWMClass=(.+)$", entry.read_text(), re.MULTILINE)
        self.assertIsNotNone(startup, f"{entry} names no StartupWMClass")
        with harness.Game(self.id()) as game:
            out = subprocess.run(["xprop", "-id", str(game.main), "WM_CLASS"], check=True,
                                 capture_output=True, text=True,
                                 env={**os.environ, "DISPLAY": game.display}).stdout
            # WM_CLASS(STRING) = "instance", "class": docks match the class.
            names = re.findall(r'"([^"]*)"', out)
            self.assertEqual(len(names), 2, out)
            self.assertEqual(names[1], startup.group(1).strip())


if __name__ == "__main__":
    harness.main()
