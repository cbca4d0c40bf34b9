#!/usr/bin/env python3
"""Start-up time and memory of the game against its peers.

Starts every program several times on one private Xvfb display and prints the median time
from process start to its first top-level window being mapped, and the peak resident memory
(VmHWM) of the process one second later. Peers that are not installed are skipped.

    bench/startup.py [--runs N] [--game PATH]

Peers: GNOME Sudoku, KSudoku and Solo (Debian packages gnome-sudoku, ksudoku, sgt-puzzles).
"""
import argparse
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


def start_xvfb():
    for number in range(91, 120):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            proc = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten",
                                     "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    return proc, f":{number}"
                time.sleep(0.05)
            proc.kill()
    sys.exit("no free X display for Xvfb")


def peak_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def measure(xlib, display, command, env):
    """Seconds until the first top-level window maps, and the peak memory in MiB."""
    root = xlib.XDefaultRootWindow(display)
    xlib.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    xlib.XSync(display, 1)  # drop events from earlier runs
    start = time.perf_counter()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    event = XEvent()
    mapped = None
    deadline = start + 20
    while time.perf_counter() < deadline:
        if xlib.XPending(display):
            xlib.XNextEvent(display, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                mapped = time.perf_counter() - start
                break
        else:
            time.sleep(0.0005)
    time.sleep(1.0)
    memory = peak_kib(proc.pid) / 1024
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    xlib.XSelectInput(display, root, 0)
    return mapped, memory


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--game", default=os.path.join(here, "..", "build", "bin", "vorlik-sudoku"))
    args = parser.parse_args()

    def installed(name):
        return shutil.which(name) or shutil.which(name, path="/usr/games") or name

    programs = [("VORLIK Sudoku", [os.path.abspath(args.game)]),
                ("GNOME Sudoku", [installed("gnome-sudoku")]),
                ("KSudoku", [installed("ksudoku")]),
                ("Solo", [installed("sgt-solo")])]

    xvfb, name = start_xvfb()
    try:
        xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for fn in ("XDefaultRootWindow", "XPending", "XSync", "XSelectInput", "XNextEvent"):
            getattr(xlib, fn).argtypes = [ctypes.c_void_p] + {
                "XDefaultRootWindow": [], "XPending": [], "XSync": [ctypes.c_int],
                "XSelectInput": [ctypes.c_ulong, ctypes.c_long], "XNextEvent": [ctypes.c_void_p]}[fn]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        display = xlib.XOpenDisplay(name.encode())
        if not display:
            sys.exit("cannot open the Xvfb display")
        env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", GDK_BACKEND="x11",
                   NO_AT_BRIDGE="1")
        env.pop("WAYLAND_DISPLAY", None)
        print(f"{'program':<14} {'runs':>4} {'median ms':>10} {'min ms':>8} {'max ms':>8} {'peak MiB':>9}")
        for label, command in programs:
            if not (os.path.exists(command[0]) or shutil.which(command[0])):
                print(f"{label:<14} not installed")
                continue
            measure(xlib, display, command, env)  # warm the file cache
            times, memories = [], []
            for _ in range(args.runs):
                mapped, memory = measure(xlib, display, command, env)
                if mapped is not None:
                    times.append(mapped * 1000)
                    memories.append(memory)
            if not times:
                print(f"{label:<14} no window within 20 s")
                continue
            print(f"{label:<14} {len(times):>4} {statistics.median(times):>10.1f} {min(times):>8.1f} "
                  f"{max(times):>8.1f} {statistics.median(memories):>9.1f}")
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
