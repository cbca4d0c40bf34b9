"""The booklet window for every teacher: readable in a light and in a dark palette (qt6ct's
"darker" scheme, as a teacher sets it: every text of the window and of an open list measured on
the screen against what lies behind it, WCAG contrast at least 4.5:1; controls that cannot be
used at the moment are exempt, as WCAG exempts them) and natively on Wayland (weston's headless
backend): the window shows its controls on the accessibility bus and makes a preview."""

import re
import shutil
import tempfile
import unittest
from pathlib import Path

import harness
from contrast_e2e import MIN_CONTRAST, PALETTES, contrast, ink_contrast, luminance
from heftwindow import TITLE, Heft

CONFIG = "vorlik-sudoku/raetselheft.conf"
# One puzzle with its solution: a booklet of two pages, made at once.
ONE_PUZZLE = """[General]
solutions=true
title=Klasse 4b

[count]
leicht=1
mittel=0
schwer=0
sehr-schwer=0
"""
# Controls that show a text of their own: the label, the caption or the value.
TEXT_ROLES = ("label", "check box", "push button", "combo box", "spin button", "text", "list item")


def settled_screenshot(heft):
    """The screen once two shots in a row agree (the picture follows the bus within a paint)."""
    shots = []
    return harness.wait_until("a settled screen", lambda: (
        shots.append(heft.screenshot().data) or (len(shots) > 1 and shots[-1] == shots[-2]))
        and heft.last_shot)


def measured(nodes, shot):
    """(what, contrast, ink, background) of every node's text: its box without the frame."""
    found = []
    for node in nodes:
        x, y, w, h = node["extents"]
        ratio, ink, background = ink_contrast(shot.region(x + 2, y + 2, w - 4, h - 4))
        found.append((f"{node['role']} {node['name']!r}", ratio, ink, background))
    return found


def ink_columns(region):
    """The runs of columns of a region that hold ink: [(first, last), ...]."""
    ink, _ = harness.ink_of(region)
    columns = sorted({x for x, _ in ink})
    runs = []
    for x in columns:
        if runs and x <= runs[-1][1] + 1:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return runs


def caption_width(runs, arrow=False):
    """The width of a caption from its ink's runs; with `arrow`, the last run (the arrow of a
    closed list) left out."""
    runs = runs[:-1] if arrow else runs
    return runs[-1][1] - runs[0][0] + 1


def group_titles(nodes, shot):
    """The titles of the two groups ("Rätsel", "Seiten"): the strip above the group's first
    control."""
    found = []
    for group in (n for n in nodes if n["role"] == "panel" and n["name"]):
        x, y, w, h = group["extents"]
        inner = [n["extents"][1] for n in nodes if n is not group and n["extents"]
                 and n["extents"][1] > y and n["extents"][0] >= x
                 and n["extents"][0] + n["extents"][2] <= x + w and n["extents"][1] < y + h]
        ratio, ink, background = ink_contrast(shot.region(x + 2, y, w - 4, min(inner) - y))
        found.append((f"group title {group['name']!r}", ratio, ink, background))
    return found


class EveryPlayerTest(unittest.TestCase):
    def test_readable_in_light_and_dark_palettes(self):
        for palette, options in PALETTES.items():
            config = {**options.get("config", {}), CONFIG: ONE_PUZZLE}
            with self.subTest(palette=palette), Heft(f"{self.id()}.{palette}",
                                                     env=options.get("env", {}),
                                                     config=config) as heft:
                # A booklet made and its preview closed, so the message line says something.
                heft.key(heft.main, "alt+v")
                preview = heft.wait_window("^Vorschau - Klasse 4b$", timeout=60)
                heft.key(preview, "Escape")
                heft.wait_window_gone(preview)
                heft.wait_text(heft.main, "Das Heft hat 2 Seiten.")
                shot = settled_screenshot(heft)
                nodes = [n for n in heft.objects(heft.main, extents=True)
                         if "showing" in n["states"] and n["extents"]]
                x, y, w, h = heft.geometry(heft.main)
                _, _, window_colour = ink_contrast(shot.region(x, y, w, h))
                # The palette is the one asked for: a dark window in the dark one.
                if palette == "light":
                    self.assertGreater(luminance(window_colour), 0.5, window_colour)
                else:
                    self.assertLess(luminance(window_colour), 0.1, window_colour)
                texts = [n for n in nodes if n["role"] in TEXT_ROLES[:-1] and "enabled" in n["states"]
                         and (n["name"] or n.get("text"))]
                # Every kind of control is there: 4 counts, 4 lists, 2 check boxes, 2 fields
                # with text, the buttons and the labels beside the controls.
                kinds = {role: sum(n["role"] == role for n in texts) for role in TEXT_ROLES[:-1]}
                self.assertEqual((kinds["spin button"], kinds["combo box"], kinds["check box"],
                                  kinds["text"]), (4, 4, 2, 2), kinds)
                self.assertGreaterEqual(kinds["push button"], 4, kinds)
                self.assertGreaterEqual(kinds["label"], 11, kinds)
                found = measured(texts, shot) + group_titles(nodes, shot)
                first_shot = shot

                # Every list opened: its entries readable, the chosen one marked; and the closed
                # list shows its entry whole, as wide as the entry in the open list (a font of
                # the desktop's own, as qt6ct sets it, must not leave it cut).
                cut = []
                for mnemonic, label in (("h", "Reihenfolge:"), ("j", "Rätsel je Seite:"),
                                        ("i", "Lösungen je Seite:"), ("p", "Papier:")):
                    box = heft.control("combo box", f"^{label}$")
                    caption = box["name"]
                    x, y, w, h = box["extents"]
                    shown = caption_width(ink_columns(first_shot.region(x + 3, y + 3, w - 6, h - 6)),
                                          arrow=True)
                    heft.key(heft.main, f"alt+{mnemonic}", "F4")

                    def opened():
                        nodes = heft.objects(heft.main, extents=True)
                        at = next(i for i, n in enumerate(nodes) if n["role"] == "combo box"
                                  and label in n.get("labels", []))
                        if "expanded" not in nodes[at]["states"]:
                            return None
                        items, view = [], None
                        for node in nodes[at + 1:]:
                            if node["role"] not in ("list", "list item"):
                                break
                            if node["role"] == "list":
                                view = node["extents"]
                            elif "showing" in node["states"] and view:
                                # An entry tells the width of the list's model, not of the
                                # drop-down: it is cut to the drop-down's width.
                                x, y, w, h = node["extents"]
                                items.append({**node, "extents": [x, y, min(w, view[0] + view[2] - x), h]})
                        return items
                    items = heft.poll_bus(f"the list {label} open", opened)
                    shot = settled_screenshot(heft)
                    found += measured(items, shot)
                    entry = next(n for n in items if n["name"] == caption)
                    x, y, w, h = entry["extents"]
                    whole = caption_width(ink_columns(shot.region(x + 2, y + 2, w - 4, h - 4)))
                    if shown + 2 < whole:
                        cut.append(f"{label} {caption!r}: {shown} of {whole} pixels")
                    heft.key(heft.main, "Escape")
                    heft.wait_control("combo box", f"^{label}$", lambda n: "expanded" not in n["states"],
                                      f"the list {label} closed")
                self.assertEqual(cut, [], f"{palette}: lists that show their entry cut")

                low = [f"{what}: {ratio:.2f}:1 ({ink} on {background})"
                       for what, ratio, ink, background in found if ratio < MIN_CONTRAST]
                self.assertEqual(low, [], f"{palette}: texts below {MIN_CONTRAST}:1")
                harness.assert_no_sanitizer_report(self, heft)

    def test_on_wayland(self):
        if not shutil.which("weston"):
            self.skipTest("weston is not installed: this machine cannot run a Wayland session "
                          "(see scripts/packages-test.txt)")
        tmp = Path(tempfile.mkdtemp(prefix="vorlik-heft-wayland-"))
        home = tmp / "home"
        (home / ".config" / CONFIG).parent.mkdir(parents=True)
        (home / ".config" / CONFIG).write_text(ONE_PUZZLE)
        try:
            with harness.wayland_program(self.id(), "vorlik-raetselheft", home, tmp) as (heft, reader):
                self.check_on_wayland(heft, reader)
        finally:
            shutil.rmtree(tmp, ignore_errors=True)

    def check_on_wayland(self, heft, reader):
        """The window on Wayland: its controls on the bus, then a preview of two pages."""
        def alive():
            if heft.poll() is not None:
                raise harness.E2EError(f"the window ended ({heft.returncode})")

        last = {}

        def controls():
            tree = reader.request("tree")
            last["tree"] = [(n["role"], n["name"], n["states"]) for n in tree][:60]
            if not [n for n in tree if n["role"] in ("frame", "filler") and re.search(TITLE, n["name"])
                    and "showing" in n["states"]]:
                return None
            shown = [n for n in tree if harness.showing(n)
                     and n["role"] in ("spin button", "combo box", "check box", "push button")]
            return shown if len(shown) >= 14 else None
        try:
            shown = harness.poll_bus("the window's controls on Wayland", controls, alive=alive)
        except harness.E2EError as error:
            raise harness.E2EError(f"{error}; the bus showed {last.get('tree')}") from None
        self.assertEqual(sorted(n["name"] for n in shown if n["role"] == "spin button"),
                         ["Leicht:", "Mittel:", "Schwer:", "Sehr schwer:"])
        self.assertEqual(sorted(n["name"] for n in shown if n["role"] == "check box"),
                         ["Eigene Rätsel aus einer Datei", "Lösungen anhängen"])

        harness.poll_bus("the button Vorschau pressed",
                         lambda: reader.request("press", role="push button", name="Vorschau …"),
                         alive=alive)

        def preview():
            tree = reader.request("tree")
            last["tree"] = [(n["role"], n["name"]) for n in tree
                            if n["role"] in ("frame", "filler", "dialog", "label")]
            shown = [n for n in tree if harness.showing(n)]
            return (any(n["role"] == "dialog" and n["name"] == "Vorschau - Klasse 4b" for n in shown)
                    and any(re.match(r"Seite 1 von 2\b", n["name"]) for n in shown))
        try:
            harness.poll_bus("the preview of two pages on Wayland", preview, timeout=60,
                             alive=alive)
        except harness.E2EError as error:
            raise harness.E2EError(f"{error}; the bus showed {last.get('tree')}") from None


if __name__ == "__main__":
    harness.main()
