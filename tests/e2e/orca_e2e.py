"""A blind player's whole game, heard through the real screen reader: Orca with its first-start
defaults, German, speaking through speech-dispatcher and espeak-ng, on the test's own X server and
session bus. Every key waits for what Orca says to it before the next one is pressed (Qt hands each
key to the bus first, which is slow on a busy machine), and the sentences are checked step by step:
the commands that reset the board, the menus, arriving on the board, every move (a change of row
names the one cell the cursor enters), "where am I", flat review (the board's digits row by row),
each change on the focused cell, the check's verdicts and the status line.

The whole game is written to <build>/tests/e2e-artifacts/orca_transcript.txt: key, then what Orca
said."""

import re
import unittest

import harness
import orca_session

TIMEOUT = 40.0
# The hints of the buttons and menu items Orca says after their names, a moment later on a busy
# machine: one may come after the next key, and counts as nothing said to that key.
HINTS = {"Generiert ein neues Spiel", "Startet das gerade gespielte Spiel neu",
         "Zeigt die richtige Lösung an", "Prüft die eingetragenen Zahlen auf Richtigkeit",
         "Zeigt ein Fenster mit den Regel eines Sudoku", "Beendet das Programm"}


def plain(sentence):
    """A sentence without the full stop Orca puts after a phrase."""
    return sentence[:-1] if sentence.endswith(".") else sentence


def place(row, col):
    return f"Zeile {row}, Spalte {col}"


class OrcaTest(unittest.TestCase):
    def press(self, game, key, expected, exact=False):
        """Presses a key and waits until Orca has said the sentences `expected` (in this order,
        each a string or a compiled pattern); returns what it said. `exact`: it said nothing
        else (its echo of the key aside)."""
        orca = game.orca
        mark = orca.mark()
        # A chord is pressed a key at a time, each after Orca has echoed the one before: Qt
        # hands every key to the bus and waits for the reader, and where that wait runs out on a
        # busy machine, Qt delivers the key late, after the Ctrl's release.
        *modifiers, last = key.split("+") if len(key) > 1 else [key]
        for held, modifier in enumerate(modifiers, start=1):
            game.xdotool("keydown", modifier)
            harness.wait_until(f"Orca to echo {modifier}",
                               lambda: sum(u.key_echo for u in orca.said(mark)) >= held, TIMEOUT)
        game.xdotool("key", last)

        def matches(sentence, wanted):
            if isinstance(wanted, re.Pattern):
                return wanted.fullmatch(plain(sentence)) is not None
            return plain(sentence) == plain(wanted)

        def heard():
            said = orca.sentences(mark)
            position = 0
            for sentence in said:
                if position < len(expected) and matches(sentence, expected[position]):
                    position += 1
            return said if position == len(expected) else None

        try:
            said = harness.wait_until(f"Orca to say {expected} after {key}", heard, TIMEOUT)
        except harness.E2EError as error:
            raise AssertionError(f"{error}; Orca said {orca.sentences(mark)}") from None
        finally:
            for modifier in reversed(modifiers):
                game.xdotool("keyup", modifier)
        self.transcript.append((key, said))
        if exact:
            hints = [h for h in expected if isinstance(h, str) and plain(h) in HINTS]
            counted = [x for x in said if plain(x) not in HINTS] + hints
            self.assertEqual(len(counted), len(expected), f"after {key} Orca said {said}")
        # Orca got nothing else it could not speak. (Qt 6.4's description event of a changed
        # cell carries the cell, not its text, while the game says the change itself; Qt's combo
        # box sends Orca nothing once.)
        rejected = [line for line in orca.problems(mark)
                    if "'[table cell | " not in line and not line.endswith("'None'")]
        self.assertEqual(rejected, [], f"Orca could not speak what it got after {key}")
        return said

    def where_am_i(self, game, row, col, puzzle, cell):
        """Orca's "where am I" (KP_Enter) names the cell once as well; asked once in a game, on a
        given, because Qt hands the key on to the board as Enter when Orca is slow to take it."""
        if self.asked_where or puzzle[(row - 1) * 9 + col - 1] == ".":
            return
        self.asked_where = True
        self.press(game, "KP_Enter", ["Tabelle", "Tabellenzelle", *cell(row, col)], exact=True)

    def test_a_whole_game_heard_with_orca(self):
        self.transcript = []
        self.asked_where = False
        try:
            self.play()
        finally:
            folder = harness.build_dir() / "tests" / "e2e-artifacts"
            folder.mkdir(parents=True, exist_ok=True)
            with open(folder / "orca_transcript.txt", "w") as out:
                for key, said in self.transcript:
                    out.write(f"{key}\t{' | '.join(said)}\n")

    def play(self):
        with orca_session.OrcaGame(self.id()) as game:
            orca = game.orca
            game.focus(game.main)
            # The window's first focus, with the button's description: nothing of it is left
            # to be said after the first key.
            orca.wait_said(0, ["Neues Spiel Druckknopf.", "Generiert ein neues Spiel."],
                           timeout=TIMEOUT)

            # The commands that reset the board are announced: a new game with its level.
            self.press(game, "ctrl+f", ["Felder geleert"], exact=True)
            self.press(game, "ctrl+n", ["Neues Spiel, mittel"], exact=True)
            puzzle, _ = game.wait_board("the new puzzle", lambda b, r: b != "." * 81)
            solution = harness.solve_with_cli(puzzle)
            self.assertNotIn("X", solution)
            shown = list(puzzle)
            self.press(game, "ctrl+w", ["Spiel wiederholt"], exact=True)
            self.press(game, "ctrl+p", ["Es sind nicht alle Zellen ausgefüllt!"], exact=True)

            # The menus: F10 opens the menu bar, an item says its shortcut, and moving over to
            # the next menu says that menu's title; Down reaches its first item.
            self.press(game, "F10", ["Sudoku"], exact=True)
            self.press(game, "Down", ["Neues Spiel Strg+N", "Generiert ein neues Spiel."])
            self.press(game, "Right", ["Hilfe"], exact=True)
            self.press(game, "Down", ["Wie geht Sudoku Strg+W"])
            self.press(game, "Left", ["Sudoku"], exact=True)
            game.xdotool("key", "Escape")  # the menu closes, its title keeps the focus
            game.wait_menu("Sudoku", False)
            self.transcript.append(("Escape", []))
            self.press(game, "Escape", ["Neues Spiel Druckknopf."])

            def cell(row, col):
                """What Orca says of a cell: what it shows, then its place and state."""
                digit = shown[(row - 1) * 9 + col - 1]
                given = puzzle[(row - 1) * 9 + col - 1] != "."
                return ["leer" if digit == "." else digit,
                        place(row, col) + (", vorgegeben" if given else "")]

            def line(row):
                """A row of the board in Orca's flat review: the cells' digits, left to right."""
                return " ".join("leer" if d == "." else d for d in shown[(row - 1) * 9:row * 9])

            # Tab through the header onto the board: the reader ends on the focused cell.
            self.press(game, "Tab", ["Wiederholen Druckknopf."])
            self.press(game, "Tab", ["Aufloesen Druckknopf."])
            self.press(game, "Tab", ["mittel Kombinationsfeld."])
            self.press(game, "Tab", cell(1, 1), exact=True)
            # Back onto the board with Shift+Tab, and from the menu bar: the cell again.
            self.press(game, "Tab", ["Prüfen Druckknopf."])
            self.press(game, "shift+Tab", cell(1, 1), exact=True)
            self.press(game, "F10", ["Sudoku"], exact=True)
            game.xdotool("key", "Escape")
            game.wait_menu("Sudoku", False)
            self.transcript.append(("Escape", []))
            self.press(game, "Escape", cell(1, 1), exact=True)

            # Flat review (the keypad's 8 and 9) reads the board's digits row by row.
            self.press(game, "KP_Up", [line(1)], exact=True)
            self.press(game, "KP_Page_Up", [line(2)], exact=True)
            self.press(game, "KP_Subtract", ["Die Übersicht wird verlassen"], exact=True)

            empty = [i for i in range(81) if puzzle[i] == "."]
            last = empty[-1]
            for index in range(81):
                row, col = index // 9 + 1, index % 9 + 1
                if index == 0:
                    pass  # the cell the Tab arrived on
                elif col == 1:
                    # Another row: the one position and its content, no other cell of the row.
                    self.press(game, "Down", cell(row, 9), exact=True)
                    self.where_am_i(game, row, 9, puzzle, cell)
                    self.press(game, "Home", cell(row, 1), exact=True)
                    self.where_am_i(game, row, 1, puzzle, cell)
                else:
                    # Within the row: exactly the content and the position, once.
                    self.press(game, "Right", cell(row, col), exact=True)
                if puzzle[index] != ".":
                    continue
                right = solution[index]
                if index != last:
                    self.press(game, right, [right], exact=True)
                    shown[index] = right
                    continue
                # The last empty cell: opened, a mark struck and restored (they sound different),
                # closed; a wrong digit, Delete, the wrong digit again for the check.
                wrong = "1" if right != "1" else "2"
                self.press(game, "space", ["leer, Hilfszahlen 1 2 3 4 5 6 7 8 9"], exact=True)
                self.press(game, f"ctrl+{wrong}", [f"Hilfszahl {wrong} gestrichen"], exact=True)
                self.press(game, f"ctrl+{wrong}", [f"Hilfszahl {wrong} wieder da"], exact=True)
                self.press(game, "space", ["leer"], exact=True)
                self.press(game, wrong, [wrong], exact=True)
                self.press(game, "Delete", [re.compile(r"leer, Hilfszahlen( \d)+")], exact=True)
                self.press(game, wrong, [wrong], exact=True)
                break  # the cells after it are givens: the board is full, the cursor stays here

            # The check's verdict is spoken at once: the clash, then the whole board right.
            self.press(game, "ctrl+p", [re.compile(r"\d+ Fehler gefunden!")], exact=True)
            self.assertRegex(game.status(), r"^\d+ Fehler gefunden!$")  # the label as designed
            self.press(game, "Delete", [re.compile(r"leer, Hilfszahlen( \d)+")], exact=True)
            right = solution[last]
            self.press(game, right, [right], exact=True)
            self.press(game, "ctrl+p", ["Bravo, alles richtig!"], exact=True)
            self.assertEqual(game.status(), "Bravo, alles richtig!")

            self.assertTrue(self.asked_where, "no given after a change of row to ask on")

            # Flat review reads the row as it is now, the digits the player wrote among them, and
            # a move names the cell's digit as it is now.
            row, col = last // 9 + 1, last % 9 + 1
            shown[last] = right
            self.press(game, "KP_Up", [line(row)], exact=True)
            self.press(game, "KP_Subtract", ["Die Übersicht wird verlassen"], exact=True)
            if col > 1:
                self.press(game, "Left", cell(row, col - 1), exact=True)
                self.press(game, "Right", cell(row, col), exact=True)

            # Orca's "read status bar" (Orca+KP_Enter, twice) finds the status line.
            mark = orca.mark()
            game.xdotool("key", "Insert+KP_Enter", "Insert+KP_Enter")
            orca.wait_said(mark, ["Bravo, alles richtig! Statusleiste."], timeout=TIMEOUT)
            self.transcript.append(("Insert+KP_Enter Insert+KP_Enter", orca.sentences(mark)))

            # The commands on a full board, each changing many cells at once, are heard all the
            # same; the solve command's verdicts: on a solvable puzzle, and on a board of the
            # player's own with one digit twice in a row.
            self.press(game, "ctrl+n", ["Neues Spiel, mittel"], exact=True)
            self.press(game, "ctrl+a", ["Fertig."], exact=True)
            self.press(game, "ctrl+w", ["Spiel wiederholt"], exact=True)
            self.press(game, "ctrl+a", ["Fertig."], exact=True)
            self.press(game, "ctrl+f", ["Felder geleert"], exact=True)
            neighbour, there = (col - 1, "Left") if col > 1 else (col + 1, "Right")
            self.press(game, "5", ["5"], exact=True)
            self.press(game, there, ["leer", place(row, neighbour)], exact=True)
            self.press(game, "5", ["5"], exact=True)
            self.press(game, "ctrl+a", ["Es existiert keine gültige Lösung."], exact=True)
            self.assertEqual(game.status(), "Es existiert keine gültige Lösung.")

            # Escape still ends the game at once.
            game.key(game.main, "Escape")
            self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    harness.main()
