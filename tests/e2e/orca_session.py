"""The screen reader Orca, run for one game: on the game's own X server and session bus, with
its first-start defaults (a fresh home), in German, speaking through a speech-dispatcher of its
own. What Orca says is read from its debug log, where every utterance is a line
"SPEECH OUTPUT: '...'": no sound device is needed. Orca writes that log through a terminal of the
test's own (a pseudo-terminal), because a log file of its own would hold the last lines back in
its buffer until more came.

    with orca_session.OrcaGame(self.id()) as game:    # a harness.Game with Orca listening
        mark = game.orca.mark()
        game.xdotool("key", "Tab")
        game.orca.wait_said(mark, ["Neues Spiel"])    # waits for speech, never for time

Orca starts before the game, so the game's window is the first it sees become active, as on a
desktop where the screen reader runs first.
"""

import os
import re
import shutil
import subprocess
import sys
import threading
import tty
from pathlib import Path

import harness

# "SPEECH OUTPUT: 'Bildschirmleser an.'{'established': False}", the key echo
# "SPEECH OUTPUT: 'Leerzeichen ' ACSS ...", the character echo without the voice, and a line
# of flat review "SPEECH OUTPUT: 'Zeile ...'[{'established': False}]".
_SPEECH_LINE = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?(?:\{.*\}|\[\{.*\}\])?$")
_KEY_ECHO = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*?) ' \{.*\}$")
_LOCALE = "de_DE.UTF-8"

# pgrep for Orca's check for other Orcas: the processes the real pgrep finds, but only those
# on this test's session bus.
_PGREP = """#!{python}
import os, subprocess, sys
found = subprocess.run(["{pgrep}", *sys.argv[1:]], stdout=subprocess.PIPE, text=True).stdout.split()
ours = ("DBUS_SESSION_BUS_ADDRESS=" + os.environ.get("DBUS_SESSION_BUS_ADDRESS", "")).encode()
for pid in found:
    try:
        with open(f"/proc/{{pid}}/environ", "rb") as environ:
            if ours in environ.read().split(b"\\0"):
                print(pid)
    except OSError:
        pass
"""


def _locale_folder(build):
    """A folder with the German locale for LOCPATH, or None where the system has it.
    speech-dispatcher refuses to start when its locale is missing; where the machine has not
    generated de_DE.UTF-8, the test compiles it once into the build tree."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if any(name.lower().replace("-", "") == "de_de.utf8" for name in listed):
        return None
    folder = build / "tests" / "orca-locale"
    if not (folder / _LOCALE / "LC_CTYPE").exists():
        folder.mkdir(parents=True, exist_ok=True)
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", str(folder / _LOCALE)],
                       check=False, capture_output=True)
        if not (folder / _LOCALE / "LC_CTYPE").exists():
            raise harness.E2EError("localedef could not compile de_DE.UTF-8 (package locales)")
    return folder


class Utterance:
    def __init__(self, text, key_echo):
        self.text = text
        self.key_echo = key_echo

    def __repr__(self):
        return f"{'key ' if self.key_echo else ''}{self.text!r}"


class Orca:
    """Orca and its speech-dispatcher for one game; started by OrcaGame."""

    def __init__(self, game):
        self.game = game
        self.folder = game.tmp / "orca"
        self.log = self.folder / "orca.log"
        self.home = self.folder / "home"
        self.speechd = None
        self.proc = None
        self._terminal = None
        self._copier = None
        self._files = []

    def _log_file(self, name):
        log = open(self.folder / name, "wb")
        self._files.append(log)
        return log

    def environment(self):
        env = self.game.environment()
        # The player's German desktop: no LC_ALL, LANG German; a home of Orca's own, so it
        # starts with the defaults of its first start.
        env.pop("LC_ALL", None)
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        env.update({
            "LANG": _LOCALE, "LANGUAGE": "de_DE:de",
            "HOME": str(self.home),
            "XDG_CONFIG_HOME": str(self.home / ".config"),
            "XDG_DATA_HOME": str(self.home / ".local/share"),
            "XDG_CACHE_HOME": str(self.home / ".cache"),
            # Orca turns the desktop's accessibility switch on; it stays in this run's memory.
            "GSETTINGS_BACKEND": "memory",
            # Orca refuses to start while any other Orca of the same user runs on the machine
            # (it asks pgrep); the one it finds first on this PATH counts only the Orcas on
            # this test's session bus, so a screen reader elsewhere does not stop the test.
            "PATH": f"{self.folder / 'bin'}:{os.environ.get('PATH', '/usr/bin:/bin')}",
        })
        locales = _locale_folder(self.game.build)
        if locales:
            env["LOCPATH"] = str(locales)
        return env

    def _own_pgrep(self):
        """A pgrep that lists only processes on this test's session bus (see environment())."""
        real = shutil.which("pgrep")
        if not real:
            raise harness.E2EError("'pgrep' is missing (package procps)")
        folder = self.folder / "bin"
        folder.mkdir(parents=True, exist_ok=True)
        script = folder / "pgrep"
        script.write_text(_PGREP.format(python=sys.executable, pgrep=real))
        script.chmod(0o755)

    def start(self):
        for program in ("orca", "speech-dispatcher"):
            if not shutil.which(program):
                raise harness.E2EError(f"'{program}' is missing (see scripts/packages-test.txt)")
        self.home.mkdir(parents=True, exist_ok=True)
        self._own_pgrep()
        env = self.environment()
        runtime = Path(env["XDG_RUNTIME_DIR"]) / "speech-dispatcher"
        runtime.mkdir(parents=True, exist_ok=True)
        # The speech server, where Orca's client looks for it; run in the foreground, so it ends
        # with the test. It speaks through espeak-ng into ALSA's null device: a machine without a
        # sound card would otherwise block it at the first sentence, and Orca with it.
        config = self.folder / "speech-dispatcher"
        shutil.copytree("/etc/speech-dispatcher", config, symlinks=True)
        with open(config / "speechd.conf", "a") as conf:
            conf.write('\nAudioOutputMethod "alsa"\nAudioALSADevice "default"\n')
        (self.home / ".asoundrc").write_text("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        self.speechd = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", str(config),
             "--communication-method", "unix_socket", "--socket-path", str(runtime / "speechd.sock"),
             "--pid-file", str(runtime / "pid")],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=self._log_file("speechd.stderr"))
        harness.wait_until("speech-dispatcher's socket", lambda: (runtime / "speechd.sock").exists()
                           or self.speechd.poll() is not None)
        if self.speechd.poll() is not None:
            raise harness.E2EError("speech-dispatcher did not start: "
                                   + (self.folder / "speechd.stderr").read_text(errors="replace"))
        # Orca writes its log line by line to a terminal; a thread copies it into the log file.
        master, slave = os.openpty()
        tty.setraw(slave)
        self._terminal = slave
        self.log.touch()
        self._copier = threading.Thread(target=self._copy_log, args=(master,), daemon=True)
        self._copier.start()
        self.proc = subprocess.Popen(
            ["orca", "--debug-file", os.ttyname(slave)], env=env, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=self._log_file("orca.stderr"))

        def started():
            if self.proc.poll() is not None:
                # Orca refuses to start beside another Orca of the same user on the machine.
                raise harness.E2EError(
                    f"Orca ended ({self.proc.returncode}): "
                    + (self.folder / "orca.stderr").read_text(errors="replace")[-2000:])
            return "Bildschirmleser an." in self.sentences()
        harness.wait_until("Orca to start", started, timeout=60)
        if "Speech Dispatcher service failed" in self.log.read_text(errors="replace"):
            raise harness.E2EError("Orca found no speech server")

    def _copy_log(self, master):
        with open(self.log, "ab") as log:
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:  # the terminal's other end closed: Orca ended
                    break
                if not chunk:
                    break
                log.write(chunk)
                log.flush()
        os.close(master)

    def stop(self):
        for process in (self.proc, self.speechd):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()  # Orca does not always end on SIGTERM
                    process.wait()
        if self._terminal is not None:
            os.close(self._terminal)
            self._terminal = None
        if self._copier:
            self._copier.join(timeout=5)
        for log in self._files:
            log.close()

    def keep(self, folder, name):
        if self.log.exists():
            shutil.copy(self.log, folder / f"{name}.orca.log")

    # --- What Orca said ---------------------------------------------------------------------

    def lines(self):
        try:
            return self.log.read_text(errors="replace").splitlines()
        except FileNotFoundError:
            return []

    def mark(self):
        """A place in the log: what is said from now on is after it."""
        return len(self.lines())

    def said(self, mark=0):
        """Utterances since `mark`, in order."""
        heard = []
        for line in self.lines()[mark:]:
            echo = _KEY_ECHO.match(line)
            if echo:
                heard.append(Utterance(echo.group(1), True))
                continue
            match = _SPEECH_LINE.match(line)
            if match:
                heard.append(Utterance(match.group(1), False))
        return heard

    def sentences(self, mark=0):
        """What Orca said since `mark`, its echo of the keys left out."""
        return [u.text for u in self.said(mark) if not u.key_echo]

    def problems(self, mark=0):
        return [line for line in self.lines()[mark:] if "bad content sent to speak()" in line]

    def wait_said(self, mark, expected, timeout=harness.DEFAULT_TIMEOUT):
        """Waits until the sentences `expected` have been said since `mark`, in this order;
        returns everything said since the mark (the key echo left out)."""
        def heard():
            said = self.sentences(mark)
            position = 0
            for sentence in said:
                if position < len(expected) and sentence == expected[position]:
                    position += 1
            return said if position == len(expected) else None
        try:
            return harness.wait_until(f"Orca to say {expected}", heard, timeout)
        except harness.E2EError as error:
            raise harness.E2EError(f"{error}; Orca said {self.sentences(mark)}") from None


class OrcaGame(harness.Game):
    """A harness.Game with Orca running on its X server and session bus."""

    def start_game(self):
        if getattr(self, "orca", None) is None:
            self.orca = Orca(self)
            (self.tmp / "orca").mkdir(exist_ok=True)
            self.orca.start()
        super().start_game()

    def _stop(self, failed):
        orca = getattr(self, "orca", None)
        if orca:
            if failed:
                folder = self.build / "tests" / "e2e-artifacts"
                folder.mkdir(parents=True, exist_ok=True)
                orca.keep(folder, self.test_name)
                print(f"e2e: Orca's log in {folder}/{self.test_name}.orca.log", file=sys.stderr)
            orca.stop()
        super()._stop(failed)
