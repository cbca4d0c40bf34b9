"""A print server of the test's own: a real cupsd with its configuration, socket, spool, logs and
cache in a temporary folder, and one queue of the cups-pdf printer whose PDF files land in that
folder too. Nothing of it reaches or changes the machine's own print system, and nothing stays
behind.

The queue is cups-pdf's driver (its PPD) with CUPS' real filter chain, which turns the job into
PostScript (the text becomes Type 3 glyphs, as on a desk with cups-pdf). Only the last step is
the test's own: cups-pdf's backend reads its settings from the fixed /etc/cups/cups-pdf.conf and
writes into the job owner's home and /var/spool/cups-pdf, so it cannot be made private. In its
place the server's own backend folder holds a "cups-pdf" backend of a few lines that does what
cups-pdf does, Ghostscript's pdfwrite, into the temporary folder. Every other program the server
runs (filters, the driver daemon) is the machine's, through links.

    with PrivateCups() as cups:
        cups.add_pdf_queue("PDF", default=True)
        harness.Game(..., env=cups.client_env())
"""

import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
from pathlib import Path

import harness

CUPS_PDF_PPD = Path("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")
CUPS_SERVER_BIN = Path("/usr/lib/cups")

# The backend: argv 1..5 are job, user, title, copies, options; argv 6 or stdin is the job's
# PostScript. With no arguments CUPS asks what devices it offers.
BACKEND = """#!/bin/sh
if [ $# -eq 0 ]; then echo 'file cups-pdf:/ "Virtual PDF Printer" "CUPS-PDF"'; exit 0; fi
out="{out}/job_$1.pdf"
if [ $# -ge 6 ]; then in="$6"; else in=-; fi
gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="$out.part" -f "$in" || exit 1
mv "$out.part" "$out"
echo "INFO: written $out" >&2
"""


class PrivateCups:
    def __init__(self):
        self.root = Path(tempfile.mkdtemp(prefix="vorlik-cups-"))
        # cupsd runs the backends and filters as the user "lp": they need a way into the folder.
        os.chmod(self.root, 0o755)
        self.etc = self.root / "etc"
        self.socket = self.root / "cups.sock"
        self.pdf_out = self.root / "pdf"
        self.logs = self.root / "log"
        self.proc = None
        self.stopped = False

    # --- start and stop ----------------------------------------------------------------------

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None:
            self.keep_logs()
        self.close()
        return False

    def _write_config(self):
        for folder in (self.etc, self.etc / "ppd", self.etc / "ssl", self.root / "spool",
                       self.root / "spool" / "tmp", self.root / "cache", self.root / "state",
                       self.logs, self.pdf_out, self.root / "serverbin" / "backend"):
            folder.mkdir(parents=True, exist_ok=True)
            # cupsd runs no program from a folder that others may write (umask 002 desktops).
            os.chmod(folder, 0o755)
        os.chmod(self.root / "serverbin", 0o755)
        # The backend runs as the server's user.
        os.chmod(self.pdf_out, 0o777)
        for part in CUPS_SERVER_BIN.iterdir():
            if part.name != "backend":
                (self.root / "serverbin" / part.name).symlink_to(part)
        backend = self.root / "serverbin" / "backend" / "cups-pdf"
        backend.write_text(BACKEND.format(out=self.pdf_out))
        backend.chmod(0o755)
        (self.etc / "cups-files.conf").write_text(
            f"ServerRoot {self.etc}\n"
            f"RequestRoot {self.root / 'spool'}\n"
            f"TempDir {self.root / 'spool' / 'tmp'}\n"
            f"CacheDir {self.root / 'cache'}\n"
            f"StateDir {self.root / 'state'}\n"
            f"ErrorLog {self.logs / 'error_log'}\n"
            f"AccessLog {self.logs / 'access_log'}\n"
            f"PageLog {self.logs / 'page_log'}\n"
            f"ServerBin {self.root / 'serverbin'}\n"
            "SystemGroup root\n"
            "User lp\nGroup lp\n")
        (self.etc / "cupsd.conf").write_text(
            f"Listen {self.socket}\n"
            "LogLevel debug\n"
            "MaxLogSize 0\n"
            "Browsing No\n"
            "WebInterface No\n"
            "DefaultShared No\n"
            "JobRetryLimit 0\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")

    def start(self):
        self._write_config()
        self.errors = open(self.logs / "cupsd.stderr", "ab")
        self.proc = subprocess.Popen(
            ["cupsd", "-f", "-c", str(self.etc / "cupsd.conf"), "-s", str(self.etc / "cups-files.conf")],
            env={"PATH": os.environ.get("PATH", "/usr/sbin:/usr/bin:/sbin:/bin"), "LC_ALL": "C.UTF-8"},
            stdin=subprocess.DEVNULL, stdout=self.errors, stderr=self.errors)
        harness.wait_until("the private cupsd to listen", self.answers, timeout=30)

    def answers(self):
        if self.proc.poll() is not None:
            raise harness.E2EError(f"the private cupsd ended: {self.log_tail()}")
        probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            probe.connect(str(self.socket))
            return True
        except OSError:
            return False
        finally:
            probe.close()

    def close(self):
        if self.proc and self.proc.poll() is None:
            if self.stopped:
                self.proc.send_signal(signal.SIGCONT)
            self.proc.terminate()
            try:
                self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if getattr(self, "errors", None):
            self.errors.close()
        shutil.rmtree(self.root, ignore_errors=True)

    def keep_logs(self):
        folder = harness.build_dir() / "tests" / "e2e-artifacts" / "cups"
        try:
            if self.logs.exists():
                shutil.copytree(self.logs, folder, dirs_exist_ok=True)
                print(f"e2e: the private cupsd's logs are in {folder}", flush=True)
        except OSError as error:
            print(f"e2e: could not keep the cupsd logs: {error}")

    def log_tail(self, lines=30):
        path = self.logs / "error_log"
        if not path.exists():
            return "(no log)"
        return "\n".join(path.read_text(errors="replace").splitlines()[-lines:])

    # --- clients -----------------------------------------------------------------------------

    def client_env(self):
        """What a client (the game, lpstat) needs to reach this server and nothing else."""
        return {"CUPS_SERVER": str(self.socket)}

    def run(self, *command):
        env = {**os.environ, "CUPS_SERVER": str(self.socket), "LC_ALL": "C.UTF-8",
               "CUPS_SERVERROOT": str(self.root / "client")}
        (self.root / "client").mkdir(exist_ok=True)
        return subprocess.run(list(command), env=env, capture_output=True, text=True, timeout=60)

    def check(self, *command):
        result = self.run(*command)
        if result.returncode != 0:
            raise harness.E2EError(f"{command}: {result.stderr.strip()}\n{self.log_tail()}")
        return result.stdout

    def add_pdf_queue(self, name="PDF", default=True):
        self.check("lpadmin", "-p", name, "-v", "cups-pdf:/", "-P", str(CUPS_PDF_PPD), "-E")
        if default:
            self.check("lpadmin", "-d", name)

    def reject(self, name="PDF"):
        self.check("cupsreject", name)

    def stop(self):
        """Stops the server (SIGSTOP): it takes connections and never answers."""
        self.proc.send_signal(signal.SIGSTOP)
        self.stopped = True

    def resume(self):
        self.proc.send_signal(signal.SIGCONT)
        self.stopped = False

    def jobs(self, which="all"):
        return self.check("lpstat", "-W", which, "-o")

    def pdfs(self):
        return sorted(self.pdf_out.glob("*.pdf"))

    def wait_pdf(self, timeout=60):
        """The first PDF that cups-pdf finished writing."""
        found = []

        def written():
            pdfs = self.pdfs()
            if pdfs:
                found.append(pdfs[0])
                return True
            return False

        harness.wait_until("cups-pdf to write the printed page", written, timeout=timeout, interval=0.2)
        return found[0]
