#!/usr/bin/env python3
"""Measures the program's start from outside the process, under Xvfb: the
time from starting the executable to its main window on the screen with the
chart painted, first in a home folder of its own that the program has never
seen (the first start, which fills the user's data folder), then again in
the same folder (the second start). Each start is ended by the termination
signal, which closes the program as a user would.

The window counts as painted at the first look that finds its chart: the
wheel's colours on a good share of the window (CHART_INK pixels of a colour
no menu or frame has). A start not painted within TIMEOUT seconds (default
60) counts as never painted. A look takes a few milliseconds; the time given is
when the first look that found the chart began. The executable runs on one core (CORE, default 7),
this script and Xvfb elsewhere.

    tools/measure_startup.py BUILD/zorvane [OTHER/zorvane ...] [runs]     (default 5; medians)

BUILD/BareQtWindow, given as another executable, is the floor under a start on
the machine: a bare Qt window painting one disc (tools/BareQtWindow.cpp).

Given several executables (two versions, say), the script takes their runs in
turn, each run of each in a home folder of its own, so that whatever else the
machine does falls on all of them alike, and gives each one's medians and
their ratios to the first one's.

It needs Debian's xvfb and xdotool (and libX11, which reads the pixels), which the program and its tests do not:
    sudo apt-get install xvfb xdotool
"""
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CORE = os.environ.get("CORE", "7")
CHART_INK = int(os.environ.get("CHART_INK", "4000"))
TIMEOUT = float(os.environ.get("TIMEOUT", "60"))


def start_xvfb():
    for display in range(77, 99):
        if not os.path.exists(f"/tmp/.X11-unix/X{display}") and not os.path.exists(f"/tmp/.X{display}-lock"):
            break
    else:
        sys.exit("no free display")
    server = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while not os.path.exists(f"/tmp/.X11-unix/X{display}"):
        if time.monotonic() > deadline or server.poll() is not None:
            sys.exit("Xvfb did not start")
        time.sleep(0.05)
    return server, f":{display}"


def window_of(pid, env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                           capture_output=True, text=True).stdout.split()
    return found[-1] if found else None


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """The X server's pixels read in this process: starting xwd for each look
    costs hundreds of milliseconds on a busy machine, more than the start
    being timed, and a paint is seen only at the first look after it."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        self.x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.connection = self.x.XOpenDisplay(display.encode())
        if not self.connection:
            sys.exit(f"cannot open display {display}")

    def close(self):
        self.x.XCloseDisplay(self.connection)

    def chart_ink(self, window):
        """Pixels of the window in strong colours (the wheel's signs, planets
        and aspect lines); the menus, buttons and frames are grey. Counts every
        fifth pixel of every fifth row, and stops as soon as there are enough."""
        root, depth, border = ctypes.c_ulong(), ctypes.c_uint(), ctypes.c_uint()
        x, y, width, height = ctypes.c_int(), ctypes.c_int(), ctypes.c_uint(), ctypes.c_uint()
        if not self.x.XGetGeometry(self.connection, int(window), ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                                   ctypes.byref(width), ctypes.byref(height), ctypes.byref(border),
                                   ctypes.byref(depth)):
            return 0
        image = self.x.XGetImage(self.connection, int(window), 0, 0, width.value, height.value, 0xFFFFFFFF, 2)
        if not image:
            return 0
        try:
            picture = image.contents
            if picture.bits_per_pixel != 32:
                return 0
            stride = picture.bytes_per_line
            pixels = ctypes.string_at(picture.data, stride * picture.height)
            needed = (CHART_INK + 24) // 25
            ink = 0
            for row_start in range(0, picture.height * stride, 5 * stride):
                row = pixels[row_start:row_start + picture.width * 4]
                blue, green, red = row[0::20], row[1::20], row[2::20]
                # A row of greys holds no ink: a window not yet painted is looked through
                # in a millisecond instead of tens, which the time found would include.
                if blue == green == red:
                    continue
                ink += sum(1 for b, g, r in zip(blue, green, red) if max(r, g, b) - min(r, g, b) > 90)
                if ink >= needed:
                    break
            return ink * 25
        finally:
            self.x.XDestroyImage(image)


def one_start(executable, home, display, screen):
    env = dict(os.environ, HOME=home, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "QT_QPA_PLATFORMTHEME"):
        env.pop(name, None)
    started = time.monotonic()
    program = subprocess.Popen(["taskset", "-c", CORE, executable], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    painted = None
    window = None
    while time.monotonic() - started < TIMEOUT and program.poll() is None:
        window = window or window_of(program.pid, env)
        # What a look finds was on the screen when it began: the paint came
        # between the look before and this one.
        looked = time.monotonic() - started
        if window and screen.chart_ink(window) >= CHART_INK:
            painted = looked
            break
    program.send_signal(signal.SIGTERM)
    try:
        program.wait(timeout=30)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
    return painted


def median_ms(times):
    measured = [t for t in times if t is not None]
    return statistics.median(measured) * 1000 if measured else None


def main():
    arguments = sys.argv[1:]
    runs = 5
    if arguments and arguments[-1].isdigit():
        runs = int(arguments.pop())
    if not arguments:
        sys.exit(__doc__)
    executables = [os.path.abspath(a) for a in arguments]
    server, display = start_xvfb()
    screen = Screen(display)
    first = {e: [] for e in executables}
    second = {e: [] for e in executables}
    try:
        for _ in range(runs):
            for executable in executables:
                home = tempfile.mkdtemp(prefix="zorvane-start-")
                try:
                    first[executable].append(one_start(executable, home, display, screen))
                    second[executable].append(one_start(executable, home, display, screen))
                finally:
                    shutil.rmtree(home, ignore_errors=True)
    finally:
        screen.close()
        server.terminate()
        server.wait()
    for executable in executables:
        if len(executables) > 1:
            print(executable)
        for name, times in (("first start", first[executable]), ("second start", second[executable])):
            shown = " ".join("-" if t is None else f"{t * 1000:.0f}" for t in times)
            median = median_ms(times)
            text = "never painted" if median is None else f"{median:.0f} ms"
            ratio = ""
            base = median_ms((first if name == "first start" else second)[executables[0]])
            if executable != executables[0] and median is not None and base:
                ratio = f", {median / base:.2f}x the first executable's"
            measured = [t for t in times if t is not None]
            print(f"{name} to a painted chart: {text} (median of {len(measured)}: {shown}){ratio}")


if __name__ == "__main__":
    main()
