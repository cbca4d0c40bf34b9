"""The booklet window (vorlik-raetselheft) under the game's test harness: the same X server,
private session bus and reader of the accessibility bus, with the booklet window as the program
and helpers to set its controls from the keyboard and read them back from the bus."""

import re

import harness

TITLE = "^VORLIK R.*tselheft$"


class Heft(harness.Game):
    """One run of the booklet window on its own X server. Use as a context manager."""

    def __init__(self, test_name, **options):
        options.setdefault("program", harness.build_dir() / "bin" / "vorlik-raetselheft")
        options.setdefault("workdir_files", False)
        super().__init__(test_name, **options)

    def start_game(self):
        self.stderr_file = open(self.stderr_path, "ab")
        import subprocess
        self.proc = subprocess.Popen([str(self.program), *self.args], cwd=self.workdir,
                                     env=self.environment(), stdout=subprocess.DEVNULL,
                                     stderr=self.stderr_file)
        self._start_reader()
        self.main = self.wait_window(TITLE)

    # --- reading the window --------------------------------------------------------------------

    def control(self, role, label, **options):
        """The control of that role whose label (its buddy, the labelled-by relation) or name
        matches the regex `label`."""
        def found():
            return next((n for n in self.objects(self.main, extents=True)
                         if n["role"] == role and "showing" in n["states"]
                         and any(re.search(label, t or "") for t in [n["name"], *n.get("labels", [])])),
                        None)
        return self.poll_bus(f"a {role} labelled {label!r}", found, **options)

    def wait_control(self, role, label, predicate, what, timeout=harness.DEFAULT_TIMEOUT):
        """Waits until the control satisfies `predicate`; returns it."""
        def reached():
            node = self.control(role, label, timeout=timeout)
            return node if predicate(node) else None
        return self.poll_bus(what, reached, timeout)

    def message(self):
        """The window's message line (below the progress bar)."""
        return [t for t in self.texts(self.main)]

    # --- setting the window from the keyboard ----------------------------------------------------

    def set_spin(self, mnemonic, name, value):
        """Alt+mnemonic to the spin box, its text replaced by `value`; waits for the value on
        the bus."""
        self.key(self.main, f"alt+{mnemonic}")
        self.key(self.main, "ctrl+a")
        self.type_text(self.main, str(value))
        self.key(self.main, "Tab")
        self.wait_control("spin button", f"^{name}$", lambda n: n.get("value") == value,
                          f"the spin box {name} at {value}")

    def set_text(self, mnemonic, label, text):
        self.key(self.main, f"alt+{mnemonic}")
        self.key(self.main, "ctrl+a")
        self.type_text(self.main, text)
        self.wait_control("text", label, lambda n: n.get("text") == text, f"{label!r} saying {text!r}")

    def choose(self, mnemonic, label, caption, limit=14):
        """Alt+mnemonic to the list, Home, then Down until it shows `caption`."""
        self.key(self.main, f"alt+{mnemonic}", "Home")
        for _ in range(limit):
            if self.control("combo box", label)["name"] == caption:
                return
            self.key(self.main, "Down")
        self.wait_control("combo box", label, lambda n: n["name"] == caption,
                          f"the list {label!r} at {caption!r}")

    def set_check(self, mnemonic, name, checked):
        node = self.control("check box", name)
        if ("checked" in node["states"]) != checked:
            self.key(self.main, f"alt+{mnemonic}")
        self.wait_control("check box", name, lambda n: ("checked" in n["states"]) == checked,
                          f"{name!r} {'checked' if checked else 'not checked'}")
