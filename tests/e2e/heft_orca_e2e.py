"""The booklet window heard through the real screen reader: Orca with its first-start defaults,
in German, on the test's own X server and session bus (orca_session.py). Tab walks through
every control once around; for each, Orca says what the control is called, what kind it is and
what it holds, in German: the count of a level in its spin box, the entry of each list, the
title, the check boxes' states, the seed and the buttons. A key on a list or a spin box is
answered with the new value. Every key waits for what Orca says to it, never for a time."""

import re
import unittest

import harness
import orca_session
from heftwindow import Heft

TIMEOUT = 40.0
CONFIG = "vorlik-sudoku/raetselheft.conf"
# Last time's choices, so that every control has something of its own to tell.
LAST_TIME = """[General]
mixed=false
layout=2x3
solutions=true
solutionsLayout=3x4
title=Klasse 4b
paper=a5
ownPuzzles=false
ownFile=

[count]
leicht=4
mittel=8
schwer=0
sehr-schwer=1
"""

# Words Orca or the window would say where something is left in English.
ENGLISH = re.compile(r"\b(spin|combo|box|button|check|label|selected|text field|page|preview|"
                     r"seed|title|paper|easy|medium|hard)\b", re.IGNORECASE)


class OrcaHeft(orca_session.OrcaGame, Heft):
    """The booklet window with Orca listening."""


def plain(sentence):
    """A sentence without the full stop Orca puts after a phrase."""
    return sentence[:-1] if sentence.endswith(".") else sentence


class HeftOrcaTest(unittest.TestCase):
    def press(self, heft, key, expected):
        """Presses a key and waits until Orca has said the sentences `expected`, in this order
        (others may come between); returns what it said."""
        orca = heft.orca
        mark = orca.mark()
        # A chord is pressed a key at a time, each after Orca has echoed the one before: Qt hands
        # every key to the bus and waits for the reader, and where that wait runs out on a busy
        # machine, Qt gets the key late, after the Alt's release.
        *modifiers, last = key.split("+")
        for held, modifier in enumerate(modifiers, start=1):
            heft.xdotool("keydown", modifier)
            harness.wait_until(f"Orca to echo {modifier}",
                               lambda: sum(u.key_echo for u in orca.said(mark)) >= held, TIMEOUT)
        try:
            heft.xdotool("key", last)
        finally:
            for modifier in reversed(modifiers):
                heft.xdotool("keyup", modifier)

        def heard():
            said = [plain(s) for s in orca.sentences(mark)]
            position = 0
            for sentence in said:
                if position < len(expected) and sentence == plain(expected[position]):
                    position += 1
            return said if position == len(expected) else None
        try:
            said = harness.wait_until(f"Orca to say {expected} after {key}", heard, TIMEOUT)
        except harness.E2EError as error:
            raise AssertionError(f"{error}; Orca said {orca.sentences(mark)}") from None
        self.assertEqual(orca.problems(mark), [], f"Orca could not speak what it got after {key}")
        english = [s for s in said if ENGLISH.search(s)]
        self.assertEqual(english, [], f"English after {key}")
        self.transcript.append((key, said))
        return said

    def test_every_control_named_with_its_kind_and_value(self):
        self.transcript = []
        try:
            self.walk_around()
        finally:
            folder = harness.build_dir() / "tests" / "e2e-artifacts"
            folder.mkdir(parents=True, exist_ok=True)
            with open(folder / "heft_orca_transcript.txt", "w") as out:
                for key, said in self.transcript:
                    out.write(f"{key}\t{' | '.join(said)}\n")

    def walk_around(self):
        with OrcaHeft(self.id(), config={CONFIG: LAST_TIME}) as heft:
            orca = heft.orca
            seed = heft.control("text", "^Startwert")["text"]
            self.assertRegex(seed, r"^\d+$")
            heft.focus(heft.main)
            # The window opens on the first count.
            orca.wait_said(0, ["VORLIK Rätselheft.", "Rätsel Panel.", "Leicht: 4 Einstellknopf."],
                           timeout=TIMEOUT)
            # Once around with Tab: (sentences Orca says on arriving at each control).
            around = [
                ["Mittel: 8 Einstellknopf."],
                ["Schwer: 0 Einstellknopf."],
                ["Sehr schwer: 1 Einstellknopf."],
                ["Reihenfolge: Kombinationsfeld.", "nach Schwierigkeitsgrad."],
                ["Eigene Rätsel aus einer Datei Kontrollkästchen nicht ausgewählt."],
                ["Rätseldatei suchen Druckknopf."],
                ["Seiten Panel.", "Titel: Text.", "Klasse 4b ausgewählt."],
                ["Rätsel je Seite: Kombinationsfeld.", "2 × 3 (6 je Seite)"],
                ["Lösungen anhängen Kontrollkästchen ausgewählt."],
                ["Lösungen je Seite: Kombinationsfeld.", "3 × 4 (12 je Seite)"],
                ["Papier: Kombinationsfeld.", "A5"],
                ["Startwert: Text.", f"{seed} ausgewählt.",
                 "Derselbe Startwert ergibt mit denselben Einstellungen dasselbe Heft"],
                ["Neuen Startwert würfeln Druckknopf."],
                ["Vorschau … Druckknopf."],
                ["Schließen Druckknopf."],
                ["Rätsel Panel.", "Leicht: 4 Einstellknopf."],
            ]
            for expected in around:
                self.press(heft, "Tab", expected)
            # A changed value is heard at once: a count one up, another paper chosen in the
            # opened list. (An arrow key on the closed list changes the entry without a word:
            # Orca 43 hears a list's choice through the selection, which Qt 6.4 does not tell.)
            self.press(heft, "Up", ["5"])
            self.press(heft, "alt+p", ["Papier: Kombinationsfeld.", "A5."])
            self.press(heft, "alt+Down", ["Liste mit 3 Einträgen."])
            self.press(heft, "Down", ["Letter."])
            self.press(heft, "Return", ["Papier: Kombinationsfeld.", "Letter."])
            harness.assert_no_sanitizer_report(self, heft)


if __name__ == "__main__":
    harness.main()
