"""Drives the built game in a real X server with real input events.

Each `Game` starts its own Xvfb (a free display number, picked by the server itself) and its own
session bus with the accessibility bus behind it, starts the built game there as a player's
desktop would, and offers what a player does: find a window, press keys, click and double-click,
type text. Results are read back the way a screen reader and a player get them: words (the status
line, message boxes, window titles, menu items) from the accessibility bus, colours from the
screen, and the files the game writes and the programs it starts. Programs the game starts (the
help viewer, the desktop openers) are replaced by recorders placed first on PATH, so a test sees
their command lines without opening anything.

Every wait polls a condition (a window, a file, a record, a state on the bus) until a deadline; nothing sleeps for a
fixed time. Only "not there yet" is polled on: a reading of the bus that found an object gone or
missing (BusError); any other error, and a reader of the bus that does not answer in time or
ends, fails the test at once. On failure the last screenshot is kept in the artifacts folder.

Environment: VORLIK_BUILD_DIR names the build tree (default: ../../build from here); tests are
registered by tests/e2e/CMakeLists.txt, which sets it.
"""

import contextlib
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

SCREEN_W, SCREEN_H = 1280, 1024
DEFAULT_TIMEOUT = 20.0
# The longest the reader of the accessibility bus may take for one answer. Each of its calls on
# the bus gives up after 5 s (atspi_reader.py), so a slow game makes it answer with an error long
# before this; no answer at all means the reader hangs.
READER_TIMEOUT = 60.0
READER_SCRIPT = Path(__file__).resolve().parent / "atspi_reader.py"
# Qt's double-click time (400 ms) and distance (5 px), with a margin.
DOUBLE_CLICK_TIME = 0.45
DOUBLE_CLICK_DISTANCE = 6  # seconds; generous, because sanitizer builds start slowly on two cores

# Programs the game may start; each is replaced by a recorder.
RECORDED_PROGRAMS = ("xchm", "xdg-open", "gio", "kde-open", "kde-open5", "gnome-open", "x-www-browser",
                     "sensible-browser", "evince", "okular", "mupdf", "lp", "lpr")

# The board's fixed geometry, in pixels of the main window's client area.
CLIENT_H = 570
HEADER_H = 50
FOOTER_Y = 520
# Centres of the buttons in the client area.
BUTTONS = {"Neues Spiel": (185, 25), "Wiederholen": (290, 25), "Aufloesen": (405, 25),
           "Pruefen": (60, FOOTER_Y + 25), "Beenden": (405, FOOTER_Y + 25)}
BLOCK_STEP = 155
CELL_STEP = 50
PANEL_INSET = 5
PANEL_SIZE = 45
MARK_SIZE = 15


class E2EError(AssertionError):
    pass


class BusError(E2EError):
    """The accessibility bus could not answer a request (the object went away, the game is not
    on the bus yet, an element is missing); a wait polls on."""


class WaitTimeout(E2EError):
    """A wait reached its deadline."""


class BusTimeout(E2EError):
    """The reader of the accessibility bus gave no answer within its time; the test fails."""


def folded(text):
    """A text with its runs of white space (line breaks too) folded to one blank."""
    return " ".join((text or "").split())


def _end(process, timeout=10):
    """Waits for a process that was asked to end; kills it when it does not."""
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def build_dir():
    env = os.environ.get("VORLIK_BUILD_DIR")
    if env:
        return Path(env)
    return Path(__file__).resolve().parents[2] / "build"


def wait_until(what, condition, timeout=DEFAULT_TIMEOUT, interval=0.03):
    """Polls `condition` until it returns something true; returns that, or raises."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise WaitTimeout(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def poll_bus(what, condition, timeout=DEFAULT_TIMEOUT, alive=None):
    """wait_until() for a condition that reads the bus: a BusError (an object that went away in
    the middle of a reading, a game not on the bus yet, a missing element) means "not yet";
    every other error ends the wait at once. `alive()`, when given, is called before each try
    and raises when waiting is pointless (the program ended)."""
    last = {}

    def check():
        if alive:
            alive()
        try:
            return condition()
        except BusError as error:
            last["error"] = str(error)
            return None
    try:
        return wait_until(what, check, timeout, interval=0.05)
    except WaitTimeout as error:
        raise WaitTimeout(f"{error}; last bus error: {last.get('error')}") from None


def start_session_bus(env):
    """A D-Bus session bus of its own (dbus-daemon), started with `env`: (process, address). The
    accessibility bus and its registry start from it on demand and end with it."""
    daemon = shutil.which("dbus-daemon")
    if not daemon:
        raise E2EError("dbus-daemon is missing (see scripts/packages-test.txt)")
    read_fd, write_fd = os.pipe()
    process = subprocess.Popen(
        [daemon, "--session", "--nofork", "--nopidfile", f"--print-address={write_fd}"],
        pass_fds=(write_fd,), env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        address = pipe.readline().strip()
    if not address:
        process.kill()
        process.wait()
        raise E2EError("the session bus (dbus-daemon) did not start")
    return process, address


def stop(process, timeout=10):
    """Ends a process that this harness started (SIGTERM, then SIGKILL) and waits for it."""
    if process and process.poll() is None:
        process.terminate()
        _end(process, timeout)


class BusReader:
    """The reader of the accessibility bus (atspi_reader.py) for one program: a child process in
    the program's environment (its session bus), asked one request at a time. An answer that
    does not come within `timeout` seconds, a reader that ends and a fault inside the reader
    (a TypeError of the request, say) fail at once; only "not there yet" comes back as a
    BusError, on which a wait polls on."""

    def __init__(self, pid, env, command=None, timeout=READER_TIMEOUT):
        self.command = command or [sys.executable, str(READER_SCRIPT), str(pid)]
        self.timeout = timeout
        self.pending = b""
        self.proc = subprocess.Popen(self.command, env=env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE)

    def request(self, op, **args):
        asked = json.dumps({"op": op, **args})
        if self.proc.poll() is not None:
            raise E2EError(f"the reader of the accessibility bus has ended ({self.proc.returncode}); "
                           f"asked: {asked}")
        try:
            self.proc.stdin.write(asked.encode() + b"\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise E2EError(f"the reader of the accessibility bus has ended; asked: {asked}") from None
        start = time.monotonic()
        stream = self.proc.stdout.fileno()
        while b"\n" not in self.pending:
            left = start + self.timeout - time.monotonic()
            if left <= 0:
                # Its answer, should it come later, would be taken for the next request's.
                self.close(kill=True)
                raise BusTimeout(f"the reader of the accessibility bus gave no answer within "
                                 f"{self.timeout:g} s (waited {time.monotonic() - start:.1f} s); "
                                 f"asked: {asked}")
            if select.select([stream], [], [], left)[0]:
                chunk = os.read(stream, 1 << 16)
                if not chunk:
                    _end(self.proc)
                    raise E2EError(f"the reader of the accessibility bus ended "
                                   f"({self.proc.returncode}) without an answer; asked: {asked}")
                self.pending += chunk
        line, _, self.pending = self.pending.partition(b"\n")
        answer = json.loads(line)
        if "fault" in answer:
            raise E2EError(f"the reader of the accessibility bus failed on {asked}: {answer['fault']}\n"
                           f"{answer.get('traceback', '')}")
        if "error" in answer:
            raise BusError(f"accessibility bus, {op}: {answer['error']}")
        return answer["result"]

    def close(self, kill=False):
        if self.proc.poll() is None:
            if kill:
                self.proc.kill()
            else:
                self.proc.stdin.close()
            _end(self.proc)
        for stream in (self.proc.stdin, self.proc.stdout):
            try:
                stream.close()
            except OSError:  # the pipe to a killed reader may hold an unwritten request
                pass


def named(tree, role, name):
    """The objects of a reading (Game.tree()) with that role and name."""
    return [node for node in tree if node["role"] == role and node["name"] == name]


def showing(node):
    """Whether an object of a reading is shown, with a place on the screen."""
    return "showing" in node["states"] and bool(node["extents"]) and node["extents"][2] > 0


def artifacts_dir():
    """Where a failed test leaves what explains it (screenshots, standard error, logs)."""
    folder = build_dir() / "tests" / "e2e-artifacts"
    folder.mkdir(parents=True, exist_ok=True)
    return folder


@contextlib.contextmanager
def wayland_program(test_id, program, home, cwd, env=None):
    """Runs `program` (a name in the build's bin folder) on a headless weston of its own with a
    session bus of its own, and yields (process, reader): a BusReader of the program. `home`
    becomes its HOME; `env` adds variables. The program's standard error and weston's log go
    to the artifacts folder; a failure prints the program's last lines and keeps both files,
    success removes them. The caller skips the test where weston is missing."""
    runtime = Path(tempfile.mkdtemp(prefix="vorlik-wayland-runtime-"))
    runtime.chmod(0o700)
    socket = f"vorlik-e2e-{os.getpid()}"
    logs = artifacts_dir()
    stderr_path = logs / f"{test_id}.{program}.stderr"
    weston_log = logs / f"{test_id}.weston.log"
    base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(home),
            "XDG_RUNTIME_DIR": str(runtime), "LC_ALL": "C.UTF-8"}
    weston = bus = proc = reader = None
    try:
        with open(weston_log, "wb") as log:
            weston = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={socket}",
                 "--idle-time=0", "--width=1280", "--height=1024"],
                env=base, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        wait_until("weston's socket",
                   lambda: (runtime / socket).exists() or weston.poll() is not None)
        if weston.poll() is not None:
            raise E2EError(f"weston ended ({weston.returncode}); see {weston_log}")
        bus, address = start_session_bus(base)
        program_env = {**base, "WAYLAND_DISPLAY": socket, "QT_QPA_PLATFORM": "wayland",
                       "DBUS_SESSION_BUS_ADDRESS": address,
                       "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", **(env or {})}
        with open(stderr_path, "wb") as stderr:
            proc = subprocess.Popen([str(build_dir() / "bin" / program)], cwd=cwd,
                                    env=program_env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=stderr)
        reader = BusReader(proc.pid, program_env)
        yield proc, reader
    except BaseException:
        text = stderr_path.read_text(errors="replace") if stderr_path.exists() else ""
        print(f"e2e: {program}'s standard error on Wayland ({stderr_path}), its end:\n"
              f"{text[-3000:]}", file=sys.stderr)
        raise
    else:
        for log in (stderr_path, weston_log):
            log.unlink(missing_ok=True)
    finally:
        if reader:
            reader.close()
        for process in (proc, bus, weston):
            stop(process)
        shutil.rmtree(runtime, ignore_errors=True)


class Screenshot:
    """The whole screen as raw RGB bytes. (ImageMagick's import composes the windows as shown;
    a plain xwd of the root window leaves windows of another visual black, such as message
    boxes.)"""

    def __init__(self, data, width=SCREEN_W, height=SCREEN_H):
        if len(data) != width * height * 3:
            raise E2EError(f"screenshot has {len(data)} bytes, not {width}x{height}x3")
        self.data = data
        self.width = width
        self.height = height

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def region(self, x, y, w, h):
        rows = []
        for dy in range(h):
            start = ((y + dy) * self.width + x) * 3
            line = self.data[start:start + 3 * w]
            rows.append([(line[i], line[i + 1], line[i + 2]) for i in range(0, 3 * w, 3)])
        return rows

    def save_png(self, path):
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-",
                        str(path)], input=self.data, check=False)


def _distance(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2])


def ink_of(region, threshold=160):
    """The set of pixels that stand out from the region's most common colour (its background)."""
    counts = {}
    for row in region:
        for p in row:
            counts[p] = counts.get(p, 0) + 1
    background = max(counts, key=counts.get)
    ink = set()
    for y, row in enumerate(region):
        for x, p in enumerate(row):
            if _distance(p, background) > threshold:
                ink.add((x, y))
    return frozenset(ink), background


class Game:
    """One run of the game on its own X server. Use as a context manager."""

    # The title of the program's main window, which start_game waits for.
    main_title = "^VORLIK Sudoku$"

    def __init__(self, test_name, workdir_files=True, env=None, program=None, args=(),
                 desktop_openers=True, config=None):
        self.test_name = re.sub(r"[^A-Za-z0-9_.-]", "_", test_name)
        self.build = build_dir()
        self.program = Path(program) if program else self.build / "bin" / "vorlik-sudoku"
        self.args = list(args)
        self.workdir_files = workdir_files
        # False: a desktop without any opener; PATH holds only the help viewer's recorder.
        self.desktop_openers = desktop_openers
        self.extra_env = env or {}
        # Files of the player's configuration folder (XDG_CONFIG_HOME): {relative path: text}.
        self.config = config or {}
        self.tmp = Path(tempfile.mkdtemp(prefix="vorlik-e2e-"))
        self.home = self.tmp / "home"
        self.workdir = self.tmp / "work"
        self.fakebin = self.tmp / "fakebin"
        self.record_file = self.tmp / "started.log"
        self.stderr_path = self.tmp / "game.stderr"
        self.xvfb = None
        self.dbus = None
        self.bus_address = None
        self.reader = None
        self.proc = None
        self.display = None
        self.last_shot = None
        self.heard = []  # events of the bus, once listen() asked for them

    # --- start and stop --------------------------------------------------------------------

    def __enter__(self):
        try:
            self._start_x()
            self._prepare_files()
            self._start_bus()
            self.start_game()
        except BaseException:
            self._stop(failed=True)
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        self._stop(failed=exc_type is not None)
        return False

    def _start_x(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise E2EError("Xvfb did not start")
        self.display = ":" + number

    def _start_bus(self):
        """A session bus of this game's own. The game (QT_LINUX_ACCESSIBILITY_ALWAYS_ON) asks it
        for the accessibility bus, which the bus starts on demand (at-spi-bus-launcher, with the
        registry behind it), as on a desktop where a screen reader runs."""
        self.dbus, self.bus_address = start_session_bus(
            {**self.environment(), "PATH": os.environ.get("PATH", "/usr/bin:/bin")})

    def _start_reader(self):
        """The reader of the accessibility bus (atspi_reader.py) for this game's process."""
        self.reader = BusReader(self.proc.pid,
                                {**self.environment(), "PATH": os.environ.get("PATH", "/usr/bin:/bin")})

    def _prepare_files(self):
        for folder in (self.home, self.workdir, self.fakebin, self.tmp / "runtime", self.tmp / "cups-client"):
            folder.mkdir(parents=True, exist_ok=True)
        os.chmod(self.tmp / "runtime", 0o700)
        recorder = self.fakebin / "record-start"
        recorder.write_text(
            "#!/bin/sh\n"
            "# Records the command line it was started with, one line: name, then arguments.\n"
            'name=$(basename "$0")\n'
            'printf "%s" "$name" >> "$VORLIK_E2E_RECORD.part"\n'
            'for a in "$@"; do printf "\\t%s" "$a" >> "$VORLIK_E2E_RECORD.part"; done\n'
            'printf "\\t[cwd=%s]\\n" "$PWD" >> "$VORLIK_E2E_RECORD.part"\n'
            'cat "$VORLIK_E2E_RECORD.part" >> "$VORLIK_E2E_RECORD"; rm -f "$VORLIK_E2E_RECORD.part"\n')
        recorder.chmod(0o755)
        for name in RECORDED_PROGRAMS if self.desktop_openers else ("xchm",):
            (self.fakebin / name).symlink_to(recorder)
        for relative, text in self.config.items():
            path = self.home / ".config" / relative
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        if self.workdir_files:
            # The built help file and manual; a build without them (docs off) gets stand-ins,
            # enough for the game, which only hands their names to the programs it starts.
            share = self.build / "share" / "vorlik-sudoku"
            for name in ("sudoku.chm", "handbuch.pdf"):
                if (share / name).exists():
                    (self.workdir / name).symlink_to(share / name)
                else:
                    (self.workdir / name).write_text("stand-in\n")

    def environment(self):
        env = {
            "PATH": (f"{self.fakebin}:{os.environ.get('PATH', '/usr/bin:/bin')}"
                     if self.desktop_openers else str(self.fakebin)),
            "HOME": str(self.home),
            "DISPLAY": self.display,
            "XDG_RUNTIME_DIR": str(self.tmp / "runtime"),
            "XDG_CONFIG_HOME": str(self.home / ".config"),
            "XDG_DATA_HOME": str(self.home / ".local/share"),
            "XDG_CACHE_HOME": str(self.home / ".cache"),
            "LC_ALL": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "VORLIK_E2E_RECORD": str(self.record_file),
            # The game speaks to the accessibility bus even where no screen reader asked for it.
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            # No print server unless the test starts its own (private_cups.py): a socket where
            # nothing listens, no client.conf or lpoptions of the machine, no system bus for
            # browsing the network's printers.
            "CUPS_SERVER": str(self.tmp / "no-print-server.sock"),
            "CUPS_SERVERROOT": str(self.tmp / "cups-client"),
            "DBUS_SYSTEM_BUS_ADDRESS": f"unix:path={self.tmp / 'no-system-bus'}",
        }
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        for key in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if key in os.environ:
                env[key] = os.environ[key]
        env.update(self.extra_env)
        return env

    def start_game(self):
        self.stderr_file = open(self.stderr_path, "ab")
        self.proc = subprocess.Popen([str(self.program), *self.args], cwd=self.workdir,
                                     env=self.environment(), stdout=subprocess.DEVNULL,
                                     stderr=self.stderr_file)
        self._start_reader()
        self.main = self.wait_window(self.main_title)

    def _stop(self, failed):
        if failed:
            self._keep_artifacts()
        if self.reader:
            self.reader.close()
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            _end(self.proc)
        # The accessibility bus and its registry end with the session bus they came from.
        for server in (self.dbus, self.xvfb):
            if server:
                server.terminate()
                _end(server)
        if getattr(self, "stderr_file", None):
            self.stderr_file.close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def _keep_artifacts(self):
        try:
            folder = artifacts_dir()
            if self.display:
                self.screenshot()
            if self.last_shot:
                self.last_shot.save_png(folder / f"{self.test_name}.png")
            if self.stderr_path.exists():
                shutil.copy(self.stderr_path, folder / f"{self.test_name}.stderr")
            print(f"e2e: artifacts in {folder}/{self.test_name}.*", file=sys.stderr)
        except Exception as error:  # the original failure matters more
            print(f"e2e: could not keep artifacts: {error}", file=sys.stderr)

    def exited(self):
        return self.proc.poll() is not None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        wait_until("the game to exit", self.exited, timeout)
        return self.proc.returncode

    def stderr_text(self):
        self.stderr_file.flush()
        return self.stderr_path.read_text(errors="replace")

    # --- X helpers -------------------------------------------------------------------------

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *map(str, args)], env={**os.environ, "DISPLAY": self.display},
                                capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise E2EError(f"xdotool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
        return result.stdout

    def windows(self, name_regex):
        """Visible windows whose title matches, newest last."""
        out = self.xdotool("search", "--onlyvisible", "--name", name_regex, check=False)
        return [int(w) for w in out.split()]

    def wait_window(self, name_regex, timeout=DEFAULT_TIMEOUT):
        def found():
            if self.proc and self.proc.poll() is not None:
                raise E2EError(f"the game exited ({self.proc.returncode}) while waiting for a window "
                               f"{name_regex!r}; stderr:\n{self.stderr_text()[-2000:]}")
            wins = self.windows(name_regex)
            return wins[-1] if wins else None
        window = wait_until(f"a window titled {name_regex!r}", found, timeout)
        self.poll_bus(f"the window {name_regex!r} on the bus",
                      lambda: self.accessible_window(window) is not None, timeout)
        return window

    def wait_dialog(self, name_regex=".", timeout=DEFAULT_TIMEOUT):
        """Waits for a visible window other than the main window (a message box has the main
        window's title)."""
        def found():
            wins = [w for w in self.windows(name_regex) if w != self.main]
            return wins[-1] if wins else None
        window = wait_until(f"a dialog titled {name_regex!r}", found, timeout)
        self.poll_bus(f"the dialog {name_regex!r} on the bus",
                      lambda: self.accessible_window(window) is not None, timeout)
        return window

    def wait_window_gone(self, window, timeout=DEFAULT_TIMEOUT):
        def gone():
            out = self.xdotool("search", "--onlyvisible", "--name", ".*", check=False)
            return window not in [int(w) for w in out.split()]
        wait_until(f"window {window} to close", gone, timeout)

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def window_name(self, window):
        return self.xdotool("getwindowname", window).strip()

    def focused_window(self):
        return int(self.xdotool("getwindowfocus").strip())

    def focused_window_name(self):
        return self.xdotool("getwindowfocus", "getwindowname", check=False).strip()

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window)

    def key(self, window, *keys):
        """Presses keys (xdotool names: ctrl+d, Escape, F1) in `window`, which gets the focus."""
        self.focus(window)
        self.xdotool("key", "--clearmodifiers", *keys)

    def type_text(self, window, text):
        self.focus(window)
        self.xdotool("type", "--delay", "20", text)

    def click(self, x, y, button=1, repeat=1):
        """Clicks at a screen position; repeat=2 is a double-click.

        Two separate clicks on one spot within the double-click time are a double-click to any
        program, so a click that follows another on the same spot waits that time out first:
        this paces the input like a player, it waits for no result."""
        last = getattr(self, "_last_click", None)
        if last and abs(last[0] - x) <= DOUBLE_CLICK_DISTANCE and abs(last[1] - y) <= DOUBLE_CLICK_DISTANCE:
            remaining = last[2] + DOUBLE_CLICK_TIME - time.monotonic()
            if remaining > 0:
                time.sleep(remaining)
        # One call: the server takes the motion before the press, so the click lands there.
        # (mousemove --sync would wait in vain when the pointer is already in place.)
        self.xdotool("mousemove", x, y, "click", "--repeat", repeat, "--delay", "60", button)
        self._last_click = (x, y, time.monotonic())

    def click_in(self, window, dx, dy, button=1, repeat=1):
        """Clicks at a position relative to a window's top-left corner."""
        x, y, _, _ = self.geometry(window)
        self.click(x + dx, y + dy, button, repeat)

    def screenshot(self):
        data = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8",
                               "rgb:-"], capture_output=True, check=True, timeout=30).stdout
        self.last_shot = Screenshot(data)
        return self.last_shot

    def save_screenshot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", str(path)], check=True)

    # --- the accessibility bus: what a screen reader hears -------------------------------------

    def bus(self, op, **args):
        """One request to the game's reader of the accessibility bus (see atspi_reader.py and
        BusReader): its result, or BusError for "not there yet"."""
        return self.reader.request(op, **args)

    def poll_bus(self, what, condition, timeout=DEFAULT_TIMEOUT):
        """wait_until() for a condition that reads the bus: a BusError (an object that went
        away in the middle of a reading, a game not on the bus yet, a missing element) means
        "not yet"; any other error, and the game's end, fail at once."""
        def alive():
            if self.proc.poll() is not None:
                raise E2EError(f"the game exited ({self.proc.returncode}) while waiting for {what}")
        return poll_bus(what, condition, timeout, alive)

    def tree(self):
        """Every accessible object of the game's windows (see the reader's "tree"): path, role,
        name, binding (a menu item's shortcut), states, extents."""
        return self.bus("tree")

    def wait_tree(self, what, predicate, timeout=DEFAULT_TIMEOUT):
        """Waits until predicate(tree()) gives a true value and returns that value."""
        return self.poll_bus(what, lambda: predicate(self.tree()), timeout)

    def press(self, role, name):
        """Runs the first action of the first object with that role and name (a button's
        click), as a screen reader would."""
        return self.bus("press", role=role, name=name)

    def accessible_window(self, window):
        """The top-level window on the bus that is the X window `window`: the one with its
        title, showing, at its place (a message box carries the main window's title)."""
        x, y, w, h = self.geometry(window)
        title = self.window_name(window)
        for candidate in self.bus("windows"):
            if (candidate["name"] == title and "showing" in candidate["states"]
                    and candidate["extents"] == [x, y, w, h]):
                return candidate["index"]
        raise BusError(f"no window {title!r} at {x},{y} {w}x{h} on the bus")

    def objects(self, window, **options):
        """The accessible objects of a window (an X window id): dicts with path, role, name,
        description, states, text for text objects, extents with extents=True. The board's
        cells only with board=True; roles in prune=[...] are not entered."""
        return self.bus("walk", window=self.accessible_window(window), **options)

    def texts(self, window):
        """The words a window says: the names and texts of its showing objects, with white
        space folded."""
        found = []
        for node in self.objects(window):
            if "showing" in node["states"]:
                found += [folded(t) for t in (node["name"], node.get("text")) if t]
        return found

    def wait_text(self, window, expected, timeout=DEFAULT_TIMEOUT):
        """Waits until some showing object of the window says `expected` (in its name or text,
        white space folded); returns that whole text."""
        expected = folded(expected)
        last = {}

        def said():
            last["texts"] = self.texts(window)
            return next((t for t in last["texts"] if expected in t), None)
        try:
            return self.poll_bus(f"a text {expected!r} on the bus", said, timeout)
        except E2EError as error:
            raise E2EError(f"{error}; the window said: {last.get('texts')!r}") from None

    def wait_text_gone(self, window, expected, timeout=DEFAULT_TIMEOUT):
        expected = folded(expected)
        self.poll_bus(f"{expected!r} to leave the bus",
                      lambda: all(expected not in t for t in self.texts(window)), timeout)

    def wait_object(self, window, role, name, states=("showing",), text=None, timeout=DEFAULT_TIMEOUT,
                    **options):
        """Waits for an object of the window with that role (None: any) whose name matches the
        regex `name`, that has all the `states` and, for a text field, whose text matches the
        regex `text`; returns it with its extents."""
        def found():
            return next((n for n in self.objects(window, extents=True, **options)
                         if role in (None, n["role"]) and re.search(name, n["name"] or "")
                         and (text is None or re.search(text, n.get("text") or ""))
                         and all(s in n["states"] for s in states)), None)
        return self.poll_bus(f"a {role} {name!r} ({', '.join(states)}) in window {window}", found, timeout)

    @staticmethod
    def center(node):
        x, y, w, h = node["extents"]
        return x + w // 2, y + h // 2

    def status(self):
        """The status line: the label in the footer, beside the "Prüfen" button (a status bar
        for screen readers)."""
        nodes = self.objects(self.main, prune=["menu bar", "combo box"])
        check = next((n for n in nodes if n["role"] == "push button" and n["name"] == "Prüfen"), None)
        if check is None:
            raise BusError("no button \"Prüfen\" on the bus")
        footer = check["path"][:-1]
        labels = [n for n in nodes if n["role"] in ("label", "status bar") and n["path"][:-1] == footer]
        if len(labels) != 1:
            raise BusError(f"{len(labels)} labels beside \"Prüfen\"")
        return folded(labels[0]["name"])

    def wait_status(self, expected, timeout=DEFAULT_TIMEOUT):
        """Waits until the status line says exactly `expected`."""
        last = {}

        def said():
            last["status"] = self.status()
            return last["status"] == expected
        try:
            self.poll_bus(f"the status line {expected!r}", said, timeout)
        except E2EError as error:
            raise E2EError(f"{error}; it said {last.get('status')!r}") from None

    def focused(self):
        """The main window's object that has the keyboard focus: (role, name), or None."""
        nodes = self.objects(self.main, prune=["menu bar", "combo box"])
        hits = [(n["role"], n["name"]) for n in nodes if "focused" in n["states"]]
        return hits[-1] if hits else None

    def focused_cell(self):
        """The board's cell with the focused state, as (row, col), or None."""
        hits = [i for i, c in enumerate(self.cells()) if "focused" in c["states"]]
        if len(hits) > 1:
            raise E2EError(f"{len(hits)} cells say they have the focus")
        return (hits[0] // 9 + 1, hits[0] % 9 + 1) if hits else None

    def listen(self, *types):
        """Starts hearing the bus's events of these types, as a screen reader does
        ("object:state-changed:focused", "object:property-change:accessible-name", ...)."""
        self.bus("listen", types=list(types))
        self.heard = []

    def hear(self):
        """Every event heard since listen(), in order (the ones that came since are added)."""
        self.heard += self.bus("events")
        return self.heard

    def wait_event(self, what, predicate, timeout=DEFAULT_TIMEOUT):
        """Waits until an event heard since listen() satisfies predicate(event) (a dict: type,
        detail1, role and name of its source, text); returns it."""
        def heard():
            return next((e for e in self.hear() if predicate(e)), None)
        try:
            return self.poll_bus(what, heard, timeout)
        except E2EError as error:
            raise E2EError(f"{error}; heard: {self.heard[-20:]!r}") from None

    def menu(self, title):
        """The menu of the menu bar titled `title`: (whether it is open, its items' names)."""
        nodes = self.objects(self.main, prune=["push button", "combo box", "filler"])
        entry = next((n for n in nodes if n["role"] == "menu item" and n["name"] == title
                      and len(n["path"]) == 2), None)
        if entry is None:
            raise BusError(f"no menu {title!r} in the menu bar")
        popup = next((n for n in nodes if n["role"] == "popup menu" and n["path"][:-1] == entry["path"]), None)
        if popup is None:
            raise BusError(f"the menu {title!r} has no items")
        items = [n["name"] for n in nodes if n["role"] == "menu item" and n["path"][:-1] == popup["path"]]
        return "showing" in popup["states"], items

    def wait_menu(self, title, open_, timeout=DEFAULT_TIMEOUT):
        """Waits until the menu `title` is open (open_=True) or shut; returns its items."""
        def reached():
            showing, items = self.menu(title)
            return items if showing == open_ else None
        return self.poll_bus(f"the menu {title!r} {'open' if open_ else 'shut'}", reached, timeout)

    # --- processes the game starts ---------------------------------------------------------

    def started(self):
        """Command lines the game started, as lists: [program, arg, ..., '[cwd=...]']."""
        if not self.record_file.exists():
            return []
        return [line.split("\t") for line in self.record_file.read_text().splitlines()]

    def wait_started(self, program, timeout=DEFAULT_TIMEOUT):
        def found():
            hits = [r for r in self.started() if r[0] == program]
            return hits[-1] if hits else None
        return wait_until(f"the game to start {program}", found, timeout)

    # --- files -----------------------------------------------------------------------------

    @staticmethod
    def wait_file(path, timeout=DEFAULT_TIMEOUT):
        """Waits until a file exists and its size has stopped changing; a PDF also until its
        end-of-file marker is written (a busy machine can pause a writer longer than a poll)."""
        path = Path(path)
        state = {"size": -1}

        def complete():
            if not path.exists():
                return False
            size = path.stat().st_size
            settled = size > 0 and size == state["size"]
            state["size"] = size
            if settled and path.suffix.lower() == ".pdf":
                with path.open("rb") as pdf:
                    pdf.seek(max(0, size - 1024))
                    settled = b"%%EOF" in pdf.read()
            return settled
        wait_until(f"file {path}", complete, timeout, interval=0.1)
        return path

    # --- the board -------------------------------------------------------------------------

    def client_origin(self):
        """Screen position of the main window's client area, below its menu bar. The window
        keeps its designed place, so it is asked once."""
        if not getattr(self, "_client_origin", None):
            x, y, _, h = self.geometry(self.main)
            self._client_origin = (x, y + (h - CLIENT_H))
        return self._client_origin

    def click_client(self, dx, dy, repeat=1):
        x, y = self.client_origin()
        self.click(x + dx, y + dy, repeat=repeat)

    def press_button(self, caption):
        self.click_client(*BUTTONS[caption])

    def board_origin(self):
        """Screen position of the board's top-left corner, below the 50-pixel header."""
        x, y = self.client_origin()
        return x, y + HEADER_H

    def cell_panel(self, row, col):
        """Top-left corner of the value panel of the cell at row, col (1..9)."""
        bx, by = self.board_origin()
        block_col, cell_col = divmod(col - 1, 3)
        block_row, cell_row = divmod(row - 1, 3)
        return (bx + BLOCK_STEP * block_col + CELL_STEP * cell_col + PANEL_INSET,
                by + BLOCK_STEP * block_row + CELL_STEP * cell_row + PANEL_INSET)

    def cell_center(self, row, col):
        x, y = self.cell_panel(row, col)
        return x + PANEL_SIZE // 2, y + PANEL_SIZE // 2

    def mark_center(self, row, col, digit):
        x, y = self.cell_panel(row, col)
        return (x + MARK_SIZE * ((digit - 1) % 3) + MARK_SIZE // 2,
                y + MARK_SIZE * ((digit - 1) // 3) + MARK_SIZE // 2)

    def open_cell(self, row, col):
        self.click(*self.cell_center(row, col), repeat=2)

    def toggle_mark(self, row, col, digit):
        self.click(*self.mark_center(row, col, digit))

    def commit_mark(self, row, col, digit):
        self.click(*self.mark_center(row, col, digit), repeat=2)

    def enter_digit(self, row, col, digit):
        """Opens an editable cell and double-clicks the digit's mark, as a player does."""
        self.open_cell(row, col)
        self.commit_mark(row, col, digit)

    def cell_ink(self, shot, row, col):
        x, y = self.cell_panel(row, col)
        # A 3-pixel inset keeps the neighbouring frames out of the picture.
        return ink_of(shot.region(x + 3, y + 3, PANEL_SIZE - 6, PANEL_SIZE - 6))

    def red_on_screen(self, shot=None):
        """The cells (row, col) whose background is red on the screen: a clear red, light in a
        light palette, dark in a dark one."""
        shot = shot or self.screenshot()
        red = set()
        for row in range(1, 10):
            for col in range(1, 10):
                r, g, b = self.cell_ink(shot, row, col)[1]
                if r >= 0x80 and r - max(g, b) >= 60 and abs(g - b) < 40:
                    red.add((row, col))
        return red

    def cells(self):
        """The board's 81 cells as the bus gives them, row by row: dicts with role, name,
        description and states."""
        cells = self.bus("cells")
        if len(cells) != 81:
            raise BusError(f"the board has {len(cells)} cells on the bus")
        return cells

    @staticmethod
    def parse_cells(cells):
        """The board as 81 characters row by row ('.' = empty) and the red cells (a set of
        (row, col)), from the cells' names (what they show: "7", "leer") and descriptions (their
        place and state: "Zeile 1, Spalte 4, vorgegeben", "Zeile 2, Spalte 1, Hilfszahlen 1 4",
        "Zeile 3, Spalte 3, rot markiert")."""
        text, red = [], set()
        for i, cell in enumerate(cells):
            row, col = i // 9 + 1, i % 9 + 1
            name, parts = cell["name"], cell["description"].split(", ")
            if name != "leer" and not (len(name) == 1 and name in "123456789") \
                    or parts[:2] != [f"Zeile {row}", f"Spalte {col}"]:
                raise E2EError(f"cell {i} is {name!r}, {cell['description']!r}")
            text.append("." if name == "leer" else name)
            if "rot markiert" in parts:
                red.add((row, col))
        return "".join(text), red

    def read_board(self):
        """The board as the bus tells it: 81 characters and the set of red cells."""
        return self.parse_cells(self.cells())

    def wait_board(self, what, predicate, timeout=DEFAULT_TIMEOUT):
        """Waits until the board on the bus satisfies predicate(text, red) in two readings in a
        row that agree (one reading asks 81 cells in turn, and the game may change the board
        between two of them)."""
        last = {}

        def check():
            reading = self.read_board()
            settled = last.get("reading") == reading
            last["reading"] = reading
            return reading if settled and predicate(*reading) else None
        try:
            return self.poll_bus(what, check, timeout)
        except E2EError as error:
            raise E2EError(f"{error}; last board read: {last.get('reading')}") from None

    def fill_row(self, row=1):
        """Enters 1..9 with the mouse into the cells of one row of an empty, editable board and
        waits until the board says so."""
        for col in range(1, 10):
            self.enter_digit(row, col, col)
        self.wait_board(f"digits 1..9 in row {row}",
                        lambda b, r: b[9 * (row - 1):9 * row] == "123456789")


def solve_with_cli(board):
    """The board after the solve passes of the command-line tool (the same engine)."""
    cli = build_dir() / "bin" / "vorlik-sudoku-cli"
    out = subprocess.run([str(cli), "solve"], input=board + "\n", capture_output=True, text=True,
                         check=True, timeout=30).stdout
    return out.split("\t")[0]


def clashes(board):
    """Cells (row, col) that share a digit with another cell of their row, column or block."""
    units = []
    for i in range(9):
        units.append([(i, c) for c in range(9)])
        units.append([(r, i) for r in range(9)])
        units.append([(3 * (i // 3) + r, 3 * (i % 3) + c) for r in range(3) for c in range(3)])
    found = set()
    for unit in units:
        for a in unit:
            for b in unit:
                if a < b and board[9 * a[0] + a[1]] != "." and board[9 * a[0] + a[1]] == board[9 * b[0] + b[1]]:
                    found |= {(a[0] + 1, a[1] + 1), (b[0] + 1, b[1] + 1)}
    return found


def assert_no_sanitizer_report(test, game):
    text = game.stderr_text()
    for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
        test.assertNotIn(marker, text, f"sanitizer report in the game's stderr:\n{text[-3000:]}")


def main():
    unittest.main(verbosity=2)
