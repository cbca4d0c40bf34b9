"""Reads the game's windows from the accessibility bus (AT-SPI), as a screen reader does.

`SessionBus` starts a private D-Bus session bus for one run of the game; the accessibility bus
and its registry are started on it on demand. `env()` gives the game the variables that make Qt
speak on that bus. `tree(app)` returns every accessible object of the application as a list
of dicts: role, name, key binding (the accelerator of a menu item), states and extents on the
screen. pyatspi lives in Debian's own Python, so the tree is read by /usr/bin/python3 in a
child process whatever Python runs the tests.
"""

import json
import os
import subprocess
import tempfile
from pathlib import Path

import harness

SYSTEM_PYTHON = "/usr/bin/python3"

_READER = r'''
import json, sys
import pyatspi
app_name = sys.argv[1]
out = []
def walk(acc, depth, path):
    if acc is None or depth > 60:
        return
    try:
        role = acc.getRoleName()
        name = acc.name or ""
        states = sorted(pyatspi.stateToString(s) for s in acc.getState().getStates())
    except Exception:
        return
    binding = ""
    try:
        action = acc.queryAction()
        if action.nActions:
            binding = action.getKeyBinding(0) or ""
    except Exception:
        pass
    extents = None
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = [e.x, e.y, e.width, e.height]
    except Exception:
        pass
    out.append({"role": role, "name": name, "binding": binding, "states": states,
                "extents": extents, "path": path})
    try:
        count = acc.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            continue
        walk(child, depth + 1, path + [i])
desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None and app.name == app_name:
        if len(sys.argv) > 3:
            # Press: the first object of that role and name, by its first action.
            def find(acc, depth):
                if acc is None or depth > 60:
                    return None
                try:
                    if acc.getRoleName() == sys.argv[2] and acc.name == sys.argv[3]:
                        return acc
                    children = [acc.getChildAtIndex(k) for k in range(acc.childCount)]
                except Exception:
                    return None
                for child in children:
                    found = find(child, depth + 1)
                    if found is not None:
                        return found
                return None
            target = find(app, 0)
            if target is None:
                sys.exit("nothing to press: %s %r" % (sys.argv[2], sys.argv[3]))
            target.queryAction().doAction(0)
            print("[]")
            sys.exit(0)
        walk(app, 0, [])
print(json.dumps(out))
'''


class SessionBus:
    """A session bus of its own, or with `address` the one a harness.Game already runs."""

    def __init__(self, display=None, address=None):
        self.tmp = Path(tempfile.mkdtemp(prefix="vorlik-bus-"))
        self.display = display
        self.proc = None
        self.address = address

    def __enter__(self):
        if self.address:
            return self
        env = {**os.environ, "XDG_RUNTIME_DIR": str(self.tmp)}
        if self.display:
            env["DISPLAY"] = self.display
        self.proc = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1",
             f"--address=unix:path={self.tmp}/bus"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
        self.address = self.proc.stdout.readline().strip()
        if not self.address:
            raise harness.E2EError("dbus-daemon did not start")
        return self

    def __exit__(self, *exc):
        if self.proc:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
            self.proc.stdout.close()
        return False

    def env(self):
        return {"DBUS_SESSION_BUS_ADDRESS": self.address,
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def tree(self, app_name="vorlik-sudoku"):
        return self._run(app_name)

    def press(self, role, name, app_name="vorlik-sudoku"):
        """Runs the first action of an object (a button's click), as a screen reader would; for
        sessions where no X events can be sent (Wayland)."""
        self._run(app_name, role, name)

    def _run(self, app_name, *press):
        env = {**os.environ, "DBUS_SESSION_BUS_ADDRESS": self.address,
               "XDG_RUNTIME_DIR": str(self.tmp)}
        if self.display:
            env["DISPLAY"] = self.display
        result = subprocess.run([SYSTEM_PYTHON, "-c", _READER, app_name, *press], env=env,
                                capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise harness.E2EError(f"reading the accessibility bus failed: {result.stderr[-2000:]}")
        return json.loads(result.stdout or "[]")

    def wait_for(self, what, predicate, app_name="vorlik-sudoku", timeout=harness.DEFAULT_TIMEOUT):
        """Waits until predicate(tree) gives a true value and returns that value."""
        return harness.wait_until(what, lambda: predicate(self.tree(app_name)), timeout, interval=0.3)


def named(tree, role, name):
    return [node for node in tree if node["role"] == role and node["name"] == name]


def showing(node):
    return "showing" in node["states"] and node["extents"] and node["extents"][2] > 0


def centre(node):
    x, y, w, h = node["extents"]
    return x + w // 2, y + h // 2
