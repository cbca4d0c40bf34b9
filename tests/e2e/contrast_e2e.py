"""Digits readable in a light and in a dark palette: givens, an entered digit, candidate marks and
the red cells of a clash, measured on the screen against the cell behind them (WCAG contrast,
at least 4.5:1 for text). The dark palette is qt6ct's "darker" scheme, as a player sets it.
The status line and the "Wiederholen" button stay readable while the player switches the
scheme from light to dark and back in the running game."""

import unittest
from pathlib import Path

import harness

MIN_CONTRAST = 4.5
QT6CT_SCHEME = """[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/{}.conf
custom_palette=true
style=Fusion
"""
QT6CT_DARKER = QT6CT_SCHEME.format("darker")
PALETTES = {
    "light": {},
    "dark (qt6ct darker)": {"env": {"QT_QPA_PLATFORMTHEME": "qt6ct"},
                            "config": {"qt6ct/qt6ct.conf": QT6CT_DARKER}},
}


def luminance(rgb):
    """Relative luminance of an sRGB colour (WCAG 2)."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def ink_contrast(region):
    """The contrast of a glyph against what lies behind it: the region's most common colour is
    the background, its pixel farthest from it in contrast the core of the strokes."""
    counts = {}
    for row in region:
        for p in row:
            counts[p] = counts.get(p, 0) + 1
    background = max(counts, key=counts.get)
    ink = max(counts, key=lambda p: contrast(p, background))
    return contrast(ink, background), ink, background


class ContrastTest(unittest.TestCase):
    def measure(self, name, game, shot, row, col, mark=None):
        if mark is None:
            x, y = game.cell_panel(row, col)
            region = shot.region(x + 3, y + 3, harness.PANEL_SIZE - 6, harness.PANEL_SIZE - 6)
        else:
            x, y = game.cell_panel(row, col)
            x += harness.MARK_SIZE * ((mark - 1) % 3)
            y += harness.MARK_SIZE * ((mark - 1) // 3)
            region = shot.region(x + 1, y + 1, harness.MARK_SIZE - 2, harness.MARK_SIZE - 2)
        ratio, ink, background = ink_contrast(region)
        return f"{name} at {row},{col}{f' mark {mark}' if mark else ''}", ratio, ink, background

    def test_digits_readable_in_light_and_dark_palettes(self):
        self.maxDiff = None
        for palette, options in PALETTES.items():
            with self.subTest(palette=palette), harness.Game(f"{self.id()}.{palette}", **options) as game:
                game.key(game.main, "ctrl+n")
                puzzle, _ = game.wait_board("a new puzzle", lambda b, r: b != "." * 81)
                solution = harness.solve_with_cli(puzzle)
                empty = [i for i in range(81) if puzzle[i] == "."]
                # A clash to come: an empty cell whose row holds a given to repeat; an entered
                # digit and an open cell elsewhere, sharing no unit with it.
                clash_at, clash = next((i, d) for i in empty for d in puzzle[9 * (i // 9):9 * (i // 9) + 9]
                                       if d != ".")

                def apart(i):
                    return (i // 9 != clash_at // 9 and i % 9 != clash_at % 9
                            and (i // 27, i % 9 // 3) != (clash_at // 27, clash_at % 9 // 3))
                entered, opened = [i for i in empty if apart(i)][:2]
                game.enter_digit(entered // 9 + 1, entered % 9 + 1, int(solution[entered]))
                game.open_cell(opened // 9 + 1, opened % 9 + 1)
                game.poll_bus("the digit entered and the cell opened", lambda: (
                    game.read_board()[0][entered] == solution[entered]
                    and "Hilfszahlen" in game.cells()[opened]["description"]))
                # The picture follows the bus within a paint; it counts once two shots agree.
                shots = []
                shot = harness.wait_until("a settled screen", lambda: (
                    shots.append(game.screenshot().data) or (len(shots) > 1 and shots[-1] == shots[-2]))
                    and game.last_shot)
                found = [self.measure("given", game, shot, i // 9 + 1, i % 9 + 1)
                         for i in range(81) if puzzle[i] != "."]
                found.append(self.measure("entered digit", game, shot, entered // 9 + 1, entered % 9 + 1))
                found += [self.measure("mark", game, shot, opened // 9 + 1, opened % 9 + 1, mark=k)
                          for k in range(1, 10)]

                game.enter_digit(clash_at // 9 + 1, clash_at % 9 + 1, int(clash))
                game.key(game.main, "ctrl+p")
                _, red = game.wait_board("the clash marked", lambda b, r: (clash_at // 9 + 1, clash_at % 9 + 1) in r)
                shot = harness.wait_until("the red on the screen",
                                          lambda: game.red_on_screen() == red and game.last_shot)
                found += [self.measure("red cell", game, shot, r, c) for r, c in sorted(red)]

                low = [f"{what}: {ratio:.2f}:1 ({ink} on {background})"
                       for what, ratio, ink, background in found if ratio < MIN_CONTRAST]
                self.assertEqual(low, [], f"{palette}: digits below {MIN_CONTRAST}:1")
                harness.assert_no_sanitizer_report(self, game)


    def test_status_line_and_button_follow_a_switch_of_scheme(self):
        """qt6ct applies a changed configuration to the running game, as its settings window does:
        light ("airy"), dark ("darker"), light again. After each switch, once the footer has the
        scheme's button face, the status line's and the button's captions are measured: both in
        the scheme's window text (airy's button text is a shade apart from it) and readable."""
        def scheme_colours(name):
            # active_colors, in the order of Qt's colour roles: Button is the second, Text the seventh.
            line = next(row for row in Path(f"/usr/share/qt6ct/colors/{name}.conf").read_text().splitlines()
                        if row.startswith("active_colors="))
            roles = [c.strip() for c in line.split("=", 1)[1].split(",")]
            rgb = lambda c: tuple(int(c[i:i + 2], 16) for i in (3, 5, 7))  # "#aarrggbb"
            return rgb(roles[1]), rgb(roles[6])

        with harness.Game(self.id(), env={"QT_QPA_PLATFORMTHEME": "qt6ct"},
                          config={"qt6ct/qt6ct.conf": QT6CT_SCHEME.format("airy")}) as game:
            game.key(game.main, "ctrl+n")
            game.wait_board("a new puzzle", lambda b, r: b != "." * 81)
            game.key(game.main, "ctrl+p")
            game.wait_status("Es sind nicht alle Zellen ausgefüllt!")
            status = game.wait_object(game.main, "status bar", "^Es sind nicht")
            button = game.wait_object(game.main, "push button", "^Wiederholen$")
            conf = game.home / ".config" / "qt6ct" / "qt6ct.conf"
            for scheme in ("airy", "darker", "airy"):
                if conf.read_text() != QT6CT_SCHEME.format(scheme):
                    # Written beside and renamed, as qt6ct's settings window saves it; qt6ct
                    # watches the folder and applies the file a few seconds later.
                    part = conf.with_suffix(".part")
                    part.write_text(QT6CT_SCHEME.format(scheme))
                    part.replace(conf)
                face, text = scheme_colours(scheme)
                x, y, w, h = status["extents"]
                # The footer's own face below the status line tells that the scheme arrived; the
                # picture counts once two shots agree.
                shots = []
                shot = harness.wait_until(f"the {scheme} scheme on the screen", lambda: (
                    shots.append(game.screenshot().data) or (
                        len(shots) > 1 and shots[-1] == shots[-2]
                        and game.last_shot.pixel(x + w // 2, y + h + 4) == face)) and game.last_shot)
                found = [("status line", *ink_contrast(shot.region(x, y, w, h)))]
                bx, by, bw, bh = button["extents"]
                # The caption only: right of the button's 24-pixel picture, inside its frame.
                found.append(("button", *ink_contrast(shot.region(bx + 32, by + 4, bw - 36, bh - 8))))
                # Both captions are drawn in the scheme's window text, as designed, and readable.
                wrong = [f"{what}: {ink} on {background}, {ratio:.2f}:1"
                         for what, ratio, ink, background in found
                         if ink != text or ratio < MIN_CONTRAST]
                self.assertEqual(wrong, [], f"{scheme}: captions not in the window text {text} "
                                            f"or below {MIN_CONTRAST}:1")
            harness.assert_no_sanitizer_report(self, game)


if __name__ == "__main__":
    harness.main()
