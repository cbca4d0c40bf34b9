"""The booklet window as a teacher uses it, in a real X server, from the keyboard: the mix of
levels, the layouts, the title, the paper and the seed set with Alt and the mnemonics, the
preview opened (its page count heard on the bus) and the booklet saved as a PDF through the
real file dialog. The PDF holds every puzzle with its number and level and every solution, and
is byte for byte the PDF of the command-line pipeline for the same seed and options. A bad line
in a file of own puzzles is named in the window and nothing is written; a long booklet shows
its progress and Escape stops it, leaving nothing behind. The choices are there at the next
start."""

import os
import re
import subprocess
import unittest

import harness
from heftwindow import Heft

# The booklet's moment, pinned for the window and the pipeline alike.
EPOCH = "1700000000"
SEED = 2024

# The choices a teacher made last time: none of them is what this test picks.
LAST_TIME = """[General]
mixed=false
layout=1x1
solutions=false
solutionsLayout=2x2
title=Alte Klasse
paper=a4
ownPuzzles=false
ownFile=

[count]
leicht=3
mittel=5
schwer=0
sehr-schwer=0
"""

CONFIG = "vorlik-sudoku/raetselheft.conf"


def pdf_text(path):
    return subprocess.run(["pdftotext", "-layout", str(path), "-"], capture_output=True, text=True,
                          check=True, timeout=30).stdout


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", str(path)], capture_output=True, text=True, check=True,
                          timeout=30).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.MULTILINE).group(1))


def files_under(folder):
    """The files in a folder, without the window's own settings."""
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*")
                  if p.is_file() and ".config" not in p.relative_to(folder).parts)


class HeftTest(unittest.TestCase):
    def test_twelve_puzzles_through_the_preview_are_the_pipelines_pdf(self):
        with Heft(self.id(), env={"SOURCE_DATE_EPOCH": EPOCH}, config={CONFIG: LAST_TIME}) as heft:
            # Last time's choices are back.
            heft.wait_control("spin button", "(?i)^mittel:$", lambda n: n.get("value") == 5, "mittel at 5")
            heft.wait_control("text", "^Titel", lambda n: n.get("text") == "Alte Klasse", "the old title")
            heft.set_spin("l", "leicht", 0)
            heft.set_spin("m", "mittel", 0)
            heft.set_spin("s", "schwer", 6)
            heft.set_spin("r", "sehr schwer", 6)
            heft.wait_text(heft.main, "12 Rätsel")
            heft.choose("j", "^Rätsel je Seite", "2 × 3 (6 je Seite)")
            heft.set_check("g", "^Lösungen anhängen$", True)
            heft.choose("i", "^Lösungen je Seite", "3 × 4 (12 je Seite)")
            heft.choose("p", "^Papier", "A5")
            heft.set_text("t", "^Titel", "Klasse 4b")
            heft.set_text("w", "^Startwert", str(SEED))
            # Every control says what it is: its own name or the label beside it.
            for node in heft.objects(heft.main):
                if node["role"] in ("spin button", "combo box", "text", "check box", "push button"):
                    self.assertTrue(node["name"] and (node["role"] != "combo box" or node.get("labels")),
                                    f"unnamed control: {node}")

            heft.key(heft.main, "alt+v")
            preview = heft.wait_window("^Vorschau - Klasse 4b$", timeout=60)
            # 12 puzzles six a sheet, 12 solutions on one.
            heft.wait_text(preview, "Seite 1 von 3")
            heft.wait_control("progress bar", "^Fortschritt$", lambda n: n.get("value") == 1000,
                              "the progress at its end")
            heft.click(*heft.center(heft.wait_object(preview, "push button", "^Speichern$")))
            dialog = heft.wait_window("^Bericht speichern$")
            heft.type_text(dialog, "heft.pdf")
            heft.wait_object(dialog, "text", "^Dateiname:$", text="^heft.pdf$")
            heft.key(dialog, "Return")
            heft.wait_window_gone(dialog)
            written = heft.wait_file(heft.home / "heft.pdf")
            heft.key(preview, "Escape")
            heft.wait_window_gone(preview)

            self.assertEqual(pdf_pages(written), 3)
            text = pdf_text(written)
            for number in range(1, 13):
                level = "schwer" if number <= 6 else "sehr schwer"
                self.assertRegex(text, rf"Nr\. {number}\s+{level}\b")
                self.assertRegex(text, rf"Lösung {number}\b")
            self.assertIn("Klasse 4b", text)

            # The same booklet from the command line, in the window's own environment.
            env = heft.environment()
            cli = str(harness.build_dir() / "bin" / "vorlik-sudoku-cli")
            lines = b"".join(
                subprocess.run([cli, "generate", "--level", level, "--seed", str(SEED + index),
                                "--count", "6", "--with-level"], env=env, check=True,
                               capture_output=True, timeout=60).stdout
                for index, level in ((2, "schwer"), (3, "sehr-schwer")))
            pipeline = heft.tmp / "pipeline.pdf"
            subprocess.run([str(harness.build_dir() / "bin" / "vorlik-sudoku-print"), "--solutions",
                            "--solutions-layout", "3x4", "--layout", "2x3", "--paper", "a5",
                            "--title", "Klasse 4b", "-o", str(pipeline)],
                           input=lines, env=env, check=True, capture_output=True, timeout=60)
            self.assertTrue(written.read_bytes() == pipeline.read_bytes(),
                            "the window's PDF differs from the pipeline's")

            # Closed with Escape, the window keeps the choices for the next start.
            heft.key(heft.main, "Escape")
            self.assertEqual(heft.wait_exit(), 0)
            kept = (heft.home / ".config" / CONFIG).read_text()
            for line in ("\nschwer=6", "\nsehr-schwer=6", "\nleicht=0", "layout=2x3",
                         "solutions=true", "solutionsLayout=3x4", "title=Klasse 4b", "paper=a5"):
                self.assertIn(line, kept)
            harness.assert_no_sanitizer_report(self, heft)

    def test_a_bad_line_in_own_puzzles_is_named_and_nothing_is_written(self):
        with Heft(self.id()) as heft:
            cli = str(harness.build_dir() / "bin" / "vorlik-sudoku-cli")
            good = subprocess.run([cli, "generate", "--seed", "9", "--count", "2"], check=True,
                                  capture_output=True, text=True, timeout=60).stdout.splitlines()
            own = heft.home / "eigene.txt"
            own.write_text(f"{good[0]}\n{good[1][:80]}\n")
            heft.set_check("e", "^Eigene Rätsel aus einer Datei$", True)
            heft.set_text("d", "^Rätseldatei", str(own))
            before = files_under(heft.home)
            heft.key(heft.main, "alt+v")
            said = heft.wait_text(heft.main, "line 2")
            self.assertIn(f"{own}: line 2: ", said)
            heft.wait_text(heft.main, "fehlerhafte Zeilen")
            self.assertEqual(heft.windows("^Vorschau"), [])
            self.assertEqual(files_under(heft.home), before)
            self.assertEqual(files_under(heft.workdir), [])
            harness.assert_no_sanitizer_report(self, heft)

    def test_cancel_during_a_long_booklet_leaves_nothing(self):
        with Heft(self.id()) as heft:
            heft.set_spin("l", "leicht", 0)
            heft.set_spin("m", "mittel", 0)
            heft.set_spin("s", "schwer", 0)
            heft.set_spin("r", "sehr schwer", 2000)
            heft.set_check("g", "^Lösungen anhängen$", True)
            before = files_under(heft.home)
            # Return in a field starts the booklet, and the Escape right behind it reaches the
            # window while the worker is still drawing the first of the 2000 puzzles.
            heft.key(heft.main, "alt+r", "Return", "Escape")
            heft.wait_text(heft.main, "Abgebrochen; es wurde nichts gedruckt.")
            heft.wait_control("progress bar", "^Fortschritt$", lambda n: n.get("value") == 0,
                              "the progress back at 0")
            self.assertNotIn("enabled", heft.control("push button", "^Abbrechen$")["states"])
            self.assertIn("enabled", heft.control("push button", "^Vorschau")["states"])
            self.assertEqual(heft.windows("^Vorschau"), [])
            self.assertFalse(heft.exited())
            self.assertEqual(files_under(heft.home), before)
            self.assertEqual(files_under(heft.workdir), [])
            self.assertEqual([p for p in heft.tmp.rglob("*.pdf")], [])
            # Let run, the same booklet ends in the preview: 334 sheets of puzzles, 167 of
            # solutions.
            heft.key(heft.main, "alt+r", "Return")
            preview = heft.wait_window("^Vorschau - ", timeout=120)
            heft.wait_text(preview, "Seite 1 von 501")
            heft.wait_control("progress bar", "^Fortschritt$", lambda n: n.get("value") == 1000,
                              "the progress at its end")
            heft.key(preview, "Escape")
            heft.wait_window_gone(preview)
            harness.assert_no_sanitizer_report(self, heft)


    def test_whole_on_the_screen_at_scale_one_and_a_half_and_two(self):
        for scale in ("1.5", "2"):
            with self.subTest(scale=scale), Heft(f"{self.id()}_{scale}",
                                                 env={"QT_SCALE_FACTOR": scale}) as heft:
                x, y, w, h = heft.geometry(heft.main)
                self.assertTrue(0 <= x and 0 <= y and x + w <= harness.SCREEN_W
                                and y + h <= harness.SCREEN_H, f"window at {x},{y} {w}x{h}")
                # Every control lies inside the window and is shown (the bus tells places
                # in pixels divided by the scale).
                x, y, w, h = (v / float(scale) for v in (x, y, w, h))
                for node in heft.objects(heft.main, extents=True):
                    if node["role"] in ("spin button", "combo box", "text", "check box",
                                        "push button", "progress bar"):
                        self.assertIn("showing", node["states"], node)
                        cx, cy, cw, ch = node["extents"]
                        self.assertTrue(x - 1 <= cx and y - 1 <= cy and cx + cw <= x + w + 1
                                        and cy + ch <= y + h + 1,
                                        f"{node['name']!r} at {node['extents']} outside {x},{y} {w}x{h}")
                harness.assert_no_sanitizer_report(self, heft)


if __name__ == "__main__":
    harness.main()
