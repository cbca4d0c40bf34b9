"""The menus, shortcuts, F1 and the small windows, driven with real keys and clicks: what each
command does on the board, which programs the help commands start, and the error box of a
missing help file."""

import unittest

import harness


class MenuTest(unittest.TestCase):
    def test_game_commands_from_menu_and_shortcuts(self):
        with harness.Game(self.id()) as game:
            game.fill_row(row=9)
            # Ctrl+F clears the board.
            game.key(game.main, "ctrl+f")
            game.wait_board("an empty board", lambda b, r: b == "." * 81)

            # "Sudoku" > "Neues Spiel" through the access keys.
            game.key(game.main, "alt+s")
            game.xdotool("key", "n")
            puzzle, _ = game.wait_board("a new puzzle", lambda b, r: b != "." * 81)

            game.key(game.main, "ctrl+a")
            solved, _ = game.wait_board("the solved board", lambda b, r: "." not in b)
            self.assertTrue(all(p in (".", s) for p, s in zip(puzzle, solved)))

            # Ctrl+W repeats the game (the rules window, which shows the same shortcut, stays shut).
            game.key(game.main, "ctrl+w")
            game.wait_board("the puzzle again", lambda b, r: b == puzzle)
            self.assertEqual(game.windows("^Spielregel$"), [])

            # Ctrl+P checks: a clashing entry turns red. Rows without any given occur, so the
            # open cell is one whose row holds a digit to repeat.
            row, col, clash = next((i // 9, i % 9, d) for i in range(81) if puzzle[i] == "."
                                   for d in puzzle[9 * (i // 9):9 * (i // 9) + 9] if d != ".")
            game.enter_digit(row + 1, col + 1, int(clash))
            game.key(game.main, "ctrl+p")
            board, red = game.wait_board("the clash marked", lambda b, r: (row + 1, col + 1) in r)
            self.assertGreaterEqual(len(red), 2)
            self.assertTrue(all(board[9 * (r - 1) + c - 1] == clash for r, c in red), (board, red))

            # Ctrl+E ends the game without a question.
            game.key(game.main, "ctrl+e")
            self.assertEqual(game.wait_exit(), 0)
            harness.assert_no_sanitizer_report(self, game)

    def test_help_manual_and_f1_start_their_programs(self):
        with harness.Game(self.id()) as game:
            workdir = f"[cwd={game.workdir}]"
            game.key(game.main, "ctrl+h")
            self.assertEqual(game.wait_started("xchm"), ["xchm", "--contextid=1", "sudoku.chm", workdir])

            # F1 answers for the focused control: a button 25, the difficulty box 26; Shift+F1 too.
            game.key(game.main, "F1")
            harness.wait_until("F1 on a button", lambda: len(game.started()) == 2)
            self.assertEqual(game.started()[-1][1], "--contextid=25")
            for _ in range(3):  # Neues Spiel -> Wiederholen -> Aufloesen -> the difficulty box
                game.xdotool("key", "Tab")
            game.key(game.main, "shift+F1")
            harness.wait_until("F1 on the difficulty box", lambda: len(game.started()) == 3)
            self.assertEqual(game.started()[-1][1], "--contextid=26")

            # "Hilfe" > "Handbuch" hands the manual to the desktop's opener.
            game.key(game.main, "alt+h")
            game.xdotool("key", "b")
            opened = game.wait_started("xdg-open")
            self.assertEqual(opened[1], f"file://{game.workdir}/handbuch.pdf")
            harness.assert_no_sanitizer_report(self, game)

    def test_info_and_rules_windows(self):
        with harness.Game(self.id()) as game:
            game.key(game.main, "ctrl+i")
            info = game.wait_window("^Info$")
            self.assertEqual(game.wait_text(info, "VORLIK Sudoku 4.1"), "VORLIK Sudoku 4.1")
            # The links are clicked where the bus says they are.
            game.click(*game.center(game.wait_object(info, None, r"https://vorlik\.example$")))
            self.assertEqual(game.wait_started("xdg-open")[1], "https://vorlik.example")
            game.click(*game.center(game.wait_object(info, None, r"sudoku@vorlik\.example$")))
            harness.wait_until("the mail link opened", lambda: len(game.started()) == 2)
            self.assertEqual(game.started()[-1][1], "mailto:sudoku@vorlik.example")
            # Without the mouse: Tab from "Schließen" to the web link, Enter opens it.
            game.key(info, "Tab")
            game.wait_object(info, None, r"https://vorlik\.example$", states=("focused",))
            game.xdotool("key", "Return")
            harness.wait_until("the web link opened with Enter", lambda: len(game.started()) == 3)
            self.assertEqual(game.started()[-1][1], "https://vorlik.example")
            game.xdotool("key", "shift+Tab")
            game.wait_object(info, "push button", "^Schließen$", states=("focused",))
            game.xdotool("key", "Return")  # "Schließen" is the default button
            game.wait_window_gone(info)

            # The rules window opens only from its menu item.
            game.key(game.main, "alt+h")
            game.xdotool("key", "w")
            rules = game.wait_window("^Spielregel$")
            game.wait_text(rules, "Das Spielfeld eines Sudoku ist ein Quadrat aus 3 × 3 Blöcken")
            game.click(*game.center(game.wait_object(rules, "push button", "^Schließen$")))
            game.wait_window_gone(rules)

            # The board takes input again once the windows are closed.
            game.fill_row(row=1)
            harness.assert_no_sanitizer_report(self, game)

    def test_missing_help_file_shows_the_error_box_and_the_game_goes_on(self):
        with harness.Game(self.id(), workdir_files=False) as game:
            game.key(game.main, "F1")
            box = game.wait_dialog("^VORLIK Sudoku$")
            self.assertEqual(game.wait_text(box, "Cannot Open Helpfile"),
                             "Cannot Open Helpfile sudoku.chm Context 25")
            self.assertEqual(game.started(), [])
            game.key(box, "Return")
            game.wait_window_gone(box)
            game.fill_row(row=1)
            harness.assert_no_sanitizer_report(self, game)

    def test_manual_on_a_desktop_without_openers_stays_silent(self):
        with harness.Game(self.id(), desktop_openers=False) as game:
            game.key(game.main, "ctrl+b")
            game.fill_row(row=1)  # handlers run in turn: the manual command has ended
            self.assertEqual(game.started(), [])
            self.assertEqual(game.stderr_text(), "")


if __name__ == "__main__":
    harness.main()
