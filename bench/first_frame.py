#!/usr/bin/env python3
"""Prints the milliseconds from START_NS (time.time_ns() of the program's start) until
the visible window named by TITLE (a regular expression) first holds more than one
colour, or "none" after 20 s or once process PID has ended. Reads the window straight
from the X server, so each look costs a millisecond or two rather than a screenshot
program's start.
Usage: first_frame.py START_NS TITLE PID
       first_frame.py --start TITLE COMMAND...
The second form starts COMMAND itself once it is ready to look, so that its own start
(slow on a busy machine) does not count, and prints "PID MILLISECONDS"; COMMAND goes
on running."""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

ZPIXMAP = 2
TIMEOUT_NS = 20 * 10**9


class XImage(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in ("width", "height", "xoffset", "format")] + \
               [("data", ctypes.c_void_p)] + \
               [(name, ctypes.c_int) for name in ("byte_order", "bitmap_unit", "bitmap_bit_order",
                                                  "bitmap_pad", "depth", "bytes_per_line", "bits_per_pixel")]


# Searching for the library runs other programs, which would count into the figure:
# the usual name first.
try:
    x11 = ctypes.CDLL("libX11.so.6")
except OSError:
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
# A window that goes away between two calls must not end this program.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)
x11.XSetErrorHandler(ERROR_HANDLER)


def find_window(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                           capture_output=True, text=True).stdout.split()
    return int(found[0]) if found else None


def has_two_colours(display, window):
    """None when the window is gone (some programs make their window twice)."""
    values = [ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()] + [ctypes.c_uint() for _ in range(4)]
    if not x11.XGetGeometry(display, window, *(ctypes.byref(v) for v in values)):
        return None
    width, height = values[3].value, values[4].value
    image = x11.XGetImage(display, window, 0, 0, width, height, 0xFFFFFFFF, ZPIXMAP)
    if not image:
        return False
    step = image.contents.bits_per_pixel // 8
    pixels = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * image.contents.height)
    x11.XFree(image.contents.data)
    x11.XFree(image)
    return pixels != pixels[:step] * (len(pixels) // step)


def wait_for_frame(start_ns, title, pid):
    display = x11.XOpenDisplay(None)
    window = None
    while time.time_ns() - start_ns < TIMEOUT_NS and os.path.exists("/proc/" + str(pid)):
        window = window or find_window(title)
        drawn = window and has_two_colours(display, window)
        if drawn:
            return str((time.time_ns() - start_ns) // 10**6)
        if drawn is None:
            window = None
        time.sleep(0.002)
    return "none"


def main():
    if sys.argv[1] != "--start":
        print(wait_for_frame(int(sys.argv[1]), sys.argv[2], sys.argv[3]))
        return
    title, command = sys.argv[2], sys.argv[3:]
    start_ns = time.time_ns()
    program = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    print(program.pid, wait_for_frame(start_ns, title, program.pid))


main()
