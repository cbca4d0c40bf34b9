"""Printing on a real print server, as a player with a printer does: a private cupsd of the
test's own (private_cups.py) with a cups-pdf queue as the default printer, the game in German.
From the preview, Qt's print dialog sends the job; what the queue writes is rendered (CUPS'
filters turn the text into Type 3 glyphs) and compared, cell by cell, with the page the game's
own PDF export draws for the same board. A queue that refuses jobs, a server that went away and
a server that does not answer each end in a German word to the player, never in silence or in a
frozen game; the paper and orientation chosen in the dialog are the printed page's."""

import os
import re
import subprocess
import time
import unittest
from pathlib import Path

import harness
import print_e2e
from private_cups import PrivateCups

GERMAN = {"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8"}
A4_MM = (210.0, 297.0)
MM_PER_PT = 25.4 / 72
# The grid on the template's A4 page (see print_e2e.py) and the resolution of the comparison.
GRID_LEFT_MM = print_e2e.GRID_LEFT_MM
GRID_TOP_MM = print_e2e.GRID_TOP_MM
CELL_MM = print_e2e.CELL_MM
DPI = 100
# How long the game may wait for a print server that does not answer before the dialog opens.
SILENT_SERVER_BOUND_S = 3.0


def pdf_pages(path):
    """[(width_mm, height_mm)] of the PDF's pages as a viewer shows them (rotation applied)."""
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", "99", str(path)], capture_output=True,
                          text=True, check=True, timeout=30).stdout
    sizes = {int(n): (float(w) * MM_PER_PT, float(h) * MM_PER_PT)
             for n, w, h in re.findall(r"Page +(\d+) size: +([\d.]+) x ([\d.]+) pts", info)}
    rotations = {int(n): int(r) for n, r in re.findall(r"Page +(\d+) rot: +(\d+)", info)}
    pages = []
    for n in sorted(sizes):
        w, h = sizes[n]
        pages.append((h, w) if rotations.get(n, 0) % 180 else (w, h))
    return pages


def render(path, dpi, folder, name):
    """The first page in grey at `dpi`: (width, height, bytes)."""
    base = Path(folder) / name
    subprocess.run(["pdftoppm", "-f", "1", "-l", "1", "-r", f"{dpi:.4f}", "-gray", "-singlefile",
                    str(path), str(base)], check=True, timeout=60, capture_output=True)
    data = (base.parent / (base.name + ".pgm")).read_bytes()
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+255\s", data)
    return int(header[1]), int(header[2]), data[header.end():]


def cell_inks(image, scale_px_per_mm, origin_mm):
    """The ink of each of the 81 cells (inside, clear of the grid lines), each cropped to its
    own bounding box: a tuple of rows of booleans, or None for a cell without ink."""
    width, height, pixels = image
    inks = []
    inset = 2.5
    for index in range(81):
        row, column = divmod(index, 9)
        left = origin_mm[0] + GRID_LEFT_MM + column * CELL_MM + inset
        top = origin_mm[1] + GRID_TOP_MM + row * CELL_MM + inset
        x0, y0 = round(left * scale_px_per_mm), round(top * scale_px_per_mm)
        size = round((CELL_MM - 2 * inset) * scale_px_per_mm)
        ink = [(x, y) for y in range(y0, min(y0 + size, height)) for x in range(x0, min(x0 + size, width))
               if pixels[y * width + x] < 128]
        if not ink:
            inks.append(None)
            continue
        xs, ys = [p[0] for p in ink], [p[1] for p in ink]
        left_x, top_y = min(xs), min(ys)
        box = set((x - left_x, y - top_y) for x, y in ink)
        inks.append((max(xs) - left_x + 1, max(ys) - top_y + 1, frozenset(box)))
    return inks


def glyph_distance(a, b):
    """How far apart two cells' inks are: the share of pixels that differ once their boxes are
    laid on each other (1 for boxes of clearly different sizes)."""
    if abs(a[0] - b[0]) > 3 or abs(a[1] - b[1]) > 3:
        return 1.0
    return len(a[2] ^ b[2]) / len(a[2] | b[2])


def rotated(image, clockwise):
    """The grey image turned by a quarter."""
    width, height, pixels = image
    out = bytearray(width * height)
    for y in range(height):
        row = pixels[y * width:(y + 1) * width]
        for x in range(width):
            nx, ny = (height - 1 - y, x) if clockwise else (y, width - 1 - x)
            out[ny * height + nx] = row[x]
    return height, width, bytes(out)


def board_mismatches(printed, board, folder, turned=False):
    """Cells where the printed PDF's first page does not show `board`, read by comparing each
    cell with the cells of the game's own export of the same board: an empty cell must be
    empty, and a digit's ink must be nearest to that digit's ink in the export. The printed page
    may be any paper: the A4 page is scaled to fit it, centred. `turned`: the printed sheet
    holds the page turned by a quarter (a landscape page on a sheet the printer feeds upright);
    either way round counts."""
    reference = Path(folder) / "reference.pdf"
    subprocess.run([str(harness.build_dir() / "tests" / "vorlik_report_sample"),
                    str(harness.build_dir() / "bin" / "Sudoku.lrf"), str(reference), board],
                   check=True, timeout=60, capture_output=True,
                   env={**os.environ, "QT_QPA_PLATFORM": "offscreen", "XDG_RUNTIME_DIR": str(folder)})
    expected = cell_inks(render(reference, DPI, folder, "reference"), DPI / 25.4, (0, 0))
    digits = {board[i]: expected[i] for i in range(81) if board[i] != "."}
    paper = pdf_pages(printed)[0]
    if turned:
        paper = (paper[1], paper[0])
    scale = min(paper[0] / A4_MM[0], paper[1] / A4_MM[1])
    # Rendered so that the scaled page has the reference's pixels per millimetre.
    origin = ((paper[0] / scale - A4_MM[0]) / 2, (paper[1] / scale - A4_MM[1]) / 2)
    image = render(printed, DPI / scale, folder, "printed")
    best = None
    for picture in ([rotated(image, True), rotated(image, False)] if turned else [image]):
        got = cell_inks(picture, DPI / 25.4, origin)
        wrong = []
        for i in range(81):
            if got[i] is None or board[i] == ".":
                if (got[i] is None) != (board[i] == "."):
                    wrong.append(i)
            elif min(digits, key=lambda d: glyph_distance(got[i], digits[d])) != board[i]:
                wrong.append(i)
        if best is None or len(wrong) < len(best[0]):
            best = (wrong, got)
    return best


def open_print_dialog(game, preview):
    """Drucken in the preview; returns the print dialog once it has the queue PDF chosen."""
    game.click(*game.center(game.wait_object(preview, "push button", "^Drucken$")))
    dialog = game.wait_window("^Drucken$")
    game.wait_object(dialog, "combo box", "^PDF$")
    return dialog


class CupsTest(unittest.TestCase):
    def game(self, cups, name=""):
        return harness.Game(self.id() + name, env={**GERMAN, **cups.client_env()})

    def assert_prints_board(self, cups, board, paper_mm):
        """The queue's page is the paper `paper_mm` (a landscape one may come as the same sheet
        fed upright, with the page turned on it) and shows the board."""
        printed = cups.wait_pdf()
        pages = pdf_pages(printed)
        self.assertEqual(len(pages), 1)
        turned = paper_mm[0] > paper_mm[1] and pages[0][0] < pages[0][1]
        sheet = (pages[0][1], pages[0][0]) if turned else pages[0]
        self.assertAlmostEqual(sheet[0], paper_mm[0], delta=1.5)
        self.assertAlmostEqual(sheet[1], paper_mm[1], delta=1.5)
        mismatches, got = board_mismatches(printed, board, cups.root, turned)
        self.assertEqual(mismatches, [], f"cells that differ from the board {board}")
        # Not an empty page matching an empty board: the givens are there.
        self.assertEqual(sum(ink is not None for ink in got), sum(c != "." for c in board))
        return printed

    def test_the_job_reaches_the_default_printer_and_shows_the_board(self):
        with PrivateCups() as cups:
            cups.add_pdf_queue("PDF", default=True)
            with self.game(cups) as game:
                board, preview = print_e2e.new_game_and_preview(self, game)
                dialog = open_print_dialog(game, preview)
                game.key(dialog, "Return")
                game.wait_window_gone(dialog)
                self.assert_prints_board(cups, board, A4_MM)
                self.assertIn("PDF-1", cups.jobs("completed"))
                # No message came up; the preview stays until it is closed.
                self.assertEqual(game.windows("^Vorschau$"), [])
                game.key(preview, "Escape")
                game.wait_window_gone(preview)
                harness.assert_no_sanitizer_report(self, game)

    def test_a_refused_job_is_said_in_german_and_can_be_printed_again(self):
        with PrivateCups() as cups:
            cups.add_pdf_queue("PDF", default=True)
            cups.reject("PDF")
            with self.game(cups) as game:
                board, preview = print_e2e.new_game_and_preview(self, game)
                dialog = open_print_dialog(game, preview)
                game.key(dialog, "Return")
                game.wait_window_gone(dialog)
                box = game.wait_dialog("^Vorschau$")
                self.assertEqual(game.wait_text(box, "Fehler beim"),
                                 "Fehler beim Drucken auf „PDF“: Der Drucker nimmt keine Aufträge an")
                game.key(box, "Return")
                game.wait_window_gone(box)
                self.assertEqual(cups.pdfs(), [])
                # The queue takes jobs again; the preview is still there, and the same print
                # goes through.
                cups.check("cupsaccept", "PDF")
                dialog = open_print_dialog(game, preview)
                game.key(dialog, "Return")
                game.wait_window_gone(dialog)
                self.assert_prints_board(cups, board, A4_MM)
                game.key(preview, "Escape")
                game.wait_window_gone(preview)
                harness.assert_no_sanitizer_report(self, game)

    def test_a_server_that_went_away_is_said_in_german(self):
        with PrivateCups() as cups:
            cups.add_pdf_queue("PDF", default=True)
            with self.game(cups) as game:
                _, preview = print_e2e.new_game_and_preview(self, game)
                dialog = open_print_dialog(game, preview)
                cups.close()  # the server ends while the dialog is open
                game.key(dialog, "Return")
                game.wait_window_gone(dialog)
                box = game.wait_dialog("^Vorschau$")
                self.assertRegex(game.wait_text(box, "Fehler beim"),
                                 r"^Fehler beim Drucken auf „PDF“: Der Druckserver ist nicht erreichbar \(.+\)$")
                game.key(box, "Return")
                game.wait_window_gone(box)
                # The preview goes on: the page can still be saved as a PDF.
                dialog = print_e2e.save_dialog_with_name(game, preview, "puzzle.pdf")
                game.key(dialog, "Return")
                game.wait_window_gone(dialog)
                game.wait_file(game.home / "puzzle.pdf")
                game.key(preview, "Escape")
                game.wait_window_gone(preview)
                harness.assert_no_sanitizer_report(self, game)

    def test_a_server_that_does_not_answer_never_freezes_the_game(self):
        with PrivateCups() as cups:
            cups.add_pdf_queue("PDF", default=True)
            with self.game(cups) as game:
                _, preview = print_e2e.new_game_and_preview(self, game)
                button = game.wait_object(preview, "push button", "^Drucken$")
                cups.stop()
                clicked = time.monotonic()
                game.click(*game.center(button))
                # While the game waits for the server, its windows answer the bus: the answer
                # comes before the wait is over, which a game blocked on the server could not give.
                self.assertIn("Seite 1 von 1", " ".join(game.texts(preview)))
                answered = time.monotonic() - clicked
                dialog = game.wait_window("^Drucken$", timeout=SILENT_SERVER_BOUND_S + 10)
                opened = time.monotonic() - clicked
                print(f"cups_e2e: the bus answered {answered:.2f} s and the dialog opened "
                      f"{opened:.2f} s after the click", flush=True)
                self.assertLess(answered, SILENT_SERVER_BOUND_S)
                self.assertLess(opened, SILENT_SERVER_BOUND_S + 2.0)
                game.wait_text(dialog, "Der Druckserver antwortet nicht. Drucken ist nur in eine "
                                       "PDF-Datei möglich.")
                # What can be reached: printing into a PDF file.
                game.wait_object(dialog, "combo box", "PDF-Datei")
                game.key(dialog, "Return")
                game.wait_window_gone(dialog)
                game.wait_file(game.home / "VORLIK Sudoku.pdf")
                self.assertEqual(cups.pdfs(), [])
                cups.resume()
                game.key(preview, "Escape")
                game.wait_window_gone(preview)
                harness.assert_no_sanitizer_report(self, game)

    def test_the_paper_and_orientation_chosen_are_the_printed_page(self):
        # (case, paper picked in the dialog's properties or None, landscape, page in mm)
        cases = [("A5", "A5", False, (148.0, 210.0)),
                 ("A4 quer", "A4", True, (297.0, 210.0))]
        with PrivateCups() as cups:
            cups.add_pdf_queue("PDF", default=True)
            with self.game(cups) as game:
                board, preview = print_e2e.new_game_and_preview(self, game)
                for case, paper, landscape, page_mm in cases:
                    with self.subTest(case):
                        dialog = open_print_dialog(game, preview)
                        game.click(*game.center(game.wait_object(dialog, "push button", "^Eigenschaften$")))
                        properties = game.wait_window("^Druckereigenschaften$")
                        if paper:
                            game.click(*game.center(game.wait_object(properties, "combo box", "^A[345]$")))
                            game.xdotool("type", "--delay", "50", paper)
                            game.xdotool("key", "Return")
                            game.wait_object(properties, "combo box", f"^{paper}$")
                        if landscape:
                            game.click(*game.center(game.wait_object(properties, "radio button", "^Querformat$")))
                            game.wait_object(properties, "radio button", "^Querformat$",
                                             states=("showing", "checked"))
                        game.key(properties, "Return")
                        game.wait_window_gone(properties)
                        # The focus is back on "Eigenschaften", which Return would open again.
                        game.click(*game.center(game.wait_object(dialog, "push button", "^Drucken$")))
                        game.wait_window_gone(dialog)
                        printed = self.assert_prints_board(cups, board, page_mm)
                        printed.unlink()
                game.key(preview, "Escape")
                game.wait_window_gone(preview)
                harness.assert_no_sanitizer_report(self, game)

    def test_the_booklet_piped_to_lpr_prints_or_says_why_not(self):
        # The README's pipe, vorlik-sudoku-print ... -o - | lpr, on a queue that takes the job
        # and on one that refuses it: the job completes, or lpr says why and the pipe fails.
        puzzles = "\n".join([".....2.9.17.....64...56.12.369.14...7.49..8....1........36.148...7.....2.5.7.8..1"] * 2)
        for case, refuse in (("takes the job", False), ("refuses it", True)):
            with self.subTest(case), PrivateCups() as cups:
                cups.add_pdf_queue("PDF", default=True)
                if refuse:
                    cups.reject("PDF")
                source = cups.root / "puzzles.txt"
                source.write_text(puzzles + "\n")
                env = {**os.environ, **cups.client_env(), "LC_ALL": "C.UTF-8",
                       "CUPS_SERVERROOT": str(cups.root / "client")}
                booklet = subprocess.Popen([str(harness.build_dir() / "bin" / "vorlik-sudoku-print"),
                                            "-o", "-", str(source)],
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
                lpr = subprocess.run(["lpr"], stdin=booklet.stdout, capture_output=True, text=True,
                                     env=env, timeout=60)
                booklet.stdout.close()
                booklet_status = booklet.wait(timeout=60)
                booklet.stderr.close()
                if refuse:
                    self.assertNotEqual(lpr.returncode, 0)
                    self.assertIn("not accepting jobs", lpr.stderr)
                    self.assertNotEqual((booklet_status, lpr.returncode), (0, 0))
                    self.assertEqual(cups.pdfs(), [])
                else:
                    self.assertEqual((booklet_status, lpr.returncode, lpr.stderr), (0, 0, ""))
                    printed = cups.wait_pdf()
                    self.assertEqual([(round(w), round(h)) for w, h in pdf_pages(printed)], [(210, 297)] * 2)


if __name__ == "__main__":
    unittest.main()
