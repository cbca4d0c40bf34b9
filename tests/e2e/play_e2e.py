"""A game played with the mouse and the keyboard in a real X server: entering digits, striking
marks, the check, new game, solve, repeat, and ending the game with Escape."""

import unittest

import harness


class PlayTest(unittest.TestCase):
    def test_mouse_entry_check_and_commands(self):
        with harness.Game(self.id()) as game:
            # The board starts empty and editable: the player types in a puzzle of their own.
            game.fill_row(row=1)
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
            # What the bus calls red is red on the screen.
            harness.wait_until("the two red cells on the screen", lambda: game.red_on_screen() == red)
            game.wait_status("Es sind nicht alle Zellen ausgefüllt!")

            # Ctrl+N: a new puzzle with no clashes, singles-solvable to one complete grid.
            game.key(game.main, "ctrl+n")
            puzzle, red = game.wait_board(
                "a new puzzle", lambda b, r: b[:9] != "123456789" and b.count(".") < 64)
            self.assertEqual(red, set())
            harness.wait_until("no red cell on the screen", lambda: game.red_on_screen() == set())
            self.assertEqual(harness.clashes(puzzle), set(), puzzle)
            solution = harness.solve_with_cli(puzzle)
            self.assertNotIn("X", solution, f"the puzzle read from the bus {puzzle}")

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
