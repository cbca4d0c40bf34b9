"""The game speaks German wherever the player looks, whatever the desktop's language: the menu
items with their shortcuts ("Strg+N"), the print preview with its buttons and status line, and
Qt's own save dialog with its overwrite question, the print dialog and the rules text's context
menu. Run with LANG=C.UTF-8 and with LANG=de_DE.UTF-8; the texts are
read from the accessibility bus, as a screen reader hears them, and the dialogs are opened with
real clicks."""

import re
import unittest

import harness

LANGUAGES = ("C.UTF-8", "de_DE.UTF-8")

MENU = {"Neues Spiel": "Strg+N", "Wiederholen": "Strg+W", "Aufloesen": "Strg+A",
        "Prüfen": "Strg+P", "Felder leeren": "Strg+F", "Drucken": "Strg+D", "Beenden": "Strg+E",
        "Wie geht Sudoku": "Strg+W", "Handbuch": "Strg+B", "Hilfe": "Strg+H", "Info": "Strg+I"}
PREVIEW_BUTTONS = ("Zoom", "Öffnen", "Speichern", "Drucken", "Suchen", "Hilfe", "Schließen")
# Words of Qt's English dialogs and menus and of the preview before it spoke German.
ENGLISH = re.compile(r"\b(Save|Cancel|Print|Printer|Properties|Options|Page|Pages|Copies|"
                     r"File name|Files of type|Look in|Prepared report|Preview|Close|Find|Help|"
                     r"Open|Yes|No|Ctrl|Copy|Select All|already exists|overwrite)\b")


def assert_no_english(test, tree):
    english = sorted({node["name"] for node in tree if ENGLISH.search(node["name"])})
    test.assertEqual(english, [], "English texts on the bus")


class GermanTest(unittest.TestCase):
    def play(self, language):
        with harness.Game(f"{self.id()}-{language}",
                          env={"LANG": language, "LC_ALL": language}) as game:
            # The menu items: caption as name, shortcut as accelerator, the German way; the key
            # binding in AT-SPI's form "mnemonic;key sequence;shortcut", whose third part Orca
            # speaks.
            def menu_items(tree):
                items = {node["name"]: node["binding"] for node in tree
                         if node["role"] == "menu item" and node["name"] in MENU}
                return items if len(items) == len(MENU) else None
            self.assertEqual(game.wait_tree("the menu items on the bus", menu_items),
                             {name: ";;" + shortcut for name, shortcut in MENU.items()})

            game.press_button("Neues Spiel")
            game.key(game.main, "ctrl+d")
            preview = game.wait_window("^Vorschau - VORLIK Sudoku$")

            def preview_shown(tree):
                buttons = {name: nodes[0] for name in PREVIEW_BUTTONS
                           if (nodes := [n for n in harness.named(tree, "push button", name)
                                         if harness.showing(n)])}
                status = [n for n in tree if n["role"] == "label"
                          and re.fullmatch(r"Seite 1 von 1 +Zoom \d+%", n["name"])]
                return (tree, buttons) if len(buttons) == len(PREVIEW_BUTTONS) and status else None
            tree, buttons = game.wait_tree("the preview's buttons and status", preview_shown)
            assert_no_english(self, tree)

            # The save dialog, opened with a click on the preview's button.
            game.click(*game.center(buttons["Speichern"]))
            dialog = game.wait_window("^Bericht speichern$")

            def save_dialog(tree):
                names = {n["name"] for n in tree if harness.showing(n)}
                wanted = {"Speichern", "Abbrechen", "Dateiname:", "Vorbereiteter Bericht (*.lrp)"}
                return tree if wanted <= names else None
            assert_no_english(self, game.wait_tree("the save dialog on the bus", save_dialog))
            # A name that is taken brings Qt's question whether to overwrite; No (Escape) keeps
            # the file and goes back to the dialog.
            (game.home / "vorhanden.lrp").write_text("alt")
            game.type_text(dialog, "vorhanden.lrp")
            game.key(dialog, "Return")

            def overwrite_question(tree):
                names = {n["name"] for n in tree if harness.showing(n)}
                return tree if {"Ja", "Nein"} <= names and any(
                    "existiert bereits" in name for name in names) else None
            assert_no_english(self, game.wait_tree("the overwrite question", overwrite_question))
            game.xdotool("key", "Escape")
            game.wait_tree("the question gone", lambda tree: not overwrite_question(tree))
            self.assertEqual((game.home / "vorhanden.lrp").read_text(), "alt")
            game.key(dialog, "Escape")
            game.wait_window_gone(dialog)

            # The print dialog.
            game.click(*game.center(buttons["Drucken"]))
            dialog = game.wait_window("^Drucken$")

            def print_dialog(tree):
                names = {n["name"] for n in tree if harness.showing(n)}
                return tree if {"Drucken", "Abbrechen"} <= names and any(
                    "Drucker" in name for name in names) else None
            assert_no_english(self, game.wait_tree("the print dialog on the bus", print_dialog))
            game.key(dialog, "Escape")
            game.wait_window_gone(dialog)

            game.key(preview, "Escape")
            game.wait_window_gone(preview)

            # The rules window's text: its context menu (a right click) is Qt's, in German. A
            # popup is not among the application's windows on the bus; a screen reader hears it
            # open and hears the item that the arrow key reaches.
            game.key(game.main, "alt+h")
            game.xdotool("key", "w")
            rules = game.wait_window("^Spielregel$")
            node = game.wait_object(rules, None, "", text="Das Spielfeld eines Sudoku")
            game.listen("object:state-changed:showing", "object:state-changed:focused")
            game.click(*game.center(node), button=3)
            game.wait_event("the context menu opened", lambda e: (
                e["role"] == "popup menu" and e["type"].endswith("showing") and e["detail1"]))
            game.xdotool("key", "Down")  # "Kopieren" is off with nothing selected
            item = game.wait_event("an item of the context menu", lambda e: (
                e["role"] == "menu item" and e["type"].endswith("focused") and e["detail1"]))
            self.assertEqual(item["name"], "Alles auswählen\tStrg+A")
            game.xdotool("key", "Escape")
            game.click(*game.center(game.wait_object(rules, "push button", "^Schließen$")))
            game.wait_window_gone(rules)
            harness.assert_no_sanitizer_report(self, game)

    def test_german_with_an_english_desktop(self):
        self.play("C.UTF-8")

    def test_german_with_a_german_desktop(self):
        self.play("de_DE.UTF-8")


if __name__ == "__main__":
    unittest.main()
