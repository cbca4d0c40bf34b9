"""A whole game with the keyboard alone, and the board as a screen reader hears it: every cell on
the accessibility bus with its place and its state, the focused cell among them."""

import unittest

import harness


def moves(start, target):
    """The keys that take the focus frame from one cell (row, col) to another: up or down to
    the row, Home, then right to the column."""
    (row, _), (to_row, to_col) = start, target
    vertical = ["Down"] * (to_row - row) if to_row > row else ["Up"] * (row - to_row)
    return vertical + ["Home"] + ["Right"] * (to_col - 1)


def wrong_digit(right):
    return "1" if right != "1" else "2"


def place(description):
    """The place a cell's description begins with: "Zeile 1, Spalte 2" of "Zeile 1, Spalte 2,
    vorgegeben"."""
    return ", ".join(description.split(", ")[:2])


class KeyboardTest(unittest.TestCase):
    def new_puzzle(self, game):
        game.key(game.main, "ctrl+n")
        puzzle, red = game.wait_board("a new puzzle", lambda b, r: b != "." * 81)
        self.assertEqual(red, set())
        solution = harness.solve_with_cli(puzzle)
        self.assertNotIn("X", solution, f"the puzzle heard on the bus {puzzle}")
        return puzzle, solution

    def tab_to_board(self, game):
        """Tabs from the focused button until the board has the focus; each Tab is waited for."""
        game.focus(game.main)
        before = game.poll_bus("the focused control", game.focused)
        for _ in range(12):
            game.xdotool("key", "Tab")

            def moved():
                now = game.focused()
                return now if now and now != before else None
            now = game.poll_bus("the focus to move on", moved)
            if now == ("table", "Spielfeld"):
                return
            before = now
        self.fail("twelve Tabs never reached the board")

    def wait_cell_focus(self, game, cell):
        game.poll_bus(f"the focus frame on {cell}", lambda: game.focused_cell() == cell)

    def test_a_whole_game_with_the_keyboard_alone(self):
        with harness.Game(self.id()) as game:
            puzzle, solution = self.new_puzzle(game)
            self.tab_to_board(game)
            self.wait_cell_focus(game, (1, 1))  # the first cell the first time

            # Arrows stop at the edges; Home and End go to the ends of the row.
            game.xdotool("key", "Down", "Down", "End", "Right")
            self.wait_cell_focus(game, (3, 9))
            game.xdotool("key", "Home", "Up")
            self.wait_cell_focus(game, (2, 1))
            at = (2, 1)

            empty = [i for i in range(81) if puzzle[i] == "."]
            # One mark struck with Ctrl+digit opens the cell; its description loses that mark.
            first = empty[0]
            cell, struck = (first // 9 + 1, first % 9 + 1), wrong_digit(solution[first])
            game.xdotool("key", *moves(at, cell), f"ctrl+{struck}")
            at = cell
            marks = " ".join(d for d in "123456789" if d != struck)
            game.poll_bus("the struck mark", lambda: (game.cells()[first]["name"],
                                                      game.cells()[first]["description"])
                          == ("leer", f"Zeile {cell[0]}, Spalte {cell[1]}, Hilfszahlen {marks}"))
            game.xdotool("key", f"KP_{solution[first]}")  # the keypad's digits write too
            game.wait_board("the first digit", lambda b, r: b[first] == solution[first])

            # A wrong digit, Delete, and the right one.
            second = empty[1]
            cell, wrong = (second // 9 + 1, second % 9 + 1), wrong_digit(solution[second])
            game.xdotool("key", *moves(at, cell), wrong)
            at = cell
            game.wait_board("the wrong digit", lambda b, r: b[second] == wrong)
            game.xdotool("key", "Delete")
            game.wait_board("the digit deleted", lambda b, r: b[second] == ".")
            game.xdotool("key", solution[second])
            game.wait_board("the second digit", lambda b, r: b[second] == solution[second])

            # The rest, row by row.
            keys = []
            for i in empty[2:]:
                cell = (i // 9 + 1, i % 9 + 1)
                keys += moves(at, cell) + [solution[i]]
                at = cell
            game.xdotool("key", "--delay", "20", *keys)
            game.wait_board("the board full", lambda b, r: "." not in b, timeout=60)
            board, red = game.read_board()
            self.assertEqual(board, solution)
            self.assertEqual(red, set())

            game.xdotool("key", "ctrl+p")
            game.wait_status("Bravo, alles richtig!")
            harness.assert_no_sanitizer_report(self, game)

    def test_a_screen_reader_hears_focus_moves_changes_and_the_status_line(self):
        with harness.Game(self.id()) as game:
            puzzle, solution = self.new_puzzle(game)
            game.listen("object:state-changed:focused", "object:property-change:accessible-description",
                        "object:property-change:accessible-name")
            self.tab_to_board(game)
            self.wait_cell_focus(game, (1, 1))
            game.xdotool("key", "Right")
            game.wait_event("the focus on the second cell announced", lambda e: (
                e["type"] == "object:state-changed:focused" and e["detail1"] == 1
                and e["role"] == "table cell" and place(e["description"]) == "Zeile 1, Spalte 2"))

            at = puzzle.index(".")
            cell = (at // 9 + 1, at % 9 + 1)
            wrong = wrong_digit(solution[at])
            game.xdotool("key", *moves((1, 2), cell), wrong)
            game.wait_event("the new digit announced", lambda e: (
                e["type"] == "object:property-change:accessible-name" and e["name"] == wrong
                and place(e["description"]) == f"Zeile {cell[0]}, Spalte {cell[1]}"))

            game.xdotool("key", "ctrl+p")
            game.wait_event("the status line announced", lambda e: (
                e["type"] == "object:property-change:accessible-name" and e["role"] == "status bar"
                and e["name"] == "Es sind nicht alle Zellen ausgefüllt!"))

            # A new game over a game: the cells whose state changes (givens come and go) are
            # told first, the sentence last; a reader flooded by the cells' news drops a
            # sentence that waits in its queue before them.
            before = game.cells()
            game.listen("object:property-change:accessible-description",
                        "object:state-changed:showing")
            game.xdotool("key", "ctrl+n")
            game.wait_board("the next puzzle", lambda b, r: b != game.parse_cells(before)[0])
            after = game.cells()
            changed = sum(b["description"] != a["description"] for b, a in zip(before, after))
            self.assertGreater(changed, 0)

            def cells_told(heard):
                return [i for i, e in enumerate(heard) if e["role"] == "table cell"]
            game.poll_bus(f"the news of the {changed} cells and the sentence", lambda: (
                len(cells_told(game.hear())) >= changed
                and any(e["role"] == "notification" for e in game.heard)))
            said = [i for i, e in enumerate(game.heard) if e["type"] == "object:state-changed:showing"
                    and e["role"] == "notification" and e["name"] == "Neues Spiel, mittel"]
            self.assertEqual(len(said), 1, game.heard)
            self.assertLess(max(cells_told(game.heard)), said[0], game.heard)
            harness.assert_no_sanitizer_report(self, game)

    def test_the_board_spoken_cell_by_cell(self):
        with harness.Game(self.id()) as game:
            puzzle, solution = self.new_puzzle(game)
            cells = game.cells()
            self.assertEqual([c["name"] for c in cells],
                             ["leer" if d == "." else d for d in puzzle])
            self.assertEqual({c["role"] for c in cells}, {"table cell"})
            self.assertEqual([c["description"] for c in cells],
                             [f"Zeile {i // 9 + 1}, Spalte {i % 9 + 1}"
                              + ("" if d == "." else ", vorgegeben") for i, d in enumerate(puzzle)])
            # What the bus says is what the screen shows: ink in exactly the cells with a digit.
            shot = game.screenshot()
            inked = "".join("x" if len(game.cell_ink(shot, r, c)[0]) > 20 else "."
                            for r in range(1, 10) for c in range(1, 10))
            self.assertEqual(inked, "".join("." if d == "." else "x" for d in puzzle))

            # Solved by the game, the board is the engine's solution of the puzzle heard on the
            # bus; the givens still say so, the rest their place alone.
            game.key(game.main, "ctrl+a")
            game.wait_board("the solved board", lambda b, r: "." not in b)
            solved = game.cells()
            self.assertEqual([c["name"] for c in solved], list(solution))
            self.assertEqual([c["description"] for c in solved],
                             [f"Zeile {i // 9 + 1}, Spalte {i % 9 + 1}"
                              + (", vorgegeben" if p != "." else "") for i, p in enumerate(puzzle)])

            # A clash found by the check: the red cells say "rot markiert", and are red.
            game.key(game.main, "ctrl+w")
            game.wait_board("the puzzle again", lambda b, r: b == puzzle)
            row, col, clash = next((i // 9 + 1, i % 9 + 1, d) for i in range(81) if puzzle[i] == "."
                                   for d in puzzle[9 * (i // 9):9 * (i // 9) + 9] if d != ".")
            game.enter_digit(row, col, int(clash))
            game.key(game.main, "ctrl+p")
            board, red = game.wait_board("the clash marked", lambda b, r: (row, col) in r)
            self.assertGreaterEqual(len(red), 2)
            self.assertTrue(all(board[9 * (r - 1) + c - 1] == clash for r, c in red), (board, red))
            for i, cell in enumerate(game.cells()):
                self.assertEqual("rot markiert" in cell["description"], (i // 9 + 1, i % 9 + 1) in red,
                                 cell)
            harness.wait_until("the same cells red on the screen", lambda: game.red_on_screen() == red)
            harness.assert_no_sanitizer_report(self, game)


if __name__ == "__main__":
    harness.main()
