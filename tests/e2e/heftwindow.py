"""The booklet window (vorlik-raetselheft) under the game's test harness: the same X server,
private session bus and reader of the accessibility bus, with the booklet window as the program
and helpers to set its controls from the keyboard and read them back from the bus."""

import re

import harness

TITLE = "^VORLIK R.*tselheft$"


class Heft(harness.Game):
    """One run of the booklet window on its own X server. Use as a context manager."""

    main_title = TITLE

    def __init__(self, test_name, **options):
        options.setdefault("program", harness.build_dir() / "bin" / "vorlik-raetselheft")
        options.setdefault("workdir_files", False)
        super().__init__(test_name, **options)

    def scale(self):
        """QT_SCALE_FACTOR of this run: the bus tells places in pixels divided by it."""
        return float(self.extra_env.get("QT_SCALE_FACTOR", "1"))

    def accessible_window(self, window):
        """As the harness's, with the window's place told the way the bus tells it at the
        run's scale (rounded either way)."""
        scale = self.scale()
        if scale == 1:
            return super().accessible_window(window)
        x, y, w, h = (v / scale for v in self.geometry(window))
        title = self.window_name(window)
        for candidate in self.bus("windows"):
            if (candidate["name"] == title and "showing" in candidate["states"] and candidate["extents"]
                    and all(abs(a - b) <= 1 for a, b in zip(candidate["extents"], (x, y, w, h)))):
                return candidate["index"]
        raise harness.BusError(f"no window {title!r} at {x},{y} {w}x{h} (scale {scale}) on the bus")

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
        the bus. `name`: the level, as the label beside the box says it ("sehr schwer" for
        "Sehr schwer:"), which is also the box's name."""
        self.key(self.main, f"alt+{mnemonic}")
        self.key(self.main, "ctrl+a")
        self.type_text(self.main, str(value))
        self.key(self.main, "Tab")
        self.wait_control("spin button", f"(?i)^{name}:$", lambda n: n.get("value") == value,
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
