"""Printing as the player does it, in a real X server: a new game, Ctrl+D, and from the preview
a PDF through the real file dialog (Speichern, the PDF type picked in its list) and through the
real print dialog (printing to a PDF file), their buttons and lists found on the accessibility bus;
each PDF must hold title, level and exactly the board of the game. A PDF that cannot be written
brings a German warning. And a game without its template: Ctrl+D shows the error box (the
loader's English text), and the game goes on."""

import re
import shutil
import subprocess
import unittest
from pathlib import Path

import harness

# Where the template puts the grid: the printable area starts 20 mm from the left and 18 mm
# from the top of the A4 page; the grid's corner is at (8.5, 46) mm in it, cells are 17 mm.
PT_PER_MM = 72 / 25.4
GRID_LEFT_MM = 20 + 8.5
GRID_TOP_MM = 18 + 46
CELL_MM = 17


def pdf_text(path):
    return subprocess.run(["pdftotext", "-layout", str(path), "-"], capture_output=True, text=True,
                          check=True, timeout=30).stdout


def pdf_board(path):
    """The 81 cells of the PDF's grid, '.' for an empty cell, from the words' positions."""
    html = subprocess.run(["pdftotext", "-bbox", str(path), "-"], capture_output=True, text=True,
                          check=True, timeout=30).stdout
    cells = ["."] * 81
    for x0, y0, x1, y1, text in re.findall(
            r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', html):
        cx = (float(x0) + float(x1)) / 2 / PT_PER_MM - GRID_LEFT_MM
        cy = (float(y0) + float(y1)) / 2 / PT_PER_MM - GRID_TOP_MM
        if 0 <= cx < 9 * CELL_MM and 0 <= cy < 9 * CELL_MM:
            index = int(cy // CELL_MM) * 9 + int(cx // CELL_MM)
            if cells[index] != ".":
                raise AssertionError(f"two words in one cell of {path}: {cells[index]!r}, {text!r}")
            cells[index] = text
    return "".join(cells)


def new_game_and_preview(test, game):
    """Starts a new game, reads its board from the screen and opens the preview with Ctrl+D."""
    game.fill_row(row=1)
    game.press_button("Neues Spiel")
    board, _ = game.wait_board("a new puzzle", lambda b, r: b != "123456789" + "." * 72 and "." in b)
    test.assertEqual(len(board), 81)
    game.key(game.main, "ctrl+d")
    preview = game.wait_window("^Vorschau - VORLIK Sudoku$")
    return board, preview


def save_dialog_with_name(game, preview, name):
    """Clicks Speichern in the preview and types the name into the save dialog (the name field
    has the focus); returns the dialog."""
    game.click(*game.center(game.wait_object(preview, "push button", "^Speichern$")))
    dialog = game.wait_window("^Bericht speichern$")
    game.type_text(dialog, name)
    game.wait_object(dialog, "text", "^Dateiname:$", text=f"^{re.escape(name)}$")
    return dialog


def assert_pdf_shows(test, path, board):
    text = pdf_text(path)
    test.assertIn("VORLIK Sudoku", text)
    test.assertIn("Schwierigkeitsgrad: mittel", text)
    test.assertEqual(pdf_board(path), board)


class PrintTest(unittest.TestCase):
    def test_pdf_through_the_save_dialog(self):
        with harness.Game(self.id()) as game:
            board, preview = new_game_and_preview(self, game)
            # The name first, then the type from the list.
            dialog = save_dialog_with_name(game, preview, "puzzle")
            # The list of types opens on a click; Down and Return pick its second entry.
            types = game.wait_object(dialog, "combo box", r"^Vorbereiteter Bericht \(\*\.lrp\)$")
            game.click(*game.center(types))
            game.xdotool("key", "Down", "Return")
            game.wait_object(dialog, "combo box", r"^Adobe Acrobat PDF \(\*\.pdf\)$")
            game.key(dialog, "Return")
            game.wait_window_gone(dialog)
            # The dialog starts in the home folder (this home has no documents folder).
            written = game.wait_file(game.home / "puzzle.pdf")
            self.assertEqual(written.read_bytes()[:5], b"%PDF-")
            assert_pdf_shows(self, written, board)
            # No warning came up; the preview is still there and closes with Escape.
            self.assertEqual(game.windows("^Vorschau$"), [])
            game.key(preview, "Escape")
            game.wait_window_gone(preview)
            harness.assert_no_sanitizer_report(self, game)

    def test_pdf_through_the_print_dialog(self):
        with harness.Game(self.id()) as game:
            board, preview = new_game_and_preview(self, game)
            game.click(*game.center(game.wait_object(preview, "push button", "^Drucken$")))
            dialog = game.wait_window("^Drucken$")
            game.wait_object(dialog, "combo box", r"PDF")  # the printer chosen: a PDF file
            game.key(dialog, "Return")
            game.wait_window_gone(dialog)
            # Qt names the file after the document in the home folder, the working folder
            # not being inside it.
            written = game.wait_file(game.home / "VORLIK Sudoku.pdf")
            assert_pdf_shows(self, written, board)
            game.key(preview, "Escape")
            game.wait_window_gone(preview)
            harness.assert_no_sanitizer_report(self, game)

    def test_a_save_that_fails_warns_in_german(self):
        # A name in a folder that is not there: the dialog takes it, the file cannot be written.
        with harness.Game(self.id()) as game:
            _, preview = new_game_and_preview(self, game)
            dialog = save_dialog_with_name(game, preview, "fehlt/puzzle.pdf")
            game.key(dialog, "Return")
            game.wait_window_gone(dialog)
            box = game.wait_dialog("^Vorschau$")
            self.assertEqual(
                game.wait_text(box, "Fehler beim"),
                "Fehler beim Exportieren des Berichts: Die Datei kann nicht geschrieben werden: "
                f"Datei oder Ordner nicht gefunden ({game.home}/fehlt/puzzle.pdf)")
            game.key(box, "Return")
            game.wait_window_gone(box)
            self.assertFalse((game.home / "fehlt").exists())
            game.key(preview, "Escape")
            game.wait_window_gone(preview)
            harness.assert_no_sanitizer_report(self, game)

    def test_a_template_that_cannot_be_used_shows_the_error_and_the_game_goes_on(self):
        # The game looks for its template beside itself: a copy of it in a folder of its own
        # has none, or a broken one put beside it.
        alone = Path(harness.build_dir()) / "tests" / "e2e-print-alone"
        template = (harness.build_dir() / "bin" / "Sudoku.lrf").read_text(encoding="utf-8")
        cases = [
            ("no template", None,
             f"Error while loading report: File not found ({alone.resolve()}/Sudoku.lrf)"),
            ("a variable nobody answers", template.replace("[Fusszeile]", "[Fussnote]"),
             "Undefined symbol: Fussnote"),
        ]
        for case, text, expected in cases:
            with self.subTest(case):
                shutil.rmtree(alone, ignore_errors=True)
                alone.mkdir(parents=True)
                program = alone / "vorlik-sudoku"
                shutil.copy2(harness.build_dir() / "bin" / "vorlik-sudoku", program)
                if text is not None:
                    (alone / "Sudoku.lrf").write_text(text, encoding="utf-8")
                with harness.Game(self.id(), program=program) as game:
                    game.fill_row(row=1)
                    game.key(game.main, "ctrl+d")
                    box = game.wait_dialog("VORLIK Sudoku")
                    self.assertEqual(game.wait_text(box, expected.split(":")[0]), expected)
                    game.key(box, "Return")
                    game.wait_window_gone(box)
                    self.assertEqual(game.windows("^Vorschau"), [])
                    game.press_button("Neues Spiel")
                    game.wait_board("a new puzzle",
                                    lambda b, r: b != "123456789" + "." * 72 and "." in b)
                    harness.assert_no_sanitizer_report(self, game)
        shutil.rmtree(alone, ignore_errors=True)

if __name__ == "__main__":
    harness.main()
