"""A game played with the mouse and the keyboard in a real X server: entering digits, striking
marks, the check, new game, solve, repeat, and ending the game with Escape."""

import subprocess
import unittest

import harness


def solve_with_cli(board):
    """The board after the solve passes of the command-line tool (the same engine)."""
    cli = harness.build_dir() / "bin" / "vorlik-sudoku-cli"
    out = subprocess.run([str(cli), "solve"], input=board + "\n", capture_output=True, text=True,
                         check=True, timeout=30).stdout
    return out.split("\t")[0]


def clashes(board):
    """Cells (row, col) that share a digit with another cell of their row, column or block."""
    units = []
    for i in range(9):
        units.append([(i, c) for c in range(9)])
        units.append([(r, i) for r in range(9)])
        units.append([(3 * (i // 3) + r, 3 * (i % 3) + c) for r in range(3) for c in range(3)])
    found = set()
    for unit in units:
        for a in unit:
            for b in unit:
                if a < b and board[9 * a[0] + a[1]] != "." and board[9 * a[0] + a[1]] == board[9 * b[0] + b[1]]:
                    found |= {(a[0] + 1, a[1] + 1), (b[0] + 1, b[1] + 1)}
    return found


class PlayTest(unittest.TestCase):
    def test_mouse_entry_check_and_commands(self):
        with harness.Game(self.id()) as game:
            # The board starts empty and editable: the player types in a puzzle of their own.
            game.learn_digits(row=1)
            board, red = game.read_board()
            self.assertEqual(board, "123456789" + "." * 72)
            self.assertEqual(red, set())

            # A struck mark disappears from an open cell and comes back with a second click.
            game.open_cell(5, 5)
            x, y = game.cell_panel(5, 5)
            game.toggle_mark(5, 5, 5)

            def mark_ink(shot, digit):
                mx = x + harness.MARK_SIZE * ((digit - 1) % 3)
                my = y + harness.MARK_SIZE * ((digit - 1) // 3)
                return len(harness.ink_of(shot.region(mx + 1, my + 1, 13, 13))[0])
            harness.wait_until("mark 5 struck out", lambda: mark_ink(game.screenshot(), 5) == 0)
            shot = game.last_shot
            self.assertTrue(all(mark_ink(shot, d) > 0 for d in (1, 2, 3, 4, 6, 7, 8, 9)))
            game.toggle_mark(5, 5, 5)
            harness.wait_until("all nine marks shown again",
                               lambda: all(mark_ink(game.screenshot(), d) > 0 for d in range(1, 10)))
            game.commit_mark(5, 5, 7)

            # Two 1s in the first block: the check colours both red.
            game.enter_digit(2, 2, 1)
            game.wait_board("the two new digits", lambda b, r: b[40] == "7" and b[10] == "1")
            game.press_button("Pruefen")
            _, red = game.wait_board("the clash marked red", lambda b, r: bool(r))
            self.assertEqual(red, {(1, 1), (2, 2)})
            game.wait_status("Es sind nicht alle Zellen ausgefüllt!")

            # Ctrl+N: a new puzzle with no clashes, singles-solvable to one complete grid.
            game.key(game.main, "ctrl+n")
            puzzle, red = game.wait_board(
                "a new puzzle", lambda b, r: b[:9] != "123456789" and b.count(".") < 64)
            self.assertEqual(red, set())
            self.assertEqual(clashes(puzzle), set(), puzzle)
            solution = solve_with_cli(puzzle)
            self.assertNotIn("X", solution, f"the puzzle read from the screen {puzzle}")

            # "Aufloesen" fills the board with that solution.
            game.press_button("Aufloesen")
            solved, red = game.wait_board("the solved board", lambda b, r: "." not in b)
            self.assertEqual(solved, solution)
            self.assertEqual(red, set())
            game.wait_status("Fertig.")
            game.press_button("Pruefen")
            game.wait_status("Bravo, alles richtig!")

            # "Wiederholen" brings the puzzle back as it was generated.
            game.press_button("Wiederholen")
            again, _ = game.wait_board("the puzzle again", lambda b, r: "." in b)
            self.assertEqual(again, puzzle)

            # Escape ends the game at once, without a question.
            game.key(game.main, "Escape")
            self.assertEqual(game.wait_exit(), 0)
            harness.assert_no_sanitizer_report(self, game)


if __name__ == "__main__":
    harness.main()
