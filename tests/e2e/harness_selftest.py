"""The end-to-end harness itself fails loudly and at once: a reader of the accessibility bus that
gives no answer times out within its limit, a reader that ends or a fault inside it (a TypeError)
ends a wait at once instead of being polled until the deadline, and only "not there yet" (a call
on the bus that failed, a missing object) is polled on; the Wayland check fails on a reading
without the board's cells. No X server: fake readers where the bus is not needed, and the real
reader on a private session bus (dbus-daemon) where it is."""

import os
import sys
import tempfile
import threading
import time
import unittest

from gi.repository import GLib

import atspi_reader
import harness
import screens_e2e

# A reader that reads every request and never answers, and one that ends after the first.
SILENT_READER = [sys.executable, "-c", "import sys\nfor line in sys.stdin: pass"]
ENDING_READER = [sys.executable, "-c", "import sys\nsys.stdin.readline()"]


def hermetic_env(**extra):
    """An environment that reaches none of the machine's buses or displays."""
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8",
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/vorlik-selftest-bus", **extra}


def outcome(call, limit):
    """Runs call() in a thread for at most `limit` seconds: (the error it raised or None, the
    seconds it took, whether it ended)."""
    result = {}

    def run():
        start = time.monotonic()
        try:
            call()
        except BaseException as error:  # the error is the result
            result["error"] = error
        result["took"] = time.monotonic() - start
    thread = threading.Thread(target=run, daemon=True)
    thread.start()
    thread.join(limit)
    return result.get("error"), result.get("took"), not thread.is_alive()


class ReaderAnswerTest(unittest.TestCase):
    def test_an_answer_that_never_comes_times_out(self):
        reader = harness.BusReader(0, hermetic_env(), command=SILENT_READER, timeout=1)
        self.addCleanup(reader.close)
        error, took, ended = outcome(lambda: reader.request("cells"), limit=15)
        self.assertTrue(ended, "the request still waits for an answer after 15 s")
        self.assertIsInstance(error, harness.BusTimeout)
        self.assertNotIsInstance(error, harness.BusError)  # no wait polls on after it
        self.assertLess(took, 5)
        self.assertIn('"op": "cells"', str(error))
        self.assertIn("within 1 s", str(error))
        # The reader is gone: a late answer cannot pass for the next request's.
        with self.assertRaisesRegex(harness.E2EError, "has ended"):
            reader.request("windows")

    def test_a_reader_that_ends_without_an_answer_fails_at_once(self):
        reader = harness.BusReader(0, hermetic_env(), command=ENDING_READER, timeout=30)
        self.addCleanup(reader.close)
        error, took, ended = outcome(lambda: reader.request("cells"), limit=30)
        self.assertTrue(ended)
        # Not a "not yet" that a wait would ask again.
        self.assertIsInstance(error, harness.E2EError)
        self.assertNotIsInstance(error, (harness.BusError, harness.BusTimeout))
        self.assertRegex(str(error), r'ended \(0\) without an answer; asked: .*"op": "cells"')
        self.assertLess(took, 5)


class FakeReader:
    """atspi_reader.Reader's place: each op raises the error it is given."""

    def __init__(self, error):
        self.error = error

    def op_cells(self):
        raise self.error


class ReaderErrorTest(unittest.TestCase):
    def test_only_not_yet_errors_are_retried(self):
        # (what the reader met, whether the harness polls on after it)
        cases = ((GLib.Error("GDBus.Error:org.freedesktop.DBus.Error.UnknownObject"), True),
                 (atspi_reader.Missing("the game is not on the accessibility bus (yet)"), True),
                 (TypeError("op_cells() got an unexpected keyword argument"), False),
                 (AttributeError("'NoneType' object has no attribute 'get_name'"), False),
                 (NameError("name 'Atspi' is not defined"), False),
                 (KeyError("states"), False),
                 (IndexError("list index out of range"), False))
        for error, retried in cases:
            with self.subTest(error=type(error).__name__):
                answer = atspi_reader.answer(FakeReader(error), '{"op": "cells"}\n')
                self.assertEqual("error" in answer, retried, answer)
                self.assertEqual("fault" in answer, not retried, answer)
                if not retried:
                    self.assertIn(f"{type(error).__name__}: ", answer["fault"])
                    self.assertIn("op_cells", answer["traceback"])

    def test_an_unknown_request_is_a_fault(self):
        answer = atspi_reader.answer(FakeReader(None), '{"op": "no_such_request"}\n')
        self.assertIn("AttributeError", answer.get("fault", ""), answer)


class PollTest(unittest.TestCase):
    def test_a_harness_fault_in_a_wait_condition_propagates(self):
        for fault in (TypeError("unsupported operand"), AttributeError("no attribute 'x'"),
                      NameError("name 'cels' is not defined")):
            with self.subTest(fault=type(fault).__name__):
                def condition():
                    raise fault
                error, took, ended = outcome(lambda: harness.poll_bus("x", condition, timeout=10),
                                             limit=30)
                self.assertTrue(ended)
                self.assertIs(error, fault)
                self.assertLess(took, 2)

    def test_not_yet_is_polled_until_it_is_there(self):
        tries = []

        def condition():
            tries.append(1)
            if len(tries) < 3:
                raise harness.BusError("accessibility bus, cells: Missing: no table")
            return "there"
        self.assertEqual(harness.poll_bus("the cells", condition, timeout=10), "there")
        self.assertEqual(len(tries), 3)

    def test_not_yet_until_the_deadline_times_out_with_the_last_error(self):
        def condition():
            raise harness.BusError("accessibility bus, cells: Missing: no table")
        with self.assertRaisesRegex(harness.WaitTimeout, "timed out.*cells.*no table"):
            harness.poll_bus("the cells", condition, timeout=0.3)


class RealReaderTest(unittest.TestCase):
    """The real reader, on a private session bus where no game runs (the accessibility bus starts
    from it on demand)."""

    def setUp(self):
        self.runtime = harness.Path(self.enterContext(tempfile.TemporaryDirectory(prefix="vorlik-selftest-")))
        os.chmod(self.runtime, 0o700)
        env = hermetic_env(XDG_RUNTIME_DIR=str(self.runtime))
        bus, address = harness.start_session_bus(env)
        self.addCleanup(harness.stop, bus)
        # A process that is not on the accessibility bus: this test's own.
        self.reader = harness.BusReader(os.getpid(), {**env, "DBUS_SESSION_BUS_ADDRESS": address},
                                        timeout=30)
        self.addCleanup(self.reader.close)

    def test_a_fault_in_the_request_ends_the_wait_at_once(self):
        error, took, ended = outcome(lambda: harness.poll_bus(
            "a walk", lambda: self.reader.request("walk", window=0, bogus=True), timeout=20), limit=40)
        self.assertTrue(ended)
        self.assertIsInstance(error, harness.E2EError)
        self.assertNotIsInstance(error, (harness.BusError, harness.WaitTimeout))
        self.assertIn("TypeError", str(error))
        self.assertLess(took, 10)

    def test_a_game_not_on_the_bus_is_polled_on(self):
        tries = []

        def condition():
            tries.append(1)
            if len(tries) == 3:
                return "asked three times"
            return self.reader.request("windows")
        self.assertEqual(harness.poll_bus("the game on the bus", condition, timeout=30),
                         "asked three times")
        with self.assertRaisesRegex(harness.BusError, "not on the accessibility bus"):
            self.reader.request("cells")


class BoardReadingTest(unittest.TestCase):
    @staticmethod
    def reading(puzzle, red=()):
        return [{"role": "table cell", "name": "leer" if d == "." else d,
                 "description": f"Zeile {i // 9 + 1}, Spalte {i % 9 + 1}"
                                + (", rot markiert" if i in red else ""),
                 "states": ["showing"]} for i, d in enumerate(puzzle)]

    def test_a_reading_is_the_board_and_its_red_cells(self):
        puzzle = "5" + "." * 79 + "9"
        self.assertEqual(harness.Game.parse_cells(self.reading(puzzle, red=(80,))),
                         (puzzle, {(9, 9)}))

    def test_a_cell_out_of_its_place_or_with_another_content_fails(self):
        swapped = self.reading("." * 81)
        swapped[3], swapped[4] = swapped[4], swapped[3]
        unknown = self.reading("." * 81)
        unknown[7]["name"] = "Zeile 1, Spalte 8"
        for name, cells in (("out of place", swapped), ("not a digit", unknown)):
            with self.subTest(name), self.assertRaisesRegex(harness.E2EError, "cell [37] is"):
                harness.Game.parse_cells(cells)


class WaylandReadingTest(unittest.TestCase):
    def test_a_reading_without_the_cells_fails(self):
        for cells in ([], [{"role": "table cell", "name": "leer", "description": "Zeile 1, Spalte 1",
                            "states": ["showing"]}]):
            with self.subTest(cells=len(cells)):
                try:
                    screens_e2e.givens(cells)
                except unittest.SkipTest as skip:
                    self.fail(f"a reading without the cells skips the check: {skip}")
                except AssertionError as failure:
                    self.assertIn(f"has {len(cells)} cells", str(failure))
                else:
                    self.fail("a reading without the cells passes")

    def test_the_givens_of_a_whole_reading(self):
        cells = [{"role": "table cell", "name": "7" if i % 3 == 0 else "leer",
                  "description": f"Zeile {i // 9 + 1}, Spalte {i % 9 + 1}"
                                 + (", vorgegeben" if i % 3 == 0 else ""),
                  "states": ["showing", "read-only"] if i % 3 == 0 else ["showing"]}
                 for i in range(81)]
        self.assertEqual(screens_e2e.givens(cells), 27)


if __name__ == "__main__":
    unittest.main(verbosity=2)
